// Routing messages while programs run, and idle work.
#include "shell/event_loop.h"

#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/message_accel.h"
#include "platform/user/window.h"
#include "runtime/report_host.h"
#include "runtime/run_control.h"
#include "runtime/runtime_state.h"
#include "shell/frame_menu.h"
#include "shell/frame_window.h"
#include "tools/framework/tool_record.h"

namespace mvn {
namespace {

// The single process-wide loop state that State() returns. Once the quit message has been taken,
// quit stays set and PumpMessages returns at once, until ResetEventLoop replaces the whole state.
struct LoopState {
  EventLoopHooks hooks;
  bool quit = false;
  int quit_code = 0;
};

LoopState& State() {
  static LoopState state;
  return state;
}

bool InRange(UINT value, UINT first, UINT last) { return value >= first && value <= last; }

// These range tests rely on each message family having consecutive numbers from its first to its
// last constant.
bool IsKeyMessage(UINT msg) { return InRange(msg, WM_KEYDOWN, WM_KEYLAST); }

bool IsUserInput(UINT msg) {
  return IsKeyMessage(msg) || InRange(msg, WM_MOUSEMOVE, WM_MOUSELAST) ||
         InRange(msg, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK);
}

bool IsLeftClick(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_NCLBUTTONDOWN ||
         msg == WM_NCLBUTTONDBLCLK;
}

// GetKeyState is negative when its high bit is set, which means the key is down.
bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

void TranslateAndSend(HWND target, const MSG& msg) {
  TranslateMessage(&msg);
  SendMessage(target, msg.message, msg.wParam, msg.lParam);
}

// A click on the active tool (or one of its children) during a pick wait is
// delivered to the tool itself, in its own client coordinates.
bool SendPickClick(HWND active, const MSG& msg) {
  // The click's lParam is in msg.hwnd's client coordinates; going through screen coordinates makes
  // it relative to the active tool. The WORD casts keep the low 16 bits of each coordinate for
  // MAKELPARAM.
  if (msg.message != WM_LBUTTONDOWN && msg.message != WM_LBUTTONDBLCLK) return false;
  if (msg.hwnd != active && !IsChild(active, msg.hwnd)) return false;
  POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  ClientToScreen(msg.hwnd, &point);
  ScreenToClient(active, &point);
  SendMessage(active, msg.message, msg.wParam,
              MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
  return true;
}

// Routing while a Form waits for input: true when the message was handled.
bool RouteFormWait(HWND active, int mode, const MSG& msg) {
  // While a Form waits, a left click goes to the client if the client holds the capture, and
  // otherwise goes to the tool only in the pick modes. A key-down goes first to the Form's key
  // hook; in pick-drag mode a key the hook declines goes to the frame. Anything else returns
  // false, so Route dispatches it normally.
  const EventLoopHooks& hooks = State().hooks;
  HWND client = FrameClient();
  if (IsLeftClick(msg.message)) {
    if (GetCapture() == client) {
      SendMessage(client, msg.message, msg.wParam, msg.lParam);
      return true;
    }
    return (mode == kWaitPick || mode == kWaitPickDrag) && SendPickClick(active, msg);
  }
  if (msg.message == WM_KEYDOWN) {
    if (hooks.form_key && hooks.form_key(msg)) return true;
    if (mode == kWaitPickDrag) {
      TranslateAndSend(FrameWindow(), msg);
      return true;
    }
  }
  return false;
}

// Steps 2 to 6 of the routing; true when the message has been handled.
bool RouteSpecial(const MSG& msg) {
  // The order matters. DDE messages are queued even when there is no frame. While an edit dialog
  // is up, accelerators are skipped and only Ctrl+C is turned into the abort command. System keys
  // go to the frame. While a program runs without a Form wait, keys go to the frame and never
  // reach the tools.
  LoopState& state = State();
  const EventLoopHooks& hooks = state.hooks;
  HWND frame = FrameWindow();
  HWND client = FrameClient();

  if (InRange(msg.message, WM_DDE_FIRST, WM_DDE_LAST) && hooks.dde_enqueue) {
    hooks.dde_enqueue(msg);
    return true;
  }
  if (frame == 0) return false;

  bool edit_dialog = EditDialogUp();
  if (edit_dialog) {
    if (msg.message == WM_KEYDOWN && msg.wParam == 'C' && CtrlHeld()) {
      SendMessage(frame, WM_COMMAND, kCmdAbort, 0);
      return true;
    }
  } else if (TranslateAccelerator(frame, FrameAcceleratorTable(), &msg)) {
    return true;
  }

  if (InRange(msg.message, WM_SYSKEYDOWN, WM_SYSDEADCHAR)) {
    HWND capture = GetCapture();
    // A capture held by any window other than the client is cancelled before the frame gets the
    // system key.
    if (capture != 0 && capture != client) SendMessage(capture, WM_CANCELMODE, 0, 0);
    TranslateAndSend(frame, msg);
    return true;
  }

  int wait_mode = FormWaitMode();
  if (FrameActive() && ((RunFlag() && wait_mode == kNoFormWait) || edit_dialog)) {
    if (InRange(msg.message, WM_KEYDOWN, WM_DEADCHAR)) {
      TranslateAndSend(frame, msg);
      return true;
    }
    if (IsLeftClick(msg.message) && GetCapture() == client) {
      SendMessage(client, msg.message, msg.wParam, msg.lParam);
      return true;
    }
  }

  // WM_MDIGETACTIVE gives the active tool window; with no client or no active tool there is no
  // further special routing.
  HWND active = client != 0 ? static_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)) : 0;
  if (active == 0) return false;
  if (wait_mode != kNoFormWait) return RouteFormWait(active, wait_mode, msg);
  if (msg.message != WM_KEYDOWN) return false;
  if (edit_dialog) {
    TranslateAndSend(frame, msg);
    return true;
  }
  if (msg.wParam == VK_TAB && GetWindowWord(active, kToolKind) == kKindScheduler &&
      hooks.scheduler_tab) {
    // Tab in the active Scheduler is entirely up to its hook; a false result lets Route dispatch
    // the key normally.
    return hooks.scheduler_tab(active, msg);
  }
  // A Form takes its keys (Tab, the arrows, Enter, Esc) before its items.
  if (GetWindowWord(active, kToolKind) == kKindForm && hooks.form_key) return hooks.form_key(msg);
  return false;
}

void Route(const MSG& msg) {
  // Anything RouteSpecial did not take is translated and dispatched to its own window.
  if (RouteSpecial(msg)) return;
  TranslateMessage(&msg);
  DispatchMessage(&msg);
}

// Whether the Form wait test may decide now.
bool FormWaitMayEnd() {
  // The wait test is consulted only when a Form wait exists, and during a run only in the normal
  // mode. A held mouse capture also postpones it, as does a queued WM_COMMAND.
  const EventLoopHooks& hooks = State().hooks;
  int mode = FormWaitMode();
  if (mode == kNoFormWait || !hooks.form_wait_test) return false;
  if (RunFlag() && mode != kWaitNormal) return false;
  if (GetCapture() != 0) return false;
  // A command for the active tool still queued must be handled first.
  MSG pending;
  if (PeekMessage(&pending, 0, WM_COMMAND, WM_COMMAND, PM_NOREMOVE)) return false;
  return hooks.form_wait_test();
}

void IdleWork() {
  // Idle work runs only while the queue is empty. Each DDE entry served or each Scheduler round
  // that had due commands loops again, and DDE is drained before the Scheduler is asked; the loop
  // stops when a message arrives or both have nothing to do.
  const EventLoopHooks& hooks = State().hooks;
  MSG pending;
  while (!PeekMessage(&pending, 0, 0, 0, PM_NOREMOVE)) {
    if (hooks.dde_serve_one && hooks.dde_serve_one()) continue;
    if (hooks.scheduler_run_due && hooks.scheduler_run_due()) continue;
    break;
  }
}

// Takes the next message; false when there is none (or the quit message
// came, which is recorded).
bool TakeMessage(bool wait, MSG& msg) {
  // GetMessage returns false only for WM_QUIT; in peek mode WM_QUIT is removed like any other
  // message. Either way its wParam is recorded as the exit code and the quit flag stays set.
  LoopState& state = State();
  if (wait) {
    if (GetMessage(&msg, 0, 0, 0)) return true;
  } else {
    if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) return false;
    if (msg.message != WM_QUIT) return true;
  }
  state.quit = true;
  state.quit_code = static_cast<int>(msg.wParam);
  return false;
}

}  // namespace

