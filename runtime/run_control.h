// Run control: the state of a program run and the seam to the language.
//
// Every run is a top-level run: RunCommand turns a command text into a
// pseudo-source and RunTopLevel runs it between EnterRun and LeaveRun. The
// run itself belongs to the language, which registers a ProgramRunner; until
// one is registered no program can run and every run fails with a clear
// error. While a program runs, the executor and long loops call Yield, which
// lets the event loop run every 50 ms and says whether the user has aborted.
//
// Run control needs nothing of the window system: the event loop and the
// frame supply their part through RunControlHooks.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/report_host.h"

namespace mvn {

// Pseudo-source kinds of RunCommand.
enum SourceKind : int {
  kSourceScheduled = -1,  // a command of the Scheduler
  kSourceEvent = -2,      // a SetProc event or a DDE call
  kSourceStart = -4,      // the start command
  kSourceExecute = -5,    // an EXECUTE text
};

// The error text of a run that cannot be made because no language is there.
inline constexpr std::string_view kNoLanguageText =
    "Unable to run programs: the language is not available.";

// The language's side of a run.
class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Makes `text` a new pseudo-source of the kind, masked with the source
  // mask when `scrambled`, ready to run; false after reporting a failure.
  virtual bool PrepareCommand(int kind, std::string_view text, bool scrambled) = 0;
  // Runs the prepared program at top level; true when it ended normally.
  virtual bool RunPrepared() = 0;
  // Drops every call frame, so that the running program unwinds.
  virtual void DropCallFrames() = 0;
  // The depth of the innermost call (below 0 while no program line runs)
  // and its source line and name.
  virtual int CallDepth() = 0;
  virtual SourceLocation CurrentLocation() = 0;
  // Resets the executor (at shutdown).
  virtual void ResetExecutor() = 0;
};

// Registers the language's runner (not owned; nullptr for none).
void SetProgramRunner(ProgramRunner* runner);
ProgramRunner* CurrentProgramRunner();

// What run control asks of the event loop and the frame. Hooks left empty
// are skipped.
struct RunControlHooks {
  // One pass of the event loop (PumpMessages).
  std::function<bool(bool wait)> pump_messages;
  // The 32-bit millisecond tick count.
  std::function<std::uint32_t()> tick_count;
  // While a print job runs: serves its abort dialog and returns true.
  std::function<bool()> pump_print_job;
  // The event loop has seen the quit message.
  std::function<bool()> loop_ended;
  // After a failed run: show the frame if hidden, bring the Error Log
  // forward with its end in view, beep.
  std::function<void()> show_failed_run;
  // Closes the frame (the whole runtime ends).
  std::function<void()> close_frame;
  // Enables again the menu-bar entries of program Menus after a run.
  std::function<void()> enable_program_menus;
  // A run begins (true) or has ended (false): the busy cursor.
  std::function<void(bool running)> running_changed;
};
void SetRunControlHooks(RunControlHooks hooks);

// The run flag: set between EnterRun and LeaveRun.
bool RunFlag();
namespace run_control {
// Apart from the rest of the run state, and inline: the executor asks it
// before every statement.
inline bool g_break_requested = false;
}  // namespace run_control
// The break flag: the user has confirmed the abort question.
inline bool BreakFlag() { return run_control::g_break_requested; }
// Set together with the break flag: the frame closes once the run unwound.
bool ExitAfterRunFlag();
// A program line runs: the run flag is set and the call depth is at least 0.
bool ProgramExecuting();
// The run in progress was started by the Scheduler.
bool ScheduledRunInProgress();

// Sets the run flag and clears the break flag; entering while running is
// reported with ReportFatal 1379. False when the run could not be entered.
bool EnterRun();
// Clears the run flag; leaving while not running is reported with
// ReportFatal 1379.
void LeaveRun();

// Lets the event loop run (at most every 50 ms by the tick count) and
// returns the break flag. Calling it while no program runs is reported with
// ReportFatal 1380.
bool Yield();

// Copies the text into a new pseudo-source of the kind and runs it at top
// level. Returns the run's result (nonzero when it ended normally).
int RunCommand(int kind, std::string_view text, bool scrambled);
// Runs the prepared program: EnterRun, the run, flush the output, LeaveRun;
// closes the frame when the user aborted; after a failure that was not an
// abort, shows the Error Log. Returns the run's result.
int RunTopLevel();

// The user confirmed the abort question while a program runs: the break and
// exit-after-run flags are set, the error state becomes "aborted" and every
// call frame is dropped, so that the run unwinds and the runtime closes.
void AbortRun();

// EXIT SYSTEM: the frame closes once the current run has ended.
void RequestCloseAfterRun();

// Runs the event loop until the break flag is set; returns it and clears it.
bool WaitForBreak();
// A program that waits for the user (FormWait's _Click mode) lets the user
// work with the tools meanwhile: their editing commands stay available.
void SetWaitingForUser(bool waiting);
// A program runs and does not wait for the user: its input is held back.
bool ProgramHoldsInput();

// One waiting turn of the event loop for a built-in that waits for the user
// (FormWait): waits for a message and handles it. False when the user has
// aborted or the loop has ended, so the wait must stop.
bool WaitForInput();

// Run results since start (for MvnRun's exit status).
int RunsFailed();

// Back to the start state (no runner, no hooks, flags clear); for tests.
void ResetRunControl();

}  // namespace mvn
