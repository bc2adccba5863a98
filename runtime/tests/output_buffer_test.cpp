/*
 * Tests the output buffer against the memory host: how written text becomes log lines, where long
 * lines break, what a form feed does, a full log, switching the current log, and what happens when
 * the current log or the Print Log vanishes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/tests/report_fixture.h"

namespace mvn {
namespace {

using OutputTest = ReportTest;

// Splits on CRLF; text after the last line end counts as one more line, but an empty tail does
// not.
std::vector<std::size_t> LineLengths(const std::string& text) {
  std::vector<std::size_t> lengths;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lengths.push_back(end - start);
  }
  if (start < text.size()) lengths.push_back(text.size() - start);
  return lengths;
}

TEST_F(OutputTest, ControlCharactersAndLineEnds) {
  struct Case {
    std::string written;
    std::string logged;
  };
  // A lone LF becomes 0x7f while a lone CR ends the line as CRLF; tab stays, and other control
  // bytes and NUL become 0x7f.
  const Case cases[] = {
      {"a\nb", "a\x7f" "b"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\r\r\nb", "a\r\n\r\nb"},
      {"a\n\rb", "a\x7f\r\nb"},
      {"\ta\x01\x1f", "\ta\x7f\x7f"},
      {std::string("x\0y", 3), "x\x7fy"},
      {"caf\xe9 \x80", "caf\xe9 \x80"},  // Windows-1252 characters stay
  };
  for (const Case& c : cases) {
    host.ClearLogText(MemoryReportHost::kPrintLog);
    EXPECT_TRUE(WriteOutput(c.written));
    EXPECT_TRUE(FlushOutput());
    EXPECT_EQ(PrintLog(), c.logged);
  }
}

TEST_F(OutputTest, LongOutputBreaksAtTheOutputWidth) {
  struct Case {
    int width;
    std::size_t count;
    std::vector<std::size_t> lines;
  };
  // A line breaks each time it reaches the width: 1200 at 512 gives 512, 512 and 1200 - 1024 =
  // 176, while exactly 512 gives one line with no empty line after it.
  const Case cases[] = {
      {512, 1200, {512, 512, 176}},
      {512, 512, {512}},
      {80, 200, {80, 80, 40}},
      {10, 21, {10, 10, 1}},
  };
  for (const Case& c : cases) {
    host.ClearLogText(MemoryReportHost::kPrintLog);
    SetOutputWidth(c.width);
    EXPECT_TRUE(WriteOutput(std::string(c.count, 'z')));
    EXPECT_TRUE(FlushOutput());
    EXPECT_EQ(LineLengths(PrintLog()), c.lines) << c.width << " " << c.count;
  }
}

TEST_F(OutputTest, FormFeedDropsBufferedTextAndEmptiesTheLog) {
  // The first line already reached the log; the form feed clears it and drops "buffered", leaving
  // only "new" pending.
  WriteOutput("old line\r");
  WriteOutput("buffered\fnew");
  EXPECT_EQ(PrintLog(), "");
  NewLine();
  EXPECT_EQ(PrintLog(), "new\r\n");
}

TEST_F(OutputTest, FullLogMakesFlushFail) {
  host.log_capacity = 5;
  EXPECT_TRUE(WriteOutput("abcdefgh"));  // still buffered
  // The capacity of 5 cuts the flushed text to abcde, and from then on writes that end a line fail
  // too.
  EXPECT_FALSE(FlushOutput());
  EXPECT_EQ(PrintLog(), "abcde");
  EXPECT_FALSE(WriteOutput("x\r"));
  EXPECT_FALSE(NewLine());
}

TEST_F(OutputTest, SetCurrentLogFlushesToTheOldLogAndReturnsIt) {
  host.logs[3] = "";
  SetCurrentLog(MemoryReportHost::kPrintLog);
  WriteOutput("to print");
  // Switching flushes the pending text to the old log and returns that log's id.
  EXPECT_EQ(SetCurrentLog(3), MemoryReportHost::kPrintLog);
  EXPECT_EQ(PrintLog(), "to print");
  WriteOutput("to three");
  EXPECT_EQ(SetCurrentLog(MemoryReportHost::kPrintLog), 3);
  EXPECT_EQ(host.LogText(3), "to three");
}

TEST_F(OutputTest, VanishedCurrentLogFallsBackToThePrintLog) {
  host.logs[3] = "";
  SetCurrentLog(3);
  host.DestroyLog(3);
  EXPECT_TRUE(WriteOutput("text\r"));
  EXPECT_EQ(PrintLog(), "text\r\n");
  // Falling back from a vanished log other than the Print Log gives no notice box.
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(CurrentLog(), MemoryReportHost::kPrintLog);
}

TEST_F(OutputTest, MissingPrintLogIsRecreatedWithANotice) {
  host.logs[3] = "";
  SetCurrentLog(3);
  host.DestroyLog(3);
  host.DestroyLog(MemoryReportHost::kPrintLog);
  EXPECT_TRUE(WriteOutput("idle\r"));
  EXPECT_EQ(PrintLog(), "idle\r\n");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Current log changed to default.");

  // While a program runs the notice is a warning in the Error Log.
  RunProgram(4, "P");
  host.DestroyLog(MemoryReportHost::kPrintLog);
  EXPECT_TRUE(WriteOutput("running\r"));
  EXPECT_EQ(PrintLog(), "running\r\n");
  EXPECT_EQ(ErrorLog(), "Warning: Current log changed to default.\r\n");
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(CurrentErrorState(), ErrorState::kClear);
}

// A host that cannot create Logs: output has nowhere to go.
class NoLogHost : public MemoryReportHost {
 public:
  // Returns 0 for every request, so no Print Log can be made.
  LogId CreatePrintLog() override { return 0; }
};

TEST(OutputWithoutLogs, FailsAndGivesTheNoticeOnce) {
  NoLogHost host;
  host.exit_on_fatal = false;
  host.logs.clear();
  host.program_running = true;
  SetReportHost(&host);
  EXPECT_FALSE(WriteOutput("lost\r"));
  EXPECT_FALSE(FlushOutput());
  SetReportHost(nullptr);
  // Each failing attempt gives one notice, so two attempts give two beeps.
  EXPECT_EQ(host.beeps, 2);  // one notice per attempt, not an endless chain
  EXPECT_TRUE(host.logs.empty());
  ClearErrorState();
}

}  // namespace
}  // namespace mvn