EventLoopHooks& LoopHooks() { return State().hooks; }

bool PumpMessages(bool wait) {
  // With wait, exactly one message is handled. Without it, messages are handled until none is
  // pending or a Form wait completes. Idle work is skipped after user input, during a run or an
  // edit dialog, on shutdown, and once quit has been seen.
  LoopState& state = State();
  if (state.quit) return false;
  // Mirrored output is complete up to here; whoever reads it may be waiting.
  if (wait) CurrentReportHost().FlushMirroredLogs();
  bool last_was_input = false;
  bool wait_completed = false;
  if (wait && state.hooks.before_wait) state.hooks.before_wait();
  MSG msg;
  while (!wait_completed && TakeMessage(wait, msg)) {
    last_was_input = IsUserInput(msg.message);
    Route(msg);
    wait_completed = FormWaitMayEnd();
    if (wait) break;
  }
  if (!state.quit && !last_was_input && !RunFlag() && !EditDialogUp() &&
      !Runtime().shutting_down) {
    IdleWork();
  }
  return wait_completed;
}

bool QuitReceived() { return State().quit; }

int QuitCode() { return State().quit_code; }

int FormWaitMode() {
  const EventLoopHooks& hooks = State().hooks;
  return hooks.form_wait_mode ? hooks.form_wait_mode() : kNoFormWait;
}

