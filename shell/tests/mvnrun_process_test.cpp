// Runs the real MvnRun binary headless and checks what it leaves behind:
// standard output and error, the Log files and the exit status.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/tests/app_file_fixture.h"
#include "shell/tests/mvnrun_process_fixture.h"

namespace mvn {
namespace {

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

// Packs one program, given as its lines, as the start program "main.mvn".
std::vector<std::uint8_t> ProgramApplication(const std::string& source, std::uint8_t options) {
  ApplicationContents contents;
  contents.icon = TestIcon();
  contents.options = options;
  contents.programs.push_back({"main.mvn", false, {source.begin(), source.end()}});
  std::string why;
  auto image = BuildApplicationFile(contents, &why);
  EXPECT_TRUE(image.has_value()) << why;
  return image.value_or(std::vector<std::uint8_t>{});
}

// Print Log text streams to standard output and Error Log text to standard
// error as it is written; at exit each file holds its Log's final text with
// CR LF line ends. Option byte 0 keeps the frame hidden: nothing waits for
// a window, the process ends on its own once the start run is over.
TEST_F(MvnRunProcessTest, HeadlessRunsStreamTheLogsAndWriteTheFiles) {
  struct Case {
    const char* name;
    const char* source;
    int status;
    const char* out;
    const char* err;
    const char* print_log;
    const char* error_log;
  };
  const Case cases[] = {
      {"prints", "PRINT \"one\"\r\nPRINT \"two\"\r\n", 0, "one\ntwo\n", "",
       "one\r\ntwo\r\n", ""},
      {"fails", "PRINT \"before\"\r\nPRINT nosuch\r\nPRINT \"after\"\r\n", 1, "before\n",
       "\nAt line 2 in \"exe:main.mvn\"\nUnable to print an undefined variable.\n", "before\r\n",
       "\r\nAt line 2 in \"exe:main.mvn\"\r\nUnable to print an undefined variable.\r\n"},
  };
  for (const Case& c : cases) {
    for (std::uint8_t options : {std::uint8_t{0x00}, std::uint8_t{0x03}}) {
      scratch.Write("app.mva", ProgramApplication(c.source, options));
      Outcome outcome = Run("--headless --print-log print.log --error-log error.log app.mva");
      SCOPED_TRACE(std::string(c.name) + " options " + std::to_string(options));
      EXPECT_EQ(outcome.status, c.status);
      EXPECT_EQ(outcome.out, c.out);
      EXPECT_EQ(outcome.err, c.err);
      EXPECT_EQ(outcome.print_log, c.print_log);
      EXPECT_EQ(outcome.error_log, c.error_log);
    }
  }
}

// Standard output and error carry the Logs and nothing else, also where the
// environment names no runtime directory (cron, containers, CI): the process
// makes a private one. Qt's own warnings (here about a runtime directory that
// others may read) reach standard error only with --verbose, and the file
// named by MVN_DEBUG_LOG always.
TEST_F(MvnRunProcessTest, HeadlessStreamsCarryOnlyTheLogs) {
  scratch.Write("app.mva", ProgramApplication("PRINT \"out\"\r\nPRINT nosuch\r\n", 0x03));
  const std::string error_log =
      "\nAt line 2 in \"exe:main.mvn\"\nUnable to print an undefined variable.\n";

  std::filesystem::create_directory(scratch.File("tmp"));
  Outcome unset = Run("--headless app.mva", "TMPDIR='" + scratch.File("tmp") + "'");
  EXPECT_EQ(unset.status, 1);
  EXPECT_EQ(unset.out, "out\n");
  EXPECT_EQ(unset.err, error_log);
  const std::string made = scratch.File("tmp/mvn-runtime-" + std::to_string(getuid()));
  EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all);

