// Printing a Chart: _Print into the program document and the user's Print
// command as a document of its own. The Chart is laid out again on the page
// in the printer's measures and drawn by the same code as on the screen, so
// the page holds lines and text, not a picture of the window.
#pragma once

#include "platform/win_types.h"
#include "tools/framework/tool_window.h"

namespace mvn {

bool PrintChartToProgramDocument(HWND chart, int flags, const ToolRectCodes& area);
bool PrintChartDocument(HWND chart);

}  // namespace mvn
