// Printing a Log: its lines, one below the other, in the printer equivalent
// of its font, with its tab stops.
#pragma once

#include "platform/win_types.h"
#include "tools/framework/tool_window.h"

namespace mvn {

// XxxControl(_Print) of a Log: into the program document.
bool PrintLogToProgramDocument(HWND log, int flags, const ToolRectCodes& area);
// The user's Print command: a document of its own.
bool PrintLogDocument(HWND log);

}  // namespace mvn
