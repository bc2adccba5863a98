// Sheet windows: the "MvSht" class (SHEETSRV), a tool window in the
// workspace or a Form that draws its headers and panes itself and holds
// its scroll bars and, while a cell is edited, an "EDIT" control.
#pragma once

#include <string_view>

#include "platform/win_types.h"
#include "views/sheet/sheet_record.h"

namespace mvn {

inline constexpr const char* kSheetClass = "MvSht";
// _Close + _Size + _Title + _Minimize.
inline constexpr WORD kDefaultSheetStyle = 29;

LRESULT SHEETSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

void RegisterSheetClass(HINSTANCE instance);

// A hidden top-level Sheet in the workspace; 0 when it cannot be made.
HWND CreateSheetWindow(HWND client, int number, std::string_view title, WORD style);
// A Sheet as an item of a Form (hidden, a thin border); 0 when it cannot
// be made.
HWND CreateSheetInForm(HWND form, int number, std::string_view title);

// The record of a Sheet window (nullptr for any other window).
SheetRecord* SheetOf(HWND sheet);

}  // namespace mvn
