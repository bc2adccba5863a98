// Modal dialogs of the runtime, owned by the window with the input focus
// inside the frame (or the frame).
#pragma once

#include "platform/user/dialog.h"

namespace mvn {

// Runs the dialog and returns its result; when it cannot be created, beeps
// and returns 0.
int ModalDialog(DLGPROC procedure, const DialogTemplate& tpl, LPARAM init_param = 0);

}  // namespace mvn
