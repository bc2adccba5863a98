// Form windows: the "MvFrW" class (procedure FORMSRV), a top-level tool in
// the workspace whose children are the Form's items.
#pragma once

#include <string_view>

#include "platform/win_types.h"

namespace mvn {

inline constexpr const char* kFormClass = "MvFrW";
// Style of FormNew without rsStyle: _Close + _Frame + _Minimize.
inline constexpr WORD kDefaultFormStyle = 19;
// rsStyle bit 32 of a Form: Enter goes to the item instead of making the
// default event.
inline constexpr WORD kFormEnterToItem = 32;
// Posted to a Form to deliver its pending event from the message loop.
inline constexpr UINT kFormWakeUp = WM_USER + 0x200;

LRESULT FORMSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers "MvFrW" and the item window classes (once).
void RegisterFormClass(HINSTANCE instance);

// Creates a hidden Form in the workspace, centred with half the workspace's
// width and height; 0 when it cannot be made.
HWND CreateFormWindow(HWND client, int number, std::string_view title, WORD style);

bool IsFormWindow(HWND hwnd);

}  // namespace mvn