  std::filesystem::create_directory(scratch.File("loose"));
  std::filesystem::permissions(scratch.File("loose"), std::filesystem::perms(0755));
  const std::string loose = "XDG_RUNTIME_DIR='" + scratch.File("loose") + "'";
  Outcome quiet = Run("--headless app.mva", loose);
  EXPECT_EQ(quiet.out, "out\n");
  EXPECT_EQ(quiet.err, error_log);
  Outcome verbose = Run("--headless --verbose app.mva", loose);
  EXPECT_EQ(verbose.out, "out\n");
  EXPECT_EQ(verbose.err.rfind("qt warning: ", 0), 0u) << verbose.err;
  EXPECT_NE(verbose.err.find(error_log), std::string::npos) << verbose.err;
  Outcome logged = Run("--headless app.mva", loose + " MVN_DEBUG_LOG=debug.log");
  EXPECT_EQ(logged.err, error_log);
  EXPECT_EQ(ScratchDir::Read(scratch.File("debug.log")).rfind("qt warning: ", 0), 0u);
}

// The standard font dialog answered from an answers file: Cancel gives
// three empty texts, OK what the dialog opened on.
TEST_F(MvnRunProcessTest, StdFontAnsweredFromAnAnswersFile) {
  const std::string program = "f = StdFont()\r\nPRINT \"[\" + f[1] + \"|\" + f[2] + \"|\" + f[3] + \"]\"\r\n";
  scratch.Write("prog.mvn", {program.begin(), program.end()});
  for (const auto& [answer, printed] : {std::pair{"CANCEL\n", "[||]\n"}, std::pair{"OK\n", "[Helv|8|0]\n"}}) {
    const std::string answers = answer;
    scratch.Write("answers.txt", {answers.begin(), answers.end()});
    Outcome outcome = Run("--headless --answers answers.txt --program prog.mvn");
    EXPECT_EQ(outcome.status, 0) << answer;
    EXPECT_EQ(outcome.out, printed) << answer;
  }
}

// StdOpen and StdSaveAs answered from an answers file with OK: a plain name
// is chosen as a full name in the current directory (Save As need not find
// it, Open must), a pattern or a missing file chooses nothing.
TEST_F(MvnRunProcessTest, FileDialogsAnsweredFromAnAnswersFile) {
  const std::string program =
      "saved = StdSaveAs(\"Report.TXT\")\r\n"
      "PRINT Right$(saved, 11), Mid$(saved, 2, 2)\r\n"
      "opened = StdOpen(\"prog.mvn\", \"Pick one:\", \"Take\", \"Leave\")\r\n"
      "PRINT Right$(opened, 9)\r\n"
      "PRINT \"[\" + StdOpen(\"nosuch.txt\") + \"]\"\r\n"
      "PRINT \"[\" + StdOpen(\"*.mvn\") + \"]\"\r\n";
  scratch.Write("prog.mvn", {program.begin(), program.end()});
  const std::string answers = "OK\nOK\nOK\nOK\nOK\nOK\n";
  scratch.Write("answers.txt", {answers.begin(), answers.end()});
  const Outcome outcome = Run("--headless --answers answers.txt --program prog.mvn");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "\\report.txt\t:\\\n\\prog.mvn\n[]\n[]\n");
}

// A frame of 29999 x 29999 pixels costs what an empty program costs when
// nothing is shown: no window keeps pixels headless.
TEST_F(MvnRunProcessTest, AHugeFrameCostsNothingHeadless) {
  Outcome empty_outcome;
  scratch.Write("empty.mva", ProgramApplication("PRINT \"end\"\r\n", 0x03));
  const long empty = PeakResidentKb("--headless empty.mva", empty_outcome);
  Outcome huge_outcome;
  scratch.Write("huge.mva",
                ProgramApplication("SetSys(_Size, {0, 0, 29999, 29999})\r\nPRINT \"end\"\r\n", 0x03));
  const long huge = PeakResidentKb("--headless huge.mva", huge_outcome);
  std::printf("peak resident: empty program %ld KB, frame of 29999 x 29999 %ld KB\n", empty, huge);
  EXPECT_EQ(huge_outcome.status, 0);
  EXPECT_EQ(huge_outcome.out, "end\n");
  EXPECT_LT(huge, empty + 16 * 1024);
}

