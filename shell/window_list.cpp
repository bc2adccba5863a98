// Sorting the window list and making the Window menu's texts.
#include "shell/window_list.h"

#include <algorithm>

namespace mvn {
namespace {

// Only the bytes 'a' to 'z' become capitals. Every other byte, including those above 127, is
// returned unchanged, so titles are compared by unsigned byte value.
unsigned char FoldCase(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

}  // namespace

int CompareWindowTitles(std::string_view a, std::string_view b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    unsigned char x = FoldCase(a[i]);
    unsigned char y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one title is a prefix of the other, the shorter sorts first, e.g. "Log" before "Log 2".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void InsertSortedWindow(std::vector<ListedWindow>& list, ListedWindow window) {
  std::size_t low = 0;
  std::size_t high = list.size();
  while (low < high) {
    std::size_t middle = low + (high - low) / 2;
    // An equal title compares as not less, so low moves past it and the new window lands after
    // every equal title already in the list.
    if (CompareWindowTitles(window.title, list[middle].title) < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(low), std::move(window));
}

std::string WindowMenuItemText(int number, std::string_view title, bool active) {
  std::string text = "&";
  // The digit is '0' plus number, so a single digit comes out only for 0 to 9.
  text += static_cast<char>('0' + number);
  text += ' ';
  // The title gets what is left after the three-character prefix and the optional mark: 246 - 3 -
  // 4 = 239 when active, or 243 when not.
  std::size_t room = kMaxWindowItemText - text.size() - (active ? kActiveWindowMark.size() : 0);
  for (char c : title) {
    std::size_t needed = c == '&' ? 2 : 1;
    if (needed > room) break;  // never leave half of a doubled "&"
    text.append(needed, c);
    room -= needed;
  }
  if (active) text += kActiveWindowMark;
  return text;
}

std::string WindowListEntryText(std::string_view title, bool active) {
  std::string text(title);
  if (active) text += kActiveWindowMark;
  return text;
}

}  // namespace mvn
