// Printing a Form: a picture of the whole window with its frame, or with
// flag 4 of its client area alone, stretched onto the print area (centred
// at its own size unless the program gives one).
#pragma once

#include "platform/win_types.h"
#include "tools/framework/tool_window.h"

namespace mvn {

// XxxControl(_Print) of a Form: into the program document.
bool PrintFormToProgramDocument(HWND form, int flags, const ToolRectCodes& area);
// The user's Print command: a document of its own.
bool PrintFormDocument(HWND form);

}  // namespace mvn
