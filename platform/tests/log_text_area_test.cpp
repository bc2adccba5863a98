// What the Log text area does beyond the edit control messages it shares
// with "EDIT": undo takes back the last change and a second undo restores
// it; a long text appended a line at a time keeps exact offsets.
#include <gtest/gtest.h>

#include <string>

#include "platform/tests/controls_test_env.h"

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

  HWND parent_ = 0;
  HWND area_ = 0;
};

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

}  // namespace
