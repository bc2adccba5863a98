#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace mvn {
namespace {

struct ParseResult {
  bool ok = false;
  CommandLine line;
  std::string error;
};

ParseResult Parse(std::vector<std::string_view> args, bool has_display = true) {
  ParseResult result;
  result.ok = ParseCommandLine(args, has_display, result.line, result.error);
  return result;
}

TEST(CommandLineTest, AcceptedCommandLines) {
  ParseResult r = Parse({"--headless", "--print-log", "p.txt", "--error-log=e.txt", "--answers",
                         "a.txt", "app.mva", "ignored", "words"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.line.app_file, "app.mva");
  EXPECT_TRUE(r.line.headless);
  EXPECT_EQ(r.line.print_log_file, "p.txt");
  EXPECT_EQ(r.line.error_log_file, "e.txt");
  EXPECT_EQ(r.line.answers_file, "a.txt");
  EXPECT_TRUE(r.line.program_file.empty());

  r = Parse({"--program", "prog.mvn"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.line.program_file, "prog.mvn");
  EXPECT_TRUE(r.line.app_file.empty());

  // "--" ends the options: a file name may start with a dash.
  r = Parse({"--", "--odd.mva"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.line.app_file, "--odd.mva");

  // No application file is not a command-line error: the runtime answers
  // it with "Invalid file format.".
  r = Parse({});
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.line.app_file.empty());

  // A simulated clock starts at a local time.
  r = Parse({"--clock", "2024-03-01 09:30:15", "app.mva"});
  ASSERT_TRUE(r.ok) << r.error;
  const auto start = ClockStartSeconds(r.line.clock_start);
  ASSERT_TRUE(start.has_value());
  const std::time_t when = static_cast<std::time_t>(*start);
  std::tm local{};
  localtime_r(&when, &local);
  EXPECT_EQ(local.tm_year + 1900, 2024);
  EXPECT_EQ(local.tm_mon + 1, 3);
  EXPECT_EQ(local.tm_mday, 1);
  EXPECT_EQ(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, 9 * 3600 + 30 * 60 + 15);

  r = Parse({"--help", "--version"});
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.line.help);
  EXPECT_TRUE(r.line.version);
}

// File names come in UTF-8 and are kept in Windows-1252; a name that
// Windows-1252 cannot hold is refused, and the message shows it as given.
TEST(CommandLineTest, FileNamesTurnIntoWindows1252) {
  ParseResult r = Parse({"--program", "caf\u00e9/main.mvn"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.line.program_file, "caf\xe9/main.mvn");
  r = Parse({"\u20ac.mva"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.line.app_file, "\x80.mva");
  for (std::vector<std::string_view> args : {std::vector<std::string_view>{"--program", "d\u00e9_\u2713/main.mvn"},
                                             std::vector<std::string_view>{"d\xe9.mva"}}) {
    r = Parse(args);
    EXPECT_FALSE(r.ok) << args.back();
    EXPECT_NE(r.error.find("the file name " + std::string(args.back()) + " cannot be represented"),
              std::string::npos)
        << r.error;
  }
}

TEST(CommandLineTest, HeadlessIsImpliedWithoutADisplay) {
  EXPECT_FALSE(Parse({"app.mva"}, true).line.headless);
  EXPECT_TRUE(Parse({"app.mva"}, false).line.headless);
}

TEST(CommandLineTest, UnusableCommandLines) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"--print-log"},                    // value missing
      {"--error-log=", "app.mva"},        // empty value
      {"--frobnicate", "app.mva"},        // unknown option
      {"--headless=yes", "app.mva"},      // value for a flag
      {"--program", "p.mvn", "app.mva"},  // both a program and an application
      {"--clock", "2024-03-01", "app.mva"},           // a date without a time
      {"--clock", "2024-02-30 09:00:00", "app.mva"},  // no such day
      {"--clock", "2024-03-01 09:00:00x", "app.mva"}, // text after the time
  };
  for (const auto& args : cases) {
    ParseResult r = Parse(args);
    EXPECT_FALSE(r.ok) << args.front();
    EXPECT_FALSE(r.error.empty()) << args.front();
  }
}

}  // namespace
}  // namespace mvn
