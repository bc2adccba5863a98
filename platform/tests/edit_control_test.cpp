// The edit control messages, on the "EDIT" class and on the Log text area
// (which keeps its text in a store of its own): offsets that count CR LF as
// two, the text limit, bytes round trip, typing and notifications.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstring>
#include <string>

#include "platform/tests/controls_test_env.h"

namespace {

constexpr WORD kEditId = 7;

class EditControlTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    parent_ = MakeRecordingParent();
    RecordedCommands().clear();
  }
  void TearDown() override { DestroyWindow(parent_); }

  HWND MakeEdit(DWORD style, const char* text = "") {
    return CreateWindow(GetParam(), text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 100, parent_,
                        kEditId, 0, nullptr);
  }

  static std::string Text(HWND edit) {
    std::string buffer(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, '\0');
    const int n = GetWindowText(edit, buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
  }

  static std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  static void SelectAtEnd(HWND edit) {
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(GetWindowTextLength(edit)), -1);
  }

  HWND parent_ = 0;
};

// "ab" CR LF "cd" CR LF CR LF "xyz": lines start at 0, 4, 8 and 10.
constexpr const char* kFourLines = "ab\r\ncd\r\n\r\nxyz";

TEST_P(EditControlTest, LineOffsetsCountLineEndsAsTwoCharacters) {
  HWND edit = MakeEdit(ES_MULTILINE, kFourLines);
  ASSERT_NE(edit, 0);
  EXPECT_EQ(GetWindowTextLength(edit), 13);
  EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 4);

  struct LineCase {
    int line;
    LRESULT index;
  };
  for (const LineCase& c : {LineCase{0, 0}, LineCase{1, 4}, LineCase{2, 8}, LineCase{3, 10},
                            LineCase{4, -1}}) {
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, static_cast<WPARAM>(c.line), 0), c.index)
        << "line " << c.line;
  }

  struct CharCase {
    int offset;
    LRESULT line;
    LRESULT length;
  };
  // Offsets inside a line end belong to the line it ends.
  for (const CharCase& c : {CharCase{0, 0, 2}, CharCase{2, 0, 2}, CharCase{3, 0, 2},
                            CharCase{4, 1, 2}, CharCase{7, 1, 2}, CharCase{8, 2, 0},
                            CharCase{9, 2, 0}, CharCase{10, 3, 3}, CharCase{13, 3, 3},
                            CharCase{100, 3, 3}}) {
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(c.offset), 0), c.line)
        << "offset " << c.offset;
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, static_cast<WPARAM>(c.offset), 0), c.length)
        << "offset " << c.offset;
  }
}

TEST_P(EditControlTest, SelectionOffsetsCountLineEndsAsTwoCharacters) {
  HWND edit = MakeEdit(ES_MULTILINE, kFourLines);
  struct SelCase {
    long long start, end;
    DWORD gotStart, gotEnd;
  };
  // An end inside a line end moves to the end of that line; -1 is the end
  // of the text; a start after the end selects the same range backwards.
  for (const SelCase& c : {SelCase{5, 11, 5, 11}, SelCase{0, -1, 0, 13}, SelCase{3, 3, 2, 2},
                           SelCase{12, 4, 4, 12}, SelCase{8, 8, 8, 8}, SelCase{50, 60, 13, 13}}) {
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.start), static_cast<LPARAM>(c.end));
    EXPECT_EQ(Selection(edit), std::make_pair(c.gotStart, c.gotEnd))
        << c.start << ".." << c.end;
  }
  // The packed result holds both ends too.
  SendMessage(edit, EM_SETSEL, 4, 10);
  const auto packed = static_cast<std::uintptr_t>(SendMessage(edit, EM_GETSEL, 0, 0));
  EXPECT_EQ(LOWORD(packed), 4);
  EXPECT_EQ(HIWORD(packed), 10);
  // EM_LINEINDEX and EM_LINEFROMCHAR with -1 use the caret's line.
  EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 10);
  EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 1);
  // EM_LINELENGTH with -1: the unselected characters of the selected lines
  // ("c" before the selection on line 1, "xyz" after it on line 3).
  SendMessage(edit, EM_SETSEL, 5, 10);
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), 1 + 3);
}

TEST_P(EditControlTest, ReplacingTheSelectionKeepsOffsetsExact) {
  HWND edit = MakeEdit(ES_MULTILINE, kFourLines);
  SendMessage(edit, EM_SETSEL, 2, 8);  // "\r\ncd\r\n"
  SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("-\r\n+"));
  EXPECT_EQ(Text(edit), "ab-\r\n+\r\nxyz");
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{6}, DWORD{6}));
  EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);

  char line[16] = {};
  const WORD room = 2;
  std::memcpy(line, &room, sizeof room);
  EXPECT_EQ(SendMessage(edit, EM_GETLINE, 2, reinterpret_cast<LPARAM>(line)), 2);
  EXPECT_EQ(std::string(line, 2), "xy");
}

TEST_P(EditControlTest, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  HWND edit = MakeEdit(ES_MULTILINE);
  SetWindowText(edit, all.c_str());
  EXPECT_EQ(Text(edit), all);
  EXPECT_EQ(GetWindowTextLength(edit), 255);
  // A lone CR and a lone LF are characters, not line ends.
  SetWindowText(edit, "a\rb\nc");
  EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_EQ(GetWindowTextLength(edit), 5);
  // A CR at the end joined by an inserted LF makes a line end.
  SetWindowText(edit, "x\r");
  SelectAtEnd(edit);
  SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("\ny"));
  EXPECT_EQ(Text(edit), "x\r\ny");
  EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 3);
}

