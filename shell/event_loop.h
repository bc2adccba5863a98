// The runtime's event loop.
//
// PumpMessages routes every message taken from the queue: DDE traffic goes
// to the DDE queue, the frame's accelerators are translated, and while a
// program runs user input is held back from the tool windows (the
// accelerators, and so Ctrl+C, still work). Idle turns serve the DDE queue
// and the Scheduler.
//
// The tools that arrive later (DDE sessions, the Scheduler, Form waits, the
// edit windows' find and replace dialogs) plug in through EventLoopHooks;
// hooks left empty mean the tool is not there.
#pragma once

#include <functional>

#include "platform/win_types.h"

namespace mvn {

// Form wait modes.
enum FormWaitMode : int { kNoFormWait = 0, kWaitNormal = 2, kWaitPick = 3, kWaitPickDrag = 4 };

struct EventLoopHooks {
  // DDE: a DDE message for the queue, and one queued entry served (false
  // when the queue was empty).
  std::function<void(const MSG&)> dde_enqueue;
  std::function<bool()> dde_serve_one;
  // The Scheduler: runs its due commands; false when it had none.
  std::function<bool()> scheduler_run_due;
  // The Scheduler's own handling of Tab while it is the active tool.
  std::function<bool(HWND active, const MSG&)> scheduler_tab;
  // Form waits: the current wait mode (kNoFormWait when none), the Form's
  // key handler (true when it took the key) and the wait test (true when
  // the wait has completed).
  std::function<int()> form_wait_mode;
  std::function<bool(const MSG&)> form_key;
  std::function<bool()> form_wait_test;
  // An edit window's find or replace dialog is up.
  std::function<bool()> edit_dialog_up;
  // A print job runs.
  std::function<bool()> print_job_running;
  // The loop is about to wait for a message (the input script's turn).
  std::function<void()> before_wait;
};
EventLoopHooks& LoopHooks();

// One pass of the event loop: with `wait` it waits for a message and
// handles it, otherwise it handles messages until none is pending; then it
// does idle work. Returns true when a Form wait has completed.
bool PumpMessages(bool wait);

// The quit message has been taken; its exit code.
bool QuitReceived();
int QuitCode();

// States the routing and the menus look at.
int FormWaitMode();
bool EditDialogUp();
bool PrintJobRunning();
// A program runs, a print job runs or an edit dialog is up.
bool RuntimeBusy();

// Installs (or with false removes) the filter that lets Ctrl+C in a dialog
// or message box ask the abort question and close the dialog.
void InstallDialogFilter(bool install);

// Back to the start state (no hooks, no quit seen); for tests.
void ResetEventLoop();

}  // namespace mvn
