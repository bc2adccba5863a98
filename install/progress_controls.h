// The window classes of the progress dialog: "PRO", a progress bar, and
// "stext", a static text that repaints as soon as its text changes (the
// dialog's lines change while the installer is busy copying).
//
// PRO keeps its range and position in its two window words; WM_USER sets
// the range to wParam, WM_USER + 2 the position, WM_USER + 4 adds wParam to
// the position, and each repaints at once.
#pragma once

#include "platform/win_types.h"

enum : UINT {
  PRO_SETRANGE = WM_USER,
  PRO_SETPOS = WM_USER + 2,
  PRO_DELTAPOS = WM_USER + 4,
};

inline constexpr char kProgressBarClass[] = "PRO";
inline constexpr char kStaticTextClass[] = "stext";

// Registers both classes; false when either cannot be registered.
bool RegisterProgressControls(HINSTANCE instance);

LRESULT PROBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
