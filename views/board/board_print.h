// Printing a Board: its grid on one page, in the printer's fonts.
#pragma once

#include "platform/win_types.h"
#include "tools/framework/tool_window.h"

namespace mvn {

// BoardControl(_Print): into the program document.
bool PrintBoardToProgramDocument(HWND board, int flags, const ToolRectCodes& area);
// The frame's Print command: a document of its own.
bool PrintBoardDocument(HWND board);

}  // namespace mvn
