// Printing the Scheduler: each row of its list as a line, in the printer
// equivalents of its fonts.
#pragma once

#include "platform/win_types.h"
#include "tools/framework/tool_window.h"

namespace mvn {

// XxxControl(_Print): into the program document.
bool PrintSchedulerToProgramDocument(HWND scheduler, int flags, const ToolRectCodes& area);
// The user's Print command: a document of its own.
bool PrintSchedulerDocument(HWND scheduler);

}  // namespace mvn
