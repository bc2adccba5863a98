// LISTBOX and BUTTON: the items and selection of a list box, the
// notifications of user changes only, and a push button's click.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "platform/tests/controls_test_env.h"
#include "platform/user/window_qt.h"

namespace {

// Gives each test a parent window that records its children's WM_COMMAND notifications. SetUp
// clears the record, so counts start at zero in every test.
class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = MakeRecordingParent();
    RecordedCommands().clear();
  }
  void TearDown() override { DestroyWindow(parent_); }

  // Creates the list with child id 101, which the notification records carry.
  HWND MakeList(DWORD style) {
    return CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 150, 100, parent_, 101,
                        0, nullptr);
  }

  static std::string Item(HWND list, int index) {
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return "<none>";
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
  }

  HWND parent_ = 0;
};

TEST_F(ListBoxTest, ItemsSortedWithoutRegardToCase) {
  HWND list = MakeList(LBS_NOTIFY | LBS_SORT);
  for (const char* title : {"error Log", "Print Log", "Chart 1", "print log"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 4);
  // Sorting ignores case, so "error Log" falls between "Chart 1" and "Print Log".
  EXPECT_EQ(Item(list, 0), "Chart 1");
  EXPECT_EQ(Item(list, 1), "error Log");
  EXPECT_EQ(Item(list, 2), "Print Log");
  EXPECT_EQ(Item(list, 3), "print log");  // equal titles keep their order
  EXPECT_EQ(Item(list, 4), "<none>");
  // LB_INSERTSTRING puts the item where it is told, even when sorted.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("\xC9t\xE9")), 0);
  EXPECT_EQ(Item(list, 0), "\xC9t\xE9");
  // Index 9 is past the end of the five items, so the insert fails.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
  // LB_DELETESTRING returns the number of items left, four of the five.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 4);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, SelectionAndNotifications) {
  HWND list = MakeList(LBS_NOTIFY);
  for (const char* title : {"one", "two", "three"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  // An out-of-range index fails and also clears the current selection.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 7, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  // Programmatic changes are quiet; the user's are reported.
  EXPECT_EQ(CountCommands(list, LBN_SELCHANGE), 0);
  auto* widget = dynamic_cast<QListWidget*>(WidgetOfWindow(list));
  ASSERT_NE(widget, nullptr);
  // Changing the row through the widget stands for a user change and yields exactly one
  // LBN_SELCHANGE.
  widget->setCurrentRow(1);
  EXPECT_EQ(CountCommands(list, LBN_SELCHANGE), 1);
  // Emitting the signal directly stands for a user double-click on the second item.
  emit widget->itemDoubleClicked(widget->item(1));
  EXPECT_EQ(CountCommands(list, LBN_DBLCLK), 1);
  EXPECT_EQ(RecordedCommands().back().id, 101);
}

TEST_F(ListBoxTest, PushButtonsReportClicks) {
  HWND ok = CreateWindow("BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 0, 60, 20,
                         parent_, IDOK, 0, nullptr);
  auto* button = dynamic_cast<QPushButton*>(WidgetOfWindow(ok));
  ASSERT_NE(button, nullptr);
  // BS_DEFPUSHBUTTON makes the widget the default button.
  EXPECT_TRUE(button->isDefault());
  EXPECT_EQ(button->text(), QStringLiteral("OK"));
  button->click();
  ASSERT_EQ(CountCommands(ok, BN_CLICKED), 1);
  EXPECT_EQ(RecordedCommands().back().id, IDOK);
  // BM_SETSTYLE with BS_PUSHBUTTON takes the default role away again.
  SendMessage(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_FALSE(button->isDefault());
  SetWindowText(ok, "&Yes");
  // A push button keeps the & in its text exactly as given.
  EXPECT_EQ(button->text(), QStringLiteral("&Yes"));
}

}  // namespace

namespace {

TEST(StaticControlTest, MnemonicMarksAreNotShown) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // A single & is dropped, a doubled && shows as one &, and a lone & leaves nothing.
  for (const Case& c : {Case{"At &line:", "At line:"}, Case{"Fish && Chips", "Fish & Chips"},
                        Case{"&", ""}, Case{"plain", "plain"}}) {
    EXPECT_EQ(StaticDisplayText(c.text), c.shown) << c.text;
  }
}

TEST_F(ListBoxTest, StaticTextFollowsTheWindowText) {
  HWND label = CreateWindow("STATIC", "At &line:", WS_CHILD | WS_VISIBLE | SS_RIGHT, 0, 0, 80, 16,
                            parent_, 10, 0, nullptr);
  auto* widget = dynamic_cast<QLabel*>(WidgetOfWindow(label));
  ASSERT_NE(widget, nullptr);
  // The label shows the text without the mnemonic mark and honours SS_RIGHT with right alignment.
  EXPECT_EQ(widget->text(), QStringLiteral("At line:"));
  EXPECT_TRUE(widget->alignment() & Qt::AlignRight);
  SetWindowText(label, "\xC9&t\xE9");
  // The widget shows the Unicode form of the 8-bit text, with the mark removed.
  EXPECT_EQ(widget->text(), QString::fromUtf8("\xC3\x89t\xC3\xA9"));
  char text[16] = {};
  GetWindowText(label, text, sizeof text);
  // GetWindowText still returns the stored bytes, mark included.
  EXPECT_STREQ(text, "\xC9&t\xE9");
}

}  // namespace
