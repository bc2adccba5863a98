// The system's predefined mouse cursors.
//
// Windows of a class with a cursor show it while the mouse is over their
// client area. Applications have no cursor resources of their own here, so
// only the predefined shapes exist.
#pragma once

#include "platform/win_types.h"

constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_IBEAM = 32513;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;
constexpr UINT IDC_UPARROW = 32516;
constexpr UINT IDC_SIZE = 32640;
constexpr UINT IDC_ICON = 32641;
constexpr UINT IDC_SIZENWSE = 32642;
constexpr UINT IDC_SIZENESW = 32643;
constexpr UINT IDC_SIZEWE = 32644;
constexpr UINT IDC_SIZENS = 32645;

// The handle of a predefined cursor (the instance must be 0); 0 for an
// unknown id. The same id always gives the same handle.
HCURSOR LoadCursor(HINSTANCE instance, UINT id);

// Shows `cursor` over every window of the application in place of the
// windows' own shapes (the hourglass while the runtime is busy); 0 gives
// the windows their own shapes back. Returns the cursor shown before (0:
// the windows' own), so that a caller can put it back.
HCURSOR SetCursor(HCURSOR cursor);
// The cursor SetCursor shows, or 0.
HCURSOR GetCursor();

// Shows `cursor` over the window's client area from now on, in place of
// its class cursor (0: the class cursor again), for windows whose shape
// follows what lies under the mouse (a sizing border). SetCursor's cursor
// still goes over it.
void SetWindowCursor(HWND hwnd, HCURSOR cursor);
// The cursor SetWindowCursor gave the window, or 0.
HCURSOR WindowCursor(HWND hwnd);
