// COMBOBOX and SCROLLBAR: a combo box's items, selection, edit text and
// dropping down; a scroll bar that reports what the user did and moves only
// when its parent says so.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <string>
#include <vector>

#include "platform/tests/controls_test_env.h"
#include "platform/user/window_qt.h"

namespace {

// Asks for the length first and passes a buffer one byte longer for the NUL, then trims it back to
// the length; a negative length (CB_ERR for a bad index) gives a marker instead.
std::string LbText(HWND combo, int index) {
  const LRESULT length = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return "<none>";
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// At most 63 bytes are read, plus the NUL.
std::string Text(HWND hwnd) {
  char text[64] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

// Each test gets a new recording parent with an empty record, and TearDown destroys that parent.
class ComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = MakeRecordingParent();
    RecordedCommands().clear();
  }
  void TearDown() override { DestroyWindow(parent_); }
  // Every combo box is 150 x 24 and uses control id 7.
  HWND Make(DWORD style, const char* text = "") {
    return CreateWindow("COMBOBOX", text, WS_CHILD | WS_VISIBLE | style, 0, 0, 150, 24, parent_, 7, 0, nullptr);
  }
  HWND parent_ = 0;
};

TEST_F(ComboBoxTest, ItemsSelectionAndTexts) {
  // All three kinds run the same checks, and only the edit text differs: a drop-down list has no
  // edit field, so its text stays empty until an item is selected.
  for (DWORD kind : {DWORD{CBS_SIMPLE}, DWORD{CBS_DROPDOWN}, DWORD{CBS_DROPDOWNLIST}}) {
    const HWND combo = Make(kind | CBS_SORT, "typed");
    for (const char* item : {"pear", "Apple", "fig"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3) << kind;
    // With CBS_SORT the items are kept in the order Apple, fig, pear rather than the order they
    // were added.
    EXPECT_EQ(LbText(combo, 0), "Apple") << kind;
    EXPECT_EQ(LbText(combo, 2), "pear") << kind;
    // Adding items selects nothing; the editable kinds keep their text.
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR) << kind;
    EXPECT_EQ(Text(combo), kind == CBS_DROPDOWNLIST ? "" : "typed") << kind;
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 1, 0), 1) << kind;
    EXPECT_EQ(Text(combo), "fig") << kind;
    // Deleting returns the number of items left, here 2.
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 2) << kind;
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0) << kind;
    DestroyWindow(combo);
  }
  // The program's changes are not notified.
  EXPECT_TRUE(RecordedCommands().empty());
}

TEST_F(ComboBoxTest, DroppingDownIsNotifiedAndCanBeUndone) {
  const HWND combo = Make(CBS_DROPDOWNLIST);
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  // Dropping down by message is notified with CBN_DROPDOWN, unlike the item changes in the test
  // above.
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_EQ(RecordedCommands().size(), 1u);
  EXPECT_EQ(RecordedCommands()[0].code, CBN_DROPDOWN);
  EXPECT_EQ(RecordedCommands()[0].control, combo);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// One WM_HSCROLL or WM_VSCROLL seen by the scroll parent: the code comes from wParam and the
// position from the low word of lParam, read as signed.
struct Scroll {
  UINT message;
  WORD code;
  int position;
};
std::vector<Scroll>& Scrolls() {
  static std::vector<Scroll> scrolls;
  return scrolls;
}

// Records scroll messages and never sends SBM_SETPOS back, so the bar has to stay where it was.
LRESULT ScrollParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_HSCROLL || msg == WM_VSCROLL) {
    Scrolls().push_back({msg, static_cast<WORD>(wParam), static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)))});
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(ScrollBarTest, ReportsActionsAndMovesOnlyWhenTold) {
  EnsureControlsPlatform();
  WNDCLASS wc;
  wc.lpfnWndProc = ScrollParentProc;
  wc.lpszClassName = "ScrollParent";
  RegisterClass(&wc);
  const HWND parent = CreateWindow("ScrollParent", "", WS_OVERLAPPED, 0, 0, 200, 200, 0, 0, 0, nullptr);
  const HWND bar = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 16, 120, parent, 1, 0, nullptr);
  SendMessage(bar, SBM_SETRANGE, 0, 100);
  // SBM_SETPOS returns the previous position, which is 0 on a new bar.
  EXPECT_EQ(SendMessage(bar, SBM_SETPOS, 50, 0), 0);
  EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 50);
  Scrolls().clear();
  auto* widget = dynamic_cast<QScrollBar*>(WidgetOfWindow(bar));
  ASSERT_NE(widget, nullptr);
  // Qt's own actions stand in for the user: a page step added on a vertical bar reports
  // SB_PAGEDOWN, and a single step subtracted reports SB_LINEUP.
  widget->triggerAction(QAbstractSlider::SliderPageStepAdd);
  widget->triggerAction(QAbstractSlider::SliderSingleStepSub);
  ASSERT_EQ(Scrolls().size(), 2u);
  EXPECT_EQ(Scrolls()[0].message, WM_VSCROLL);
  EXPECT_EQ(Scrolls()[0].code, SB_PAGEDOWN);
  EXPECT_EQ(Scrolls()[1].code, SB_LINEUP);
  // The parent did not move it.
  EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 50);
  DestroyWindow(parent);
  // Unregistering the class lets a later run register the same name again.
  UnregisterClass("ScrollParent", 0);
}

}  // namespace
