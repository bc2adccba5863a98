// Check boxes, option buttons and group boxes of the "BUTTON" class.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>

#include "platform/tests/controls_test_env.h"
#include "platform/user/dialog.h"
#include "platform/user/window_qt.h"

namespace {

// Each button is an 80 x 20 visible child; IsDlgButtonChecked and CheckRadioButton find it by its
// id.
HWND Button(HWND parent, int id, DWORD style, const char* text = "b") {
  return CreateWindow("BUTTON", text, WS_CHILD | WS_VISIBLE | style, 0, 0, 80, 20, parent, id, 0, nullptr);
}

// What a mouse click does: Qt's own click of the widget.
void Click(HWND button) { dynamic_cast<QAbstractButton*>(WidgetOfWindow(button))->click(); }

// Any non-zero check state counts as checked.
bool Checked(HWND button) { return SendMessage(button, BM_GETCHECK, 0, 0) != 0; }

TEST(ButtonControlTest, CheckBoxesChangeByThemselvesOnlyWhenAutomatic) {
  const HWND parent = MakeRecordingParent();
  const HWND automatic = Button(parent, 10, BS_AUTOCHECKBOX);
  const HWND manual = Button(parent, 11, BS_CHECKBOX);
  // The record is shared by all tests, so commands left by earlier ones are cleared.
  RecordedCommands().clear();
  EXPECT_FALSE(Checked(automatic));
  Click(automatic);
  EXPECT_TRUE(Checked(automatic));
  Click(automatic);
  EXPECT_FALSE(Checked(automatic));
  Click(manual);
  EXPECT_FALSE(Checked(manual));  // its parent decides
  SendMessage(manual, BM_SETCHECK, 1, 0);
  EXPECT_TRUE(Checked(manual));
  // Every click notifies BN_CLICKED whether or not the box changed itself; the BM_SETCHECK sent by
  // the program adds none.
  EXPECT_EQ(CountCommands(automatic, BN_CLICKED), 2);
  EXPECT_EQ(CountCommands(manual, BN_CLICKED), 1);
  EXPECT_EQ(IsDlgButtonChecked(parent, 11), 1u);
  DestroyWindow(parent);
}

// Automatic option buttons keep one checked per group; groups start at
// WS_GROUP.
TEST(ButtonControlTest, OptionButtonsAreExclusiveWithinTheirGroup) {
  const HWND parent = MakeRecordingParent();
  const HWND a1 = Button(parent, 20, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP);
  const HWND a2 = Button(parent, 21, BS_AUTORADIOBUTTON);
  const HWND a3 = Button(parent, 22, BS_AUTORADIOBUTTON);
  const HWND b1 = Button(parent, 30, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP);
  const HWND b2 = Button(parent, 31, BS_AUTORADIOBUTTON);
  Click(a1);
  Click(b2);
  // Clicking a3 unchecks a1 but leaves b2 alone, because b1 starts a new group with WS_GROUP.
  Click(a3);
  EXPECT_FALSE(Checked(a1));
  EXPECT_FALSE(Checked(a2));
  EXPECT_TRUE(Checked(a3));
  EXPECT_FALSE(Checked(b1));
  EXPECT_TRUE(Checked(b2));
  // Checks id 21 and unchecks the other ids from 20 to 22 only; b2 lies outside that range and
  // stays checked.
  CheckRadioButton(parent, 20, 22, 21);
  EXPECT_TRUE(Checked(a2));
  EXPECT_FALSE(Checked(a3));
  EXPECT_TRUE(Checked(b2));
  DestroyWindow(parent);
}

TEST(ButtonControlTest, AGroupBoxShowsItsTextAsTitle) {
  const HWND parent = MakeRecordingParent();
  const HWND box = Button(parent, 40, BS_GROUPBOX, "Find");
  auto* widget = dynamic_cast<QGroupBox*>(WidgetOfWindow(box));
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->title(), "Find");
  SetWindowText(box, "Find criteria");
  EXPECT_EQ(widget->title(), "Find criteria");
  // A group box has no check state, so BM_GETCHECK reports 0.
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
  DestroyWindow(parent);
}

}  // namespace
