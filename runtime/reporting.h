// Reporting operations: where error texts, warnings and questions go.
//
// An error of the running program is written to the Error Log (the first
// error of a run preceded by a line naming the source line and program) and
// sets the error state, so that the executor unwinds. Every operation that
// reports a failure returns 0, so that callers report and return in one step:
//
//   if (count < 1) return ReportError(1426, "rsCount", "1..32767");
//
// Message number 0 means that the first argument is the finished text.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/message_text.h"

namespace mvn {

// The process-wide error state, read by the executor and every built-in.
enum class ErrorState : std::int16_t {
  kClear = 0,      // nothing has gone wrong in the current run
  kReported = -1,  // an error was reported in this run, its location written
  kAborted = 2,    // the user aborted the run
};

namespace reporting {
// Inline: the executor asks it before every statement.
inline ErrorState g_error_state = ErrorState::kClear;
}  // namespace reporting
inline ErrorState CurrentErrorState() { return reporting::g_error_state; }
inline void SetErrorState(ErrorState state) { reporting::g_error_state = state; }
// The executor clears the state at the start of each run.
inline void ClearErrorState() { SetErrorState(ErrorState::kClear); }
// The usual result of a built-in that succeeds unless something went wrong.
inline bool ErrorStateClear() { return CurrentErrorState() == ErrorState::kClear; }

// Button identifiers returned by the questions.
enum AnswerButton : int {
  kAnswerOk = 1,
  kAnswerCancel = 2,
  kAnswerRetry = 4,
  kAnswerYes = 6,
  kAnswerNo = 7,
};

// Reports an error of the running program; returns 0.
int ReportError(int number, MessageArg first = {}, MessageArg second = {});
int ReportErrorText(std::string_view text);
// ReportError for routines that answer true or false: reports, gives false.
inline bool ReportFailure(int number, MessageArg first = {}, MessageArg second = {}) {
  ReportError(number, first, second);
  return false;
}

// Writes "Warning: " and the text as a line of the Error Log; the run goes on.
void ReportWarning(int number, MessageArg first = {}, MessageArg second = {});
// The same for a text that is no numbered message (DDE's traffic warnings).
void ReportWarningText(std::string_view text);

// Shows the text in a message box (exclamation icon, OK button) titled with
// the frame title.
void WarningBox(int number, MessageArg first = {}, MessageArg second = {});

// While a program runs: a beep and ReportWarning; otherwise WarningBox.
void Notify(int number, MessageArg first = {}, MessageArg second = {});

// While a program runs: ReportError; otherwise WarningBox. Returns 0.
int ReportOrBox(int number, MessageArg first = {}, MessageArg second = {});

// Yes/No question; the default button is No when `default_button` is
// kAnswerNo, Yes otherwise. True when the user chose Yes.
bool AskYesNo(int default_button, int number, MessageArg argument = {});

// Yes/No/Cancel question; the default is Cancel for kAnswerCancel, No for
// kAnswerNo, Yes otherwise. Returns the button chosen (kAnswerYes, kAnswerNo
// or kAnswerCancel).
int AskYesNoCancel(int default_button, int number, MessageArg argument = {});

// Retry/Cancel question; true when the user chose Retry. The default
// button is Cancel for kAnswerCancel (a question that is asked again after
// Retry must not be answered Retry forever where nobody answers), Retry
// otherwise.
bool AskRetryCancel(int number, MessageArg argument = {}, int default_button = kAnswerRetry);

// An internal error or another state the runtime cannot recover from: written
// to the Error Log as "FATAL: ...", then the user is asked whether to exit
// (Yes ends the process at once). Returns 0 when the user does not exit.
int ReportFatal(int number, MessageArg first = {}, MessageArg second = {});
int ReportFatalText(std::string_view text);

// Stops a run the user has aborted (message 1590); returns 0.
int ReportStopped();

// False, after reporting 1539, while a program started by the Scheduler runs
// (nobody is there to answer); true otherwise.
bool RequireInteractive();

}  // namespace mvn
