#include "tools/form/form_wait.h"

#include <utility>

#include "core/arguments.h"
#include "platform/user/cursor.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "tools/form/form_events.h"
#include "tools/form/form_record.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

constexpr int kWaitSyntax = 1168;

}  // namespace

// FormWait[(rsPickMode)]
bool FormWaitCall(const BuiltinCall& call) {
  if (call.parameters > 1) return ReportFailure(kWaitSyntax);
  if (!NoModifiers(call)) return false;
  int mode = kPickClick;
  if (const Value* given = call.Parameter(0)) {
    const auto checked = GetRangedInt(given, kPickPeek, kPickDrag, "FormWait mode");
    if (!checked) return false;
    mode = *checked;
  }
  if (!RequireInteractive()) return false;
  const HWND form = CurrentToolOrReport(kKindForm);
  if (!form) return false;
  FormRecord* record = FormRecordOf(form);
  if (!record) return ReportFatal(kFormRecordMissing) != 0;
  if (mode == kPickPeek) {
    const auto pending = std::exchange(record->pending, std::nullopt);
    call.result->SetInteger(pending ? pending->item : 0);
    return true;
  }
  ShowTool(form);
  FormWaitState& wait = FormWaitNow();
  wait = {mode, form, std::nullopt};
  if (mode >= kPickAny) FocusItem(form, 0);
  DeliverPendingEvent(form);
  bool stopped = false;
  // Meanwhile the user may work with the other tools (not in the pick
  // modes). A Form that goes away while it is waited for ends the wait as
  // its close request would name it: item -1.
  SetWaitingForUser(mode == kPickClick);
  // The user works with the Form: no hourglass while the program waits.
  const HCURSOR busy = SetCursor(0);
  while (!wait.picked && wait.form == form) {
    if (!WaitForInput()) {
      stopped = true;
      break;
    }
  }
  SetCursor(busy);
  SetWaitingForUser(false);
  const int picked = wait.picked.value_or(-1);
  wait = {};
  if (stopped) return ReportStopped() != 0;
  call.result->SetInteger(picked);
  return true;
}

}  // namespace mvn
