// Shared Qt side of the standard controls (platform .cpp files only).
#pragma once

#include "platform/win_types.h"

class QWidget;

// WM_SETFONT and WM_GETFONT for a control's widget: true when `msg` was one
// of them, with the message's result in `result`.
bool HandleFontMessage(QWidget* widget, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
