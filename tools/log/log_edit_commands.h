// The frame's Edit commands on a Log: which of them the Log offers when the
// menu opens, and carrying them out on its text area.
#pragma once

#include "platform/user/dialog.h"
#include "platform/win_types.h"

namespace mvn {

// Enables the Edit commands the Log can carry out now (WM_INITMENU).
void EnableLogEditCommands(HWND log, HMENU bar);
// Carries out an Edit command; false when the command is not one of them.
bool LogEditCommand(HWND log, UINT command);
// Runs a dialog of the Log commands (Find, Replace, Where), owned by the
// frame; while it is up LogDialogUp answers true and the runtime counts as
// busy.
int RunLogDialog(const DialogTemplate& tpl, DLGPROC proc, LPARAM param = 0);
bool LogDialogUp();

}  // namespace mvn
