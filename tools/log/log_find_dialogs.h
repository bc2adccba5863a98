// Find, Replace and Replace All on a Log, through the Find and Replace
// dialogs; the settings they store are shared by every Log.
#pragma once

#include "platform/win_types.h"

namespace mvn {

// The Find dialog, then a search with the settings it stored.
void FindInLog(HWND log);
// The Replace dialog, then Replace Next or Replace All.
void ReplaceInLog(HWND log);
// Searches from the end of the selection to the end of the text and
// selects the match; beeps when there is none.
void FindAgainInLog(HWND log);

}  // namespace mvn