bool EditDialogUp() {
  const EventLoopHooks& hooks = State().hooks;
  return hooks.edit_dialog_up && hooks.edit_dialog_up();
}

bool PrintJobRunning() {
  const EventLoopHooks& hooks = State().hooks;
  return hooks.print_job_running && hooks.print_job_running();
}

bool RuntimeBusy() { return RunFlag() || PrintJobRunning() || EditDialogUp(); }

void InstallDialogFilter(bool install) {
  if (!install) {
    SetMessageFilter({});
    return;
  }
  SetMessageFilter([](int code, MSG& msg) {
    // Only dialog and message-box loops are filtered. Ctrl+C is recognised both as WM_CHAR 3 and
    // as a 'C' key-down with Ctrl held. The target window is kept before the abort command is
    // sent, and IsWindow checks that it still exists afterwards.
    if (code != MSGF_DIALOGBOX && code != MSGF_MESSAGEBOX) return false;
    bool ctrl_c = (msg.message == WM_CHAR && msg.wParam == 3) ||
                  (msg.message == WM_KEYDOWN && msg.wParam == 'C' && CtrlHeld());
    if (!ctrl_c || FrameWindow() == 0) return false;
    HWND target = msg.hwnd;
    SendMessage(FrameWindow(), WM_COMMAND, kCmdAbort, 0);
    // Close the dialog with Cancel, or a Yes/No box with No.
    if (IsWindow(target)) {
      PostMessage(target, WM_KEYDOWN, VK_ESCAPE, 1);
      PostMessage(target, WM_CHAR, 'n', 1);
    }
    return true;
  });
}

// Replaces the whole state, so all hooks are emptied and the quit flag and exit code are cleared.
void ResetEventLoop() { State() = LoopState{}; }

}  // namespace mvn
