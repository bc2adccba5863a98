// Log windows: appending with CR LF counted as two, clearing, a full Log,
// the end brought into view, the predefined Logs' close and placement, and
// bringing a Log forward in the workspace.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/application.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/mdi.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/report_host.h"
#include "runtime/run_control.h"
#include "tools/framework/tool_commands.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "tools/log/log_search.h"
#include "tools/log/log_window.h"
#include "tools/log/tests/log_fixture.h"

namespace mvn {
namespace {

TEST_F(LogWindowTest, LogsAreHiddenToolsWithTheirRecord) {
  EXPECT_FALSE(Shown(print_));
  EXPECT_TRUE(IsLogWindow(print_));
  EXPECT_EQ(LogNumber(print_), -1);
  EXPECT_EQ(LogNumber(error_), -2);
  EXPECT_EQ(FindLog(client_, -2), error_);
  EXPECT_EQ(FindLog(client_, 5), 0);
  EXPECT_EQ(GetWindowWord(print_, kToolKind), kKindLog);
  EXPECT_EQ(GetWindowWord(print_, kToolFlags), 29 | kToolVScroll | kToolHScroll);
  EXPECT_EQ(GetWindowWord(print_, kToolKindWord1), kDefaultLogTabWidth);
  char title[32] = {};
  GetWindowText(error_, title, sizeof title);
  EXPECT_STREQ(title, "Error Log");
  EXPECT_FALSE(IsLogWindow(client_));
}

TEST_F(LogWindowTest, AppendingCountsLineEndsAsTwoAndKeepsTheEndInView) {
  struct Case {
    const char* text;
    std::size_t growth;
  };
  std::string expected;
  for (const Case& c : {Case{"ab\r\n", 4}, Case{"", 0}, Case{"\xE9t\xE9\r\n", 5},
                        Case{"no line end", 11}}) {
    EXPECT_EQ(AppendLogText(print_, c.text), c.growth) << c.text;
    expected += c.text;
  }
  EXPECT_EQ(LogText(print_), expected);
  EXPECT_EQ(LogTextLength(print_), expected.size());
  // The caret is at the end, where the next text goes.
  DWORD start = 0, end = 0;
  SendMessage(LogTextArea(print_), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
              reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, expected.size());
  EXPECT_EQ(end, expected.size());
  // Even when the user put the caret elsewhere.
  SendMessage(LogTextArea(print_), EM_SETSEL, 0, 1);
  AppendLogText(print_, "!");
  EXPECT_EQ(LogText(print_), expected + "!");

  ClearLogText(print_);
  EXPECT_EQ(LogTextLength(print_), 0u);
  EXPECT_EQ(LogText(print_), "");
}

TEST_F(LogWindowTest, AFullLogGrowsOnlyByWhatFits) {
  SendMessage(LogTextArea(error_), EM_LIMITTEXT, 10, 0);
  EXPECT_EQ(AppendLogText(error_, "12345678"), 8u);
  EXPECT_EQ(AppendLogText(error_, "\r\nxyz"), 2u);  // the line end fits, no more
  EXPECT_EQ(AppendLogText(error_, "more"), 0u);
  EXPECT_EQ(LogText(error_), "12345678\r\n");
  ClearLogText(error_);
  EXPECT_EQ(AppendLogText(error_, "abc"), 3u);
}

// A full text area tells the user, unless a program runs: PRINT then
// reports the full Log itself.
TEST_F(LogWindowTest, AFullTextAreaIsShownOnlyOutsideARun) {
  MemoryReportHost host;
  SetReportHost(&host);
  SendMessage(LogTextArea(error_), EM_LIMITTEXT, 4, 0);
  ASSERT_TRUE(EnterRun());
  EXPECT_EQ(AppendLogText(error_, "123456"), 4u);
  LeaveRun();
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(AppendLogText(error_, "7"), 0u);
  SetReportHost(nullptr);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Unable to complete the operation - the window is full.");
}

TEST_F(LogWindowTest, ClosingAPredefinedLogHidesAndEmptiesIt) {
  AppendLogText(print_, "text\r\n");
  BringLogForward(print_);
  EXPECT_TRUE(Shown(print_));
  SendMessage(print_, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(print_));
  EXPECT_FALSE(Shown(print_));
  EXPECT_EQ(LogTextLength(print_), 0u);

  HWND program = CreateLogWindow(client_, 3, "Log 3", kDefaultLogStyle);
  ASSERT_NE(program, 0);
  SendMessage(program, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(program));
}

TEST_F(LogWindowTest, BringingForwardPlacesRestoresAndActivates) {
  RECT area;
  GetClientRect(client_, &area);
  BringLogForward(error_);
  EXPECT_EQ(Active(), error_);
  EXPECT_TRUE(IsWindowEnabled(LogTextArea(error_)));
  RECT r;
  GetWindowRect(error_, &r);
  POINT o{0, 0};
  ClientToScreen(client_, &o);
  // The Error Log spans the top third of the workspace.
  EXPECT_EQ(r.left - o.x, 0);
  EXPECT_EQ(r.top - o.y, 0);
  EXPECT_EQ(r.right - r.left, area.right);
  EXPECT_EQ(r.bottom - r.top, area.bottom / 3);

  BringLogForward(print_);
  EXPECT_EQ(Active(), print_);
  EXPECT_FALSE(IsWindowEnabled(LogTextArea(error_)));  // inactive Logs take no input
  GetWindowRect(print_, &r);
  EXPECT_EQ(r.bottom - o.y, area.bottom);  // the Print Log sits at the bottom

  ShowWindow(error_, SW_MINIMIZE);
  AppendLogText(error_, "line\r\n");
  BringLogForward(error_);
  EXPECT_FALSE(IsIconic(error_));
  EXPECT_EQ(Active(), error_);
  DWORD start = 0;
  SendMessage(LogTextArea(error_), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  EXPECT_EQ(start, 6u);
}

// Activation recomputes the frame: the maximize and minimize buttons show
// on the active (and topmost) Log only. Tools may be tracked beyond the
// screen's size.
TEST_F(LogWindowTest, ActivationRestylesAndToolsTrackBeyondTheScreen) {
  SetToolWorkspace(client_);
  constexpr DWORD kButtons = WS_MAXIMIZEBOX | WS_MINIMIZEBOX;
  auto buttons = [](HWND log) { return static_cast<DWORD>(GetWindowLong(log, GWL_STYLE)) & kButtons; };
  BringLogForward(print_);
  BringLogForward(error_);
  EXPECT_EQ(buttons(error_), kButtons);
  EXPECT_EQ(buttons(print_), 0u);
  EXPECT_NE(GetWindowLong(print_, GWL_STYLE) & WS_CAPTION, 0);  // the rest of the frame stays
  BringLogForward(print_);
  EXPECT_EQ(buttons(print_), kButtons);
  EXPECT_EQ(buttons(error_), 0u);

  // A Log without _Size or _Minimize gets no buttons even while active.
  HWND plain = CreateLogWindow(client_, 4, "Log 4", kToolTitle | kToolClose);
  BringLogForward(plain);
  EXPECT_EQ(buttons(plain), 0u);

  const MINMAXINFO limits = QueryMinMaxInfo(print_);
  EXPECT_EQ(limits.ptMaxTrackSize.x, kMaxToolTrackSize);
  EXPECT_EQ(limits.ptMaxTrackSize.y, kMaxToolTrackSize);
  SetToolWorkspace(0);
}

// The Edit menu: the Log enables what it can do now.
TEST_F(LogWindowTest, EditCommandsAreOfferedByWhatTheLogHolds) {
  const HMENU menu = CreatePopupMenu();
  for (UINT command : {kCmdUndo, kCmdCut, kCmdCopy, kCmdPaste, kCmdClearSelection, kCmdClearAll, kCmdWhere,
                       kCmdFindAgain}) {
    AppendMenu(menu, MF_STRING, command, "item");
  }
  auto enabled = [menu](UINT command) { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) == 0; };
  SharedFindSettings() = {};
  SendMessage(print_, WM_INITMENU, menu, 0);
  EXPECT_FALSE(enabled(kCmdClearAll));  // nothing to clear
  EXPECT_TRUE(enabled(kCmdWhere));
  EXPECT_FALSE(enabled(kCmdFindAgain));  // no find text yet
  SharedFindSettings().find = "b";
  SendMessage(print_, WM_INITMENU, menu, 0);
  EXPECT_TRUE(enabled(kCmdFindAgain));
  SharedFindSettings() = {};

  AppendLogText(print_, "ab\r\ncd");
  SendMessage(LogTextArea(print_), EM_SETSEL, 1, 1);
  SendMessage(print_, WM_INITMENU, menu, 0);
  EXPECT_TRUE(enabled(kCmdClearAll));
  EXPECT_FALSE(enabled(kCmdCut));
  EXPECT_FALSE(enabled(kCmdCopy));
  EXPECT_FALSE(enabled(kCmdClearSelection));
  SendMessage(LogTextArea(print_), EM_SETSEL, 0, 2);
  SendMessage(print_, WM_INITMENU, menu, 0);
  EXPECT_TRUE(enabled(kCmdCut));
  EXPECT_TRUE(enabled(kCmdClearSelection));

  // While a program runs the editing commands are refused; Clear All is not.
  ASSERT_TRUE(EnterRun());
  SendMessage(print_, WM_INITMENU, menu, 0);
  EXPECT_FALSE(enabled(kCmdCut));
  EXPECT_TRUE(enabled(kCmdClearAll));
  SendMessage(print_, WM_COMMAND, kCmdClearSelection, 0);
  EXPECT_EQ(LogText(print_), "ab\r\ncd");
  SendMessage(print_, WM_COMMAND, kCmdClearAll, 0);
  EXPECT_EQ(LogText(print_), "");
  LeaveRun();
  DestroyMenu(menu);
}

// Clear Selection without a selection deletes the character after the
// caret, a CR LF pair as one.
TEST_F(LogWindowTest, ClearSelectionTakesALineEndAsOneCharacter) {
  AppendLogText(print_, "ab\r\ncd");
  const HWND area = LogTextArea(print_);
  SendMessage(area, EM_SETSEL, 2, 2);
  SendMessage(print_, WM_COMMAND, kCmdClearSelection, 0);
  EXPECT_EQ(LogText(print_), "abcd");
  SendMessage(area, EM_SETSEL, 1, 3);
  SendMessage(print_, WM_COMMAND, kCmdClearSelection, 0);
  EXPECT_EQ(LogText(print_), "ad");
  SendMessage(area, EM_SETSEL, 2, 2);
  SendMessage(print_, WM_COMMAND, kCmdClearSelection, 0);  // at the end: nothing
  EXPECT_EQ(LogText(print_), "ad");
}

// Where: the caret goes to the start of the line typed, at most the last;
// the dialog starts with the caret's line.
const char* g_where_answer = nullptr;
std::string g_where_offered;

TEST_F(LogWindowTest, WhereMovesTheCaretToTheStartOfALine) {
  SetToolWorkspace(client_);
  AppendLogText(print_, "one\r\ntwo\r\nthree");
  const HWND area = LogTextArea(print_);
  SetHeadless(false);
  SetMessageFilter([](int code, MSG&) {
    const HWND edit = GetFocus();
    if (code != MSGF_DIALOGBOX || g_where_answer == nullptr || !edit) return false;
    char offered[16] = {};
    GetWindowText(edit, offered, sizeof offered);
    g_where_offered = offered;
    SetWindowText(edit, g_where_answer);
    g_where_answer = nullptr;
    PostMessage(GetParent(edit), WM_COMMAND, IDOK, 0);
    return false;
  });
  const struct {
    const char* typed;
    DWORD caret_before;
    const char* offered;
    DWORD caret_after;
  } cases[] = {{"2", 0, "1", 5}, {"99", 5, "2", 10}, {"0", 12, "3", 12}, {"x", 12, "3", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SendMessage(area, EM_SETSEL, c.caret_before, c.caret_before);
    g_where_answer = c.typed;
    SendMessage(print_, WM_COMMAND, kCmdWhere, 0);
    EXPECT_EQ(g_where_offered, c.offered);
    DWORD start = 0, end = 0;
    SendMessage(area, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, c.caret_after);
    EXPECT_EQ(end, c.caret_after);
  }
  SetMessageFilter(nullptr);
  SetHeadless(true);
  SetToolWorkspace(0);
}

}  // namespace
}  // namespace mvn
