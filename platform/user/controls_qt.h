// Shared Qt side of the standard controls (platform .cpp files only).
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

class QWidget;

// WM_SETFONT and WM_GETFONT for a control's widget: true when `msg` was one
// of them, with the message's result in `result`.
bool HandleFontMessage(QWidget* widget, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// Where a new item goes in a sorted list: after the items that are not
// greater, compared without regard to case.
int SortedPosition(const std::vector<std::string>& items, const std::string& item);
