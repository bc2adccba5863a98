// The frame's editing commands on an edit control (a Log's text area, an
// edit field in a Form): Undo, Cut, Copy, Paste, Clear Selection and Clear
// All, offered and carried out alike wherever the text is.
#pragma once

#include "platform/win_types.h"

namespace mvn {

bool IsTextEditCommand(UINT command);
// Enables the commands as the control allows them now: none while a
// dialog is up; only Clear All while a program runs.
void EnableTextEditCommands(HWND edit, HMENU bar, bool program_running, bool dialog_up);
// Carries out one of the commands (the caller has checked that it may).
void TextEditCommand(HWND edit, UINT command);

}  // namespace mvn
