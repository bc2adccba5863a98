/*
 * Tests the reporting functions against the memory host: errors, warnings, notices and questions,
 * whether their text goes to the Error Log or a message box, when the location line is written,
 * how the error state changes, and what a box returns when left unanswered or given queued
 * answers.
 */
#include <gtest/gtest.h>

#include "runtime/tests/report_fixture.h"

namespace mvn {
namespace {

using ReportingTest = ReportTest;

TEST_F(ReportingTest, FirstErrorOfARunWritesOneLocationLine) {
  RunProgram(12, "SALES");
  // The first error of a run writes a blank line and the location before its text, and sets the
  // state to kReported.
  EXPECT_EQ(ReportError(1426, "rsLen", "0..32767"), 0);
  EXPECT_EQ(CurrentErrorState(), ErrorState::kReported);
  host.location = {40, "OTHER"};  // errors while unwinding add their text alone
  EXPECT_EQ(ReportErrorText("Second text."), 0);
  EXPECT_EQ(ErrorLog(),
            "\r\nAt line 12 in \"SALES\"\r\n"
            "rsLen is out of range 0..32767.\r\n"
            "Second text.\r\n");
  EXPECT_EQ(PrintLog(), "");
}

TEST_F(ReportingTest, ErrorTextsOfSpecialNumbers) {
  struct Case {
    int number;
    const char* line;
  };
  // 1085 gives an empty line, 1798 and 1000 the fallback text, and 1500 its own text.
  const Case cases[] = {
      {1085, ""},
      {1798, "Message #1798."},
      {1000, "Message #1000."},
      {1500, "Unspecified error condition detected."},
  };
  for (const Case& c : cases) {
    host.ClearLogText(MemoryReportHost::kErrorLog);
    ReportError(c.number);
    EXPECT_EQ(ErrorLog(), std::string(c.line) + "\r\n") << c.number;
  }
}

TEST_F(ReportingTest, NoLocationOutsideARunOrAfterAnAbort) {
  // Outside a run no location is written and the state stays clear.
  ReportError(1355);
  EXPECT_EQ(CurrentErrorState(), ErrorState::kClear);

  RunProgram(3, "MAIN");
  SetErrorState(ErrorState::kAborted);
  // After an abort the text is logged without a location and the state stays kAborted.
  EXPECT_EQ(ReportStopped(), 0);
  EXPECT_EQ(CurrentErrorState(), ErrorState::kAborted);
  EXPECT_EQ(ErrorLog(),
            "Unable to start the system timer.\r\n"
            "The program has been stopped within an encrypted file.\r\n");
}

TEST_F(ReportingTest, ErrorGoesToErrorLogAndRestoresTheCurrentLog) {
  host.logs[5] = "";
  SetCurrentLog(5);
  WriteOutput("pending");
  ReportError(1381, "X");
  EXPECT_EQ(CurrentLog(), 5);
  // The pending output reached log 5 before the error text went to the Error Log, and log 5 is
  // current again afterwards.
  EXPECT_EQ(host.LogText(5), "pending");  // flushed before the Error Log took over
  EXPECT_EQ(ErrorLog(), "Abort X?\r\n");
}

TEST_F(ReportingTest, FullErrorLogStillSetsTheErrorState) {
  host.log_capacity = 4;
  RunProgram(1, "P");
  EXPECT_EQ(ReportError(1500), 0);
  EXPECT_EQ(CurrentErrorState(), ErrorState::kReported);
  // The 4-byte capacity cuts the log inside the location line, yet the state is still set.
  EXPECT_EQ(ErrorLog(), "\r\nAt");
}

TEST_F(ReportingTest, WarningsLeaveTheErrorStateAlone) {
  RunProgram(5, "P");
  ReportWarning(1541);
  EXPECT_EQ(ErrorLog(), "Warning: Current log changed to default.\r\n");
  EXPECT_EQ(CurrentErrorState(), ErrorState::kClear);
}

TEST_F(ReportingTest, NotifyAndReportOrBoxDependOnTheRun) {
  host.frame_title = "Sales App";
  // With no program running, both go to message boxes captioned with the frame title, with no beep
  // and no log text.
  Notify(1355);
  EXPECT_EQ(ReportOrBox(1541), 0);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].text, "Unable to start the system timer.");
  EXPECT_EQ(host.boxes[0].caption, "Sales App");
  EXPECT_EQ(host.boxes[0].style, kBoxOk | kBoxIconExclamation);
  EXPECT_EQ(host.boxes[1].text, "Current log changed to default.");
  EXPECT_EQ(host.beeps, 0);
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_EQ(CurrentErrorState(), ErrorState::kClear);