// A program in a folder whose name Windows-1252 can hold runs; one whose
// name it cannot hold is refused before anything runs, with the name shown
// as the terminal gave it.
TEST_F(MvnRunProcessTest, ProgramNamesOutsideWindows1252AreReportedReadably) {
  const std::string program = "PRINT \"reached\"\r\n";
  const struct {
    const char* folder;
    int status;
    const char* out;
    const char* err;
  } kCases[] = {
      {"caf\u00e9", 0, "reached\n", ""},
      {"d\u00e9_\u2713", 2, "",
       "MvnRun: the file name d\u00e9_\u2713/main.mvn cannot be represented in Windows-1252"},
  };
  for (const auto& c : kCases) {
    std::filesystem::create_directories(scratch.File(c.folder));
    scratch.Write(std::string(c.folder) + "/main.mvn", {program.begin(), program.end()});
    Outcome outcome = Run(std::string("--headless --program '") + c.folder + "/main.mvn'");
    EXPECT_EQ(outcome.status, c.status) << c.folder;
    EXPECT_EQ(outcome.out, c.out) << c.folder;
    EXPECT_EQ(outcome.err.empty(), *c.err == '\0') << outcome.err;
    EXPECT_EQ(outcome.err.rfind(c.err, 0), 0u) << outcome.err;
  }
}

// A start index outside the directory runs entry 0 (the first by name).
TEST_F(MvnRunProcessTest, StartIndexOutOfRangeRunsTheFirstProgram) {
  ApplicationContents contents;
  contents.icon = TestIcon();
  contents.options = 0x03;
  const std::string first = "PRINT \"first\"\r\n";
  const std::string second = "PRINT \"second\"\r\n";
  contents.programs.push_back({"a.mvn", false, {first.begin(), first.end()}});
  contents.programs.push_back({"b.mvn", false, {second.begin(), second.end()}});
  std::string why;
  std::vector<std::uint8_t> image = BuildApplicationFile(contents, &why).value_or(std::vector<std::uint8_t>{});
  ASSERT_FALSE(image.empty()) << why;
  for (std::int16_t index : {std::int16_t{1}, std::int16_t{2}, std::int16_t{-1}}) {
    PatchStartIndex(image, index);
    scratch.Write("app.mva", image);
    Outcome outcome = Run("--headless app.mva");
    EXPECT_EQ(outcome.status, 0) << index;
    EXPECT_EQ(outcome.out, index == 1 ? "second\n" : "first\n") << index;
  }
}

// --program runs a disk program without an application file; an answer
// file that cannot be used ends the process before anything runs.
TEST_F(MvnRunProcessTest, ProgramFilesAndAnswerFiles) {
  const std::string program = "PRINT \"from disk\"\r\n";
  scratch.Write("prog.mvn", {program.begin(), program.end()});
  Outcome outcome = Run("--headless --print-log print.log --program prog.mvn");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "from disk\n");
  EXPECT_EQ(outcome.print_log, "from disk\r\n");

  scratch.Write("app.mva", TestApplication({"main.mvn"}, 0x03));
  scratch.Write("answers.txt", {'Y', 'E', 'S', '\n', 'm', 'a', 'y', 'b', 'e', '\n'});
  Outcome bad_answers = Run("--headless --answers answers.txt app.mva");
  EXPECT_EQ(bad_answers.status, 2);
  EXPECT_NE(bad_answers.err.find("answers.txt"), std::string::npos);
  Outcome no_answers = Run("--headless --answers none.txt app.mva");
  EXPECT_EQ(no_answers.status, 2);

  // An endless file or one huge line is refused before anything is read on.
  scratch.Write("long.txt", std::vector<std::uint8_t>(200000, 'y'));
  const struct {
    const char* file;
    const char* why;
  } kTooLong[] = {
      {"long.txt", "a line is longer than 1024 bytes"},
      {"/dev/zero", "the file is larger than 1048576 bytes"},
  };
  for (const auto& c : kTooLong) {
    Outcome refused = Run(std::string("--headless --answers ") + c.file + " app.mva");
    EXPECT_EQ(refused.status, 2) << c.file;
    EXPECT_NE(refused.err.find(std::string("cannot use the answers in ") + c.file + ": " + c.why),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.out, "") << c.file;
  }
}

}  // namespace
}  // namespace mvn
