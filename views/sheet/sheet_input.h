// What the user does to a Sheet: keys and typing, clicks and double
// clicks, dragging the split boxes and the column borders, and the scroll
// bars.
#pragma once

#include "platform/win_types.h"
#include "views/sheet/sheet_record.h"

namespace mvn {

void SheetKeyDown(SheetRecord& sheet, WPARAM key);
void SheetChar(SheetRecord& sheet, WPARAM character);
void SheetMouseDown(SheetRecord& sheet, POINT point);
void SheetMouseMove(SheetRecord& sheet, POINT point);
void SheetMouseUp(SheetRecord& sheet, POINT point);
void SheetDoubleClick(SheetRecord& sheet, POINT point);
// WM_HSCROLL / WM_VSCROLL from one of the Sheet's scroll bars.
void SheetScroll(SheetRecord& sheet, bool vertical, WORD code, int position, HWND bar);

}  // namespace mvn
