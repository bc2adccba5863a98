// Shared Qt side of the standard controls (platform .cpp files only).
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

class QWidget;

// Asks the control's parent for its colours (WM_CTLCOLOR) and gives them
// to the widget.
void ApplyParentColors(HWND control, QWidget* widget);

// WM_SETFONT and WM_GETFONT for a control's widget: true when `msg` was one
// of them, with the message's result in `result`.
bool HandleFontMessage(QWidget* widget, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The text of item `at` copied into `out` (when given) with a NUL after it;
// its length, or -1 (LB_ERR, CB_ERR) when there is no such item.
LRESULT CopyItemText(const std::vector<std::string>& items, int at, char* out);

// Runs a change of a control's widget with its notifications held back.
template <typename Change>
void Quietly(bool& quiet, Change&& change) {
  const bool saved = quiet;
  quiet = true;
  change();
  quiet = saved;
}

// Where a new item goes in a sorted list: after the items that are not
// greater, compared without regard to case.
int SortedPosition(const std::vector<std::string>& items, const std::string& item);
