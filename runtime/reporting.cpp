// The reporting operations. Errors of the running program go to the Error
// Log; the first one of a run is preceded by a line naming the source line
// and program, and sets the error state so that the executor unwinds.
// Questions and warnings outside a run go to message boxes titled with the
// frame title.
#include "runtime/reporting.h"

#include <string>

#include "runtime/output_buffer.h"
#include "runtime/report_host.h"

namespace mvn {
namespace {

constexpr int kFatalMessage = 1588;
constexpr int kFatalQuestion = 1589;
constexpr int kStoppedMessage = 1590;
constexpr int kNotInteractiveMessage = 1539;

using reporting::g_error_state;

// Writes one line to the Error Log: the Error Log becomes the current Log
// for the line and the previous one is restored afterwards.
class ErrorLogSection {
 public:
  ErrorLogSection() : previous_(SetCurrentLog(CurrentReportHost().ErrorLog())) {}
  ~ErrorLogSection() { SetCurrentLog(previous_); }
  ErrorLogSection(const ErrorLogSection&) = delete;
  ErrorLogSection& operator=(const ErrorLogSection&) = delete;

 private:
  LogId previous_;
};

void WriteLine(std::string_view text) {
  WriteOutput(text);
  NewLine();
}

int ReportFormatted(std::string_view text) {
  ReportHost& host = CurrentReportHost();
  ErrorLogSection section;
  if (host.ProgramRunning() && g_error_state == ErrorState::kClear) {
    g_error_state = ErrorState::kReported;
    NewLine();
    SourceLocation location = host.CurrentLocation();
    WriteOutput("At ");
    WriteOutput(FormatText("line %d in \"", location.line));
    WriteOutput(location.source_name);
    WriteLine("\"");
  }
  WriteLine(text);
  return 0;
}

int ShowBox(std::string_view text, unsigned style) {
  ReportHost& host = CurrentReportHost();
  return host.MessageBox(text, host.FrameTitle(), style);
}

}  // namespace

int ReportError(int number, MessageArg first, MessageArg second) {
  return ReportFormatted(FormatMessage(number, first, second));
}

int ReportErrorText(std::string_view text) { return ReportFormatted(FormatMessage(0, text)); }

void ReportWarning(int number, MessageArg first, MessageArg second) {
  ReportWarningText(FormatMessage(number, first, second));
}

void ReportWarningText(std::string_view text) {
  ErrorLogSection section;
  WriteOutput("Warning: ");
  WriteLine(text);
}

void WarningBox(int number, MessageArg first, MessageArg second) {
  ShowBox(FormatMessage(number, first, second), kBoxOk | kBoxIconExclamation);
}

void Notify(int number, MessageArg first, MessageArg second) {
  ReportHost& host = CurrentReportHost();
  if (host.ProgramRunning()) {
    host.Beep();
    ReportWarning(number, first, second);
  } else {
    WarningBox(number, first, second);
  }
}

int ReportOrBox(int number, MessageArg first, MessageArg second) {
  if (CurrentReportHost().ProgramRunning()) return ReportError(number, first, second);
  WarningBox(number, first, second);
  return 0;
}

bool AskYesNo(int default_button, int number, MessageArg argument) {
  unsigned style = kBoxYesNo | kBoxIconQuestion;
  if (default_button == kAnswerNo) style |= kBoxDefaultButton2;
  return ShowBox(FormatMessage(number, argument), style) == kAnswerYes;
}

int AskYesNoCancel(int default_button, int number, MessageArg argument) {
  unsigned style = kBoxYesNoCancel | kBoxIconQuestion;
  switch (default_button) {
    case kAnswerCancel:
      style |= kBoxDefaultButton3;
      break;
    case kAnswerNo:
      style |= kBoxDefaultButton2;
      break;
    default:
      break;
  }
  return ShowBox(FormatMessage(number, argument), style);
}

bool AskRetryCancel(int number, MessageArg argument, int default_button) {
  unsigned style = kBoxRetryCancel | kBoxIconQuestion;
  if (default_button == kAnswerCancel) style |= kBoxDefaultButton2;
  return ShowBox(FormatMessage(number, argument), style) == kAnswerRetry;
}

int ReportFatal(int number, MessageArg first, MessageArg second) {
  return ReportFatalText(FormatMessage(number, first, second));
}

int ReportFatalText(std::string_view text) {
  ReportError(kFatalMessage, text);
  if (AskYesNo(kAnswerNo, kFatalQuestion, text)) CurrentReportHost().FatalExit(kFatalExitCode);
  return 0;
}

int ReportStopped() { return ReportError(kStoppedMessage); }

bool RequireInteractive() {
  if (!CurrentReportHost().ScheduledRun()) return true;
  ReportError(kNotInteractiveMessage);
  return false;
}

}  // namespace mvn
