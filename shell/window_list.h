// The list of tool windows that the Window menu and the "Select Window"
// dialog offer: titles sorted without regard to the case of ASCII letters,
// and the menu texts made from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace mvn {

inline constexpr std::size_t kMaxListedWindows = 127;
inline constexpr int kNumberedWindowItems = 9;
// The longest text of a numbered Window menu item.
inline constexpr std::size_t kMaxWindowItemText = 246;
inline constexpr std::string_view kActiveWindowMark = " <--";

struct ListedWindow {
  HWND hwnd = 0;
  std::string title;
};

// Compares titles byte by byte with ASCII letters folded to one case.
int CompareWindowTitles(std::string_view a, std::string_view b);

// Adds a window to a sorted list at the place found by halving the range; a
// title equal to one already listed goes after it.
void InsertSortedWindow(std::vector<ListedWindow>& list, ListedWindow window);

// The text of numbered Window item `number` (1..9): "&", the digit, a
// blank, the title with every "&" doubled and, for the active window,
// " <--"; the title is cut so that the text fits 246 characters.
std::string WindowMenuItemText(int number, std::string_view title, bool active);

// A title as the "Select Window" list shows it.
std::string WindowListEntryText(std::string_view title, bool active);

}  // namespace mvn
