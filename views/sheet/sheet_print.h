// Printing a Sheet: the header lines and every row of the grid, page after
// page, in the printer's fonts.
#pragma once

#include "platform/win_types.h"
#include "tools/framework/tool_window.h"

namespace mvn {

// SheetControl(_Print): into the program document.
bool PrintSheetToProgramDocument(HWND sheet, int flags, const ToolRectCodes& area);
// The frame's Print command: a document of its own.
bool PrintSheetDocument(HWND sheet);

}  // namespace mvn
