// Modal dialogs of the runtime.
#include "shell/modal_dialog.h"

#include "platform/user/msgbox.h"
#include "shell/runtime_report_host.h"

namespace mvn {

int ModalDialog(DLGPROC procedure, const DialogTemplate& tpl, LPARAM init_param) {
  // BoxOwner picks the focused window inside the frame, or the frame, and cancels any mouse
  // capture first.
  int result = DialogBoxParam(0, tpl, BoxOwner(), procedure, init_param);
  // A result of -1 means creation failed; callers then see 0, the same as a dialog ended with 0.
  if (result == -1) {
    MessageBeep(0);
    return 0;
  }
  return result;
}

}  // namespace mvn
