// What the Log text area does beyond the edit control messages it shares
// with "EDIT": undo takes back the last change and a second undo restores
// it; a long text appended a line at a time keeps exact offsets; once shown,
// the lines in view are drawn with the selection highlighted; its own keys
// move over a line end as one character and delete it as one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>
#include <string>

#include "platform/tests/controls_test_env.h"
#include "platform/user/window_qt.h"

namespace {

class LogTextAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = MakeRecordingParent();
    area_ = CreateWindow(kLogTextClass, "", WS_CHILD | DWORD{ES_MULTILINE | ES_NOHIDESEL}, 0, 0, 200,
                         100, parent_, 1, 0, nullptr);
    SendMessage(area_, EM_LIMITTEXT, 0, 0);
  }
  void TearDown() override { DestroyWindow(parent_); }

  void Append(const std::string& text) {
    const auto end = static_cast<WPARAM>(GetWindowTextLength(area_));
    SendMessage(area_, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessage(area_, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }

  std::string Text() const {
    std::string buffer(static_cast<std::size_t>(GetWindowTextLength(area_)) + 1, '\0');
    buffer.resize(static_cast<std::size_t>(GetWindowText(area_, buffer.data(), static_cast<int>(buffer.size()))));
    return buffer;
  }

  // A key pressed on the area, delivered the way the message loop does.
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(WidgetOfWindow(area_), &event);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  std::pair<DWORD, DWORD> Selection() const {
    DWORD start = 0, end = 0;
    SendMessage(area_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  HWND parent_ = 0;
  HWND area_ = 0;
};

TEST_F(LogTextAreaTest, KeysMoveAndDeleteOverALineEndAsOneCharacter) {
  ShowWindow(parent_, SW_SHOW);
  ShowWindow(area_, SW_SHOW);
  SetFocus(area_);
  SetWindowText(area_, "ab\r\ncd");
  SendMessage(area_, EM_SETSEL, 4, 4);  // the start of "cd"
  Press(Qt::Key_Left);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{2}, DWORD{2}));
  Press(Qt::Key_Backspace);
  EXPECT_EQ(Text(), "a\r\ncd");
  Press(Qt::Key_Delete);
  EXPECT_EQ(Text(), "acd");
  Press(Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{1}, DWORD{3}));
  Press(Qt::Key_Delete);
  EXPECT_EQ(Text(), "a");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "acd");
}

TEST_F(LogTextAreaTest, UndoTakesBackTheLastChangeAndASecondUndoRestoresIt) {
  Append("one\r\n");
  Append("two\r\n");
  EXPECT_EQ(SendMessage(area_, EM_UNDO, 0, 0), TRUE);
  EXPECT_EQ(Text(), "one\r\n");
  EXPECT_EQ(SendMessage(area_, EM_UNDO, 0, 0), TRUE);
  EXPECT_EQ(Text(), "one\r\ntwo\r\n");
  SendMessage(area_, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_EQ(SendMessage(area_, EM_CANUNDO, 0, 0), FALSE);
  // Setting the text drops the undo step and the modified flag.
  SetWindowText(area_, "x");
  EXPECT_EQ(SendMessage(area_, EM_CANUNDO, 0, 0), FALSE);
  EXPECT_EQ(SendMessage(area_, EM_GETMODIFY, 0, 0), FALSE);
}

TEST_F(LogTextAreaTest, ALongLogKeepsExactOffsetsAndScrollsItsLastLineIntoView) {
  constexpr int kLines = 100000;
  for (int i = 0; i < kLines; ++i) Append(std::to_string(i) + "\r\n");
  EXPECT_EQ(SendMessage(area_, EM_GETLINECOUNT, 0, 0), kLines + 1);
  const std::string text = Text();
  const auto last = text.rfind("\r\n", text.size() - 3) + 2;  // where "99999" starts
  EXPECT_EQ(SendMessage(area_, EM_LINEINDEX, kLines - 1, 0), static_cast<LRESULT>(last));
  EXPECT_EQ(SendMessage(area_, EM_LINEFROMCHAR, last + 3, 0), kLines - 1);
  // The caret follows the appended text, and the first line in view with it.
  EXPECT_GT(SendMessage(area_, EM_GETFIRSTVISIBLELINE, 0, 0), kLines - 20);
}

TEST_F(LogTextAreaTest, AShownAreaDrawsItsLinesAndTheSelection) {
  for (int i = 0; i < 1000; ++i) Append("line " + std::to_string(i) + "\r\n");
  ShowWindow(parent_, SW_SHOW);
  ShowWindow(area_, SW_SHOW);
  // Lines 2 and 3 selected whole, backwards: the caret's line (2) comes
  // into view.
  const LRESULT from = SendMessage(area_, EM_LINEINDEX, 2, 0);
  const LRESULT to = SendMessage(area_, EM_LINEINDEX, 4, 0);
  SendMessage(area_, EM_SETSEL, 0, 0);
  SendMessage(area_, EM_SETSEL, static_cast<WPARAM>(to), from);
  QWidget* widget = WidgetOfWindow(area_);
  ASSERT_NE(widget, nullptr);
  const QImage image = widget->grab().toImage();
  const QColor highlight = widget->palette().color(QPalette::Highlight);
  const QColor base = widget->palette().color(QPalette::Base);
  int highlighted = 0, inked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel == highlight) ++highlighted;
      else if (pixel != base) ++inked;
    }
  }
  EXPECT_GT(highlighted, 50);
  EXPECT_GT(inked, 50);
  // The selection's lines are in view; scrolling moves the first line in
  // view, within the text.
  const LRESULT first = SendMessage(area_, EM_GETFIRSTVISIBLELINE, 0, 0);
  EXPECT_LE(first, 2);
  SendMessage(area_, EM_LINESCROLL, 0, MAKELPARAM(500, 0));
  EXPECT_EQ(SendMessage(area_, EM_GETFIRSTVISIBLELINE, 0, 0), first + 500);
  SendMessage(area_, EM_LINESCROLL, 0, MAKELPARAM(5000, 0));
  EXPECT_LE(SendMessage(area_, EM_GETFIRSTVISIBLELINE, 0, 0), 1000);
  EXPECT_FALSE(widget->grab().isNull());
}

}  // namespace
