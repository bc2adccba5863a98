/*
 * Checks the window list's order and Window menu texts with plain handle numbers and strings,
 * without real windows. Titles inserted one at a time must come out in case-folded order, with
 * equal titles kept in arrival order. Numbered menu texts must double each ampersand, add the
 * active mark and stay within the length limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/window_list.h"

namespace mvn {
namespace {

TEST(WindowListTest, SortsIgnoringAsciiCaseAndKeepsEqualTitlesInArrivalOrder) {
  const std::vector<std::pair<HWND, std::string>> arrivals = {
      {1, "print log"}, {2, "Error Log"}, {3, "Print Log"}, {4, "[Sales]"},
      {5, "chart"},     {6, "PRINT LOG"}, {7, "Zeta"},      {8, "\xC9t\xE9"}};
  std::vector<ListedWindow> list;
  // Each insert places a title after any equal one already listed, so the three spellings of
  // "print log" stay in the order 1, 3, 6.
  for (const auto& [hwnd, title] : arrivals) InsertSortedWindow(list, {hwnd, title});
  std::vector<HWND> order;
  for (const ListedWindow& w : list) order.push_back(w.hwnd);
  // '[' (0x5B) sorts after the letters once they are folded to capitals;
  // bytes above 127 are not folded.
  EXPECT_EQ(order, (std::vector<HWND>{5, 2, 1, 3, 6, 7, 4, 8}));
}

TEST(WindowListTest, MenuItemTexts) {
  struct Case {
    int number;
    std::string title;
    bool active;
    std::string text;
  };
  const Case cases[] = {
      {1, "Print Log", false, "&1 Print Log"},
      {3, "R&D Figures", true, "&3 R&&D Figures <--"},
      {9, "&&", false, "&9 &&&&"},
      {2, "", true, "&2  <--"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowMenuItemText(c.number, c.title, c.active), c.text) << c.title;
  }
  EXPECT_EQ(WindowListEntryText("Sheet 1", true), "Sheet 1 <--");
  EXPECT_EQ(WindowListEntryText("Sheet 1", false), "Sheet 1");
}

TEST(WindowListTest, LongTitlesAreCutToFitWithoutSplittingADoubledAmpersand) {
  std::string text = WindowMenuItemText(4, std::string(300, 'x'), true);
  // A title of 300 x characters cannot fit, so the text is cut to exactly the limit and still ends
  // with the active mark.
  EXPECT_EQ(text.size(), kMaxWindowItemText);
  EXPECT_EQ(text.substr(text.size() - 4), " <--");

  // 3 characters of prefix leave 243: 242 x and then no room for "&&".
  text = WindowMenuItemText(4, std::string(242, 'x') + "&y", false);
  EXPECT_EQ(text, "&4 " + std::string(242, 'x'));
}

}  // namespace
}  // namespace mvn