TEST_P(EditControlTest, TheLimitStopsGrowthAndReportsMaxText) {
  HWND edit = MakeEdit(ES_MULTILINE);
  SendMessage(edit, EM_LIMITTEXT, 10, 0);
  SetWindowText(edit, "12345678");
  SelectAtEnd(edit);

  struct LimitCase {
    const char* insert;
    const char* expected;
    int maxTextNotices;
  };
  // What fits goes in; a CR LF pair is never split.
  for (const LimitCase& c : {LimitCase{"abcd", "12345678ab", 1}, LimitCase{"a\r\nb", "12345678a", 1},
                             LimitCase{"xy", "12345678xy", 0}}) {
    SetWindowText(edit, "12345678");
    SelectAtEnd(edit);
    RecordedCommands().clear();
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(c.insert));
    EXPECT_EQ(Text(edit), c.expected) << c.insert;
    EXPECT_EQ(CountCommands(edit, EN_MAXTEXT), c.maxTextNotices) << c.insert;
  }

  // Full: a typed character is refused; replacing a selection still works.
  SetWindowText(edit, "1234567890");
  SelectAtEnd(edit);
  RecordedCommands().clear();
  SendMessage(edit, WM_CHAR, 'z', 0);
  EXPECT_EQ(Text(edit), "1234567890");
  EXPECT_EQ(CountCommands(edit, EN_MAXTEXT), 1);
  SendMessage(edit, EM_SETSEL, 0, 2);
  SendMessage(edit, WM_CHAR, 'q', 0);
  EXPECT_EQ(Text(edit), "q34567890");
  // WM_SETTEXT is not limited.
  SetWindowText(edit, "0123456789abc");
  EXPECT_EQ(GetWindowTextLength(edit), 13);
}

TEST_P(EditControlTest, TypingInsertsCharactersAndNotifiesTheParent) {
  HWND multi = MakeEdit(ES_MULTILINE);
  SendMessage(multi, WM_CHAR, 'a', 0);
  SendMessage(multi, WM_CHAR, '\r', 0);
  SendMessage(multi, WM_CHAR, 0xE9, 0);  // e acute in Windows-1252
  SendMessage(multi, WM_CHAR, 0x08, 0);  // backspace is a key, not a character
  EXPECT_EQ(Text(multi), "a\r\n\xE9");
  EXPECT_EQ(CountCommands(multi, EN_CHANGE), 3);
  ASSERT_FALSE(RecordedCommands().empty());
  EXPECT_EQ(RecordedCommands().front().id, kEditId);
  EXPECT_EQ(RecordedCommands().front().parent, parent_);
  EXPECT_EQ(SendMessage(multi, EM_GETMODIFY, 0, 0), TRUE);
  SendMessage(multi, EM_SETMODIFY, FALSE, 0);
  EXPECT_EQ(SendMessage(multi, EM_GETMODIFY, 0, 0), FALSE);

  // A single-line control takes no line ends; upper-case style converts.
  HWND single = MakeEdit(ES_UPPERCASE);
  SendMessage(single, WM_CHAR, 'b', 0);
  SendMessage(single, WM_CHAR, '\r', 0);
  EXPECT_EQ(Text(single), "B");

  // Read-only: typing is refused, EM_REPLACESEL still works.
  SendMessage(multi, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(GetWindowLong(multi, GWL_STYLE) & ES_READONLY);
  SetWindowText(multi, "");
  SendMessage(multi, WM_CHAR, 'x', 0);
  SendMessage(multi, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("y"));
  EXPECT_EQ(Text(multi), "y");
}

TEST_P(EditControlTest, ClearAndUndo) {
  HWND edit = MakeEdit(ES_MULTILINE, "one\r\ntwo");
  SendMessage(edit, EM_SETSEL, 3, 5);
  SendMessage(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(edit), "onetwo");
  EXPECT_EQ(SendMessage(edit, EM_CANUNDO, 0, 0), TRUE);
  SendMessage(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(edit), "one\r\ntwo");
}

TEST_P(EditControlTest, PastedLineEndsBecomeCrLfAndRespectTheLimit) {
  HWND edit = MakeEdit(ES_MULTILINE);
  QGuiApplication::clipboard()->setText(QString::fromUtf8("a\nb\r\nc\xC3\xA9"));
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), "a\r\nb\r\nc\xE9");
  SendMessage(edit, EM_LIMITTEXT, 10, 0);
  RecordedCommands().clear();
  SendMessage(edit, WM_PASTE, 0, 0);
  // Eight bytes are in; of the ten allowed, "a" and a CR would fit, but a
  // line end is never split.
  EXPECT_EQ(Text(edit), "a\r\nb\r\nc\xE9" "a");
  EXPECT_EQ(CountCommands(edit, EN_MAXTEXT), 1);
}

TEST_P(EditControlTest, FocusNotifications) {
  HWND edit = MakeEdit(ES_MULTILINE);
  SetFocus(edit);
  SetFocus(parent_);
  EXPECT_EQ(CountCommands(edit, EN_SETFOCUS), 1);
  EXPECT_EQ(CountCommands(edit, EN_KILLFOCUS), 1);
}

INSTANTIATE_TEST_SUITE_P(Classes, EditControlTest, ::testing::Values("EDIT", kLogTextClass),
                         [](const auto& info) { return std::string(info.param[0] == 'E' ? "Edit" : "LogText"); });

}  // namespace
