// Runs the real MvnRun binary headless and checks what it leaves behind:
// standard output and error, the Log files and the exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "shell/tests/app_file_fixture.h"

#ifndef MVNRUN_PATH
#error "MVNRUN_PATH must name the MvnRun binary"
#endif

namespace mvn {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  std::string print_log;
  std::string error_log;
};

class MvnRunProcessTest : public ::testing::Test {
 protected:
  // Runs MvnRun with the arguments (already shell-quoted) in the scratch
  // directory, with its own configuration directory and no display.
  Outcome Run(const std::string& args) {
    std::string command = "cd '" + scratch.File("") + "' && env -u DISPLAY -u WAYLAND_DISPLAY" +
                          " XDG_CONFIG_HOME='" + scratch.File("config") + "' XDG_RUNTIME_DIR='" +
                          scratch.File("") + "' QT_QPA_PLATFORM=offscreen '" +
                          MVNRUN_PATH + "' " + args + " >out.txt 2>err.txt";
    int raw = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = ScratchDir::Read(scratch.File("out.txt"));
    outcome.err = ScratchDir::Read(scratch.File("err.txt"));
    outcome.print_log = ScratchDir::Read(scratch.File("print.log"));
    outcome.error_log = ScratchDir::Read(scratch.File("error.log"));
    return outcome;
  }

  ScratchDir scratch;
};

TEST_F(MvnRunProcessTest, UnusableApplicationFilesExitWithTwo) {
  std::vector<std::uint8_t> no_signature = TestApplication({"main.mvn"}, 0x03);
  no_signature[kHeaderOffset + 1] = 'W';
  scratch.Write("bad.mva", no_signature);
  const char* cases[] = {"", "missing.mva", "bad.mva"};
  for (const char* file : cases) {
    Outcome outcome = Run(std::string("--print-log print.log --error-log error.log ") + file);
    EXPECT_EQ(outcome.status, 2) << file;
    EXPECT_EQ(outcome.err, "Invalid file format.\n") << file;
    EXPECT_EQ(outcome.out, "") << file;
  }
}

TEST_F(MvnRunProcessTest, CommandLineHelpVersionAndErrors) {
  Outcome help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: MvnRun [options] APPFILE"), std::string::npos);
  Outcome version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("MvnRun ", 0), 0u);
  Outcome unknown = Run("--no-such-option app.mva");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown option --no-such-option"), std::string::npos);
  Outcome missing_value = Run("app.mva --print-log");
  EXPECT_EQ(missing_value.status, 2);
}

// Without a language every run fails: the Error Log gets the reason, on
// standard error as written and in the file byte for byte at exit.
TEST_F(MvnRunProcessTest, HeadlessRunStreamsTheLogsAndWritesTheFiles) {
  scratch.Write("app.mva", TestApplication({"main.mvn"}, 0x03));
  Outcome outcome = Run("--headless --print-log print.log --error-log error.log app.mva");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "Unable to run programs: the language is not available.\n");
  EXPECT_EQ(outcome.error_log, "Unable to run programs: the language is not available.\r\n");
  EXPECT_EQ(outcome.print_log, "");
}

TEST_F(MvnRunProcessTest, ProgramFilesAndAnswerFiles) {
  scratch.Write("prog.mvn", {'P', 'R', 'I', 'N', 'T', ' ', '1', '\r', '\n'});
  Outcome outcome = Run("--headless --error-log error.log --program prog.mvn");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.error_log, "Unable to run programs: the language is not available.\r\n");

  scratch.Write("app.mva", TestApplication({"main.mvn"}, 0x03));
  scratch.Write("answers.txt", {'Y', 'E', 'S', '\n', 'm', 'a', 'y', 'b', 'e', '\n'});
  Outcome bad_answers = Run("--headless --answers answers.txt app.mva");
  EXPECT_EQ(bad_answers.status, 2);
  EXPECT_NE(bad_answers.err.find("answers.txt"), std::string::npos);
  Outcome no_answers = Run("--headless --answers none.txt app.mva");
  EXPECT_EQ(no_answers.status, 2);
}

}  // namespace
}  // namespace mvn
