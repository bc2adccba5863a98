/*
 * Tests WinExec and its command-line splitting. SplitCommandLine cuts a line at blanks, and double
 * quotes group words, even inside a word, and can make an empty one. Shell characters are kept as
 * ordinary words. WinExec returns a result code for a started program, a missing file, a missing
 * directory or a file that is not a program. It runs the program in the current DOS drive's
 * directory.
 */
#include "platform/kernel/process_exec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/kernel/dos_path.h"
#include "platform/tests/dos_temp_dir.h"

namespace {

TEST(WinExec, SplitsCommandLinesWithoutAShell) {
  using V = std::vector<std::string>;
  struct Case {
    const char* line;
    V args;
  } cases[] = {
      {"progman", V{"progman"}},
      {"  notepad   c:\\data\\a.txt ", V{"notepad", "c:\\data\\a.txt"}},
      {"prog \"two words\" x\"y z\"", V{"prog", "two words", "xy z"}},
      {"prog \"\" end", V{"prog", "", "end"}},
      {"prog ; rm -rf $HOME `x` | y", V{"prog", ";", "rm", "-rf", "$HOME", "`x`", "|", "y"}},
      {"", V{}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST(WinExec, ReportsWhyAProgramDidNotStart) {
  DosTempDir dir;
  dir.Write("data.txt", "not a program");
  struct Case {
    std::string line;
    UINT result;
  } cases[] = {
      {"/bin/true", kExecStarted},
      {"TRUE.EXE", kExecStarted},  // found along PATH, case and extension ignored
      {"no-such-program-here", kExecFileNotFound},
      {"c:\\no\\such\\dir\\prog.exe", kExecPathNotFound},
      {"", kExecFileNotFound},
      {dir / "data.txt", kExecInvalidProgram},
  };
  // The test expects a name without a directory to be found along PATH with case and extension
  // ignored. A missing directory is told apart from a missing file.
  for (const Case& c : cases) EXPECT_EQ(WinExec(c.line.c_str(), 1), c.result) << c.line;
}

TEST(WinExec, StartsInTheCurrentDosDirectoryWithItsArguments) {
  DosTempDir dir;
  ConfigureDosDrive(2, dir.path());
  SetDosDrive(2);
  // The quotes keep "new file.txt" as one argument, and the file is made in drive 2's directory,
  // the current one.
  ASSERT_EQ(WinExec("touch \"new file.txt\" second", 1), kExecStarted);
  // The program runs on its own; wait for its files (without a time limit
  // of our own: the test runner's applies).
  struct stat st;
  while (stat((dir / "second").c_str(), &st) != 0) usleep(10000);
  while (stat((dir / "new file.txt").c_str(), &st) != 0) usleep(10000);
  // Resetting the drives keeps this drive mapping out of later tests.
  ResetDosDrives();
}

}  // namespace