  RunProgram(9, "P");
  // While running, Notify becomes a warning in the Error Log with a beep, and ReportOrBox a
  // reported error with its location.
  Notify(1355);
  EXPECT_EQ(host.beeps, 1);
  ReportOrBox(1541);
  EXPECT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(ErrorLog(),
            "Warning: Unable to start the system timer.\r\n"
            "\r\nAt line 9 in \"P\"\r\n"
            "Current log changed to default.\r\n");
  EXPECT_EQ(CurrentErrorState(), ErrorState::kReported);
}

TEST_F(ReportingTest, QuestionsChooseStyleAndDefaultButton) {
  host.frame_title = "T";
  // Unanswered boxes take their default button.
  EXPECT_TRUE(AskYesNo(kAnswerYes, 1079));
  EXPECT_FALSE(AskYesNo(kAnswerNo, 1381, "T"));
  EXPECT_EQ(AskYesNoCancel(kAnswerYes, 1079), kAnswerYes);
  EXPECT_EQ(AskYesNoCancel(kAnswerNo, 1079), kAnswerNo);
  EXPECT_EQ(AskYesNoCancel(kAnswerCancel, 1079), kAnswerCancel);
  EXPECT_TRUE(AskRetryCancel(1059, "a.txt"));
  // Yes/No and Yes/No/Cancel boxes mark the given default button; button 1 takes no flag.
  const unsigned styles[] = {
      kBoxYesNo | kBoxIconQuestion,
      kBoxYesNo | kBoxIconQuestion | kBoxDefaultButton2,
      kBoxYesNoCancel | kBoxIconQuestion,
      kBoxYesNoCancel | kBoxIconQuestion | kBoxDefaultButton2,
      kBoxYesNoCancel | kBoxIconQuestion | kBoxDefaultButton3,
      kBoxRetryCancel | kBoxIconQuestion,
  };
  ASSERT_EQ(host.boxes.size(), std::size(styles));
  for (std::size_t i = 0; i < std::size(styles); ++i) {
    EXPECT_EQ(host.boxes[i].style, styles[i]) << i;
    EXPECT_EQ(host.boxes[i].caption, "T") << i;
  }
  EXPECT_EQ(host.boxes[1].text, "Abort T?");
  EXPECT_EQ(host.boxes[5].text, "Unable to create file \"a.txt\".");

  // Queued answers are taken in order and override the defaults.
  host.answers = {kAnswerYes, kAnswerCancel};
  EXPECT_TRUE(AskYesNo(kAnswerNo, 1079));
  EXPECT_FALSE(AskRetryCancel(1059, "a.txt"));
}

TEST_F(ReportingTest, FatalAsksWhetherToExit) {
  struct Case {
    int answer;
    std::vector<int> exits;
  };
  // Only a Yes answer exits, with kFatalExitCode.
  const Case cases[] = {{kAnswerNo, {}}, {kAnswerYes, {kFatalExitCode}}};
  for (const Case& c : cases) {
    host.fatal_exits.clear();
    host.boxes.clear();
    host.ClearLogText(MemoryReportHost::kErrorLog);
    host.answers = {c.answer};
    EXPECT_EQ(ReportFatal(1379), 0);
    EXPECT_EQ(host.fatal_exits, c.exits) << c.answer;
    EXPECT_EQ(ErrorLog(), "FATAL: Internal error E_MvF1.\r\n");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "FATAL: Internal error E_MvF1.  Exit Morvane?");
    EXPECT_EQ(host.boxes[0].style, kBoxYesNo | kBoxIconQuestion | kBoxDefaultButton2);
  }
  // Unanswered, the default is No.
  ReportFatalText("Broken.");
  // The exit is still the one from the Yes case: fatal_exits is cleared only inside the loop, and
  // the unanswered box took No.
  EXPECT_EQ(host.fatal_exits, std::vector<int>{kFatalExitCode});
}

TEST_F(ReportingTest, RequireInteractiveRefusesScheduledRuns) {
  RunProgram(2, "Scheduled Cmd");
  // An interactive run passes without logging anything; a scheduled run is refused with a located
  // error.
  EXPECT_TRUE(RequireInteractive());
  EXPECT_EQ(ErrorLog(), "");
  host.scheduled_run = true;
  EXPECT_FALSE(RequireInteractive());
  EXPECT_EQ(ErrorLog(),
            "\r\nAt line 2 in \"Scheduled Cmd\"\r\n"
            "Unable to solicit input from a scheduled program.\r\n");
}

}  // namespace
}  // namespace mvn
