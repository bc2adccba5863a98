// What could start another run: Form waits, Scheduler items, DDE sessions
// and SetProc procedures.
#include "shell/pending_runs.h"

#include "platform/user/window.h"
#include "shell/event_loop.h"
#include "tools/framework/tool_record.h"

namespace mvn {
namespace {

bool IsTool(HWND hwnd) {
  WORD kind = GetWindowWord(hwnd, kToolKind);
  return kind >= kKindLog && kind <= kKindFont;
}

// A DDE session may receive an execute request; any tool with a SetProc
// procedure may turn a user action or a message into an event run. Tools
// may sit inside other tools (a Log inside a Form), so the whole tree is
// searched.
bool TreeCanStartRun(HWND parent) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsTool(child) &&
        (GetWindowWord(child, kToolKind) == kKindDde || GetWindowLong(child, kToolSetProc) != 0)) {
      return true;
    }
    if (TreeCanStartRun(child)) return true;
  }
  return false;
}

}  // namespace

PendingRunHooks& PendingRunCommandHooks() {
  static PendingRunHooks hooks;
  return hooks;
}

bool AnotherRunPossible(HWND frame) {
  const PendingRunHooks& hooks = PendingRunCommandHooks();
  if (FormWaitMode() != kNoFormWait) return true;
  if (hooks.scheduler_has_items && hooks.scheduler_has_items()) return true;
  if (hooks.dde_initiate_registered && hooks.dde_initiate_registered()) return true;
  return frame != 0 && TreeCanStartRun(frame);
}

}  // namespace mvn
