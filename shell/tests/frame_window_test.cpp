/*
 * Drives the runtime's frame window through the RuntimeTest fixture and checks what users see and
 * what commands do. Each test starts a test application, then either adds shown Log windows to the
 * frame's client, rebuilds the Window menu with UpdateFrameMenu and reads the item texts back, or
 * sends commands and system messages to the frame and records what reaches the FrameCommandHooks
 * callbacks. Hooks set by a test are cleared before it ends, so later tests run without them.
 * Tests that start the runtime more than once destroy the frame, drain the message queue and reset
 * the event loop before the next start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/menu.h"
#include "platform/user/timer.h"
#include "shell/frame_menu.h"
#include "shell/tests/runtime_fixture.h"
#include "shell/window_menu.h"
#include "tools/framework/tool_record.h"

namespace mvn {
namespace {

using FrameWindowTest = RuntimeTest;

// Reads each item's label by position into a zeroed 300-byte buffer, so an item without text comes
// back as an empty string and a longer label is cut off.
std::vector<std::string> ItemTexts(HMENU menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[300] = {};
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    texts.emplace_back(text);
  }
  return texts;
}

// Creates Log window NUMBER with the given title in the frame's client and shows it with
// SW_SHOWNOACTIVATE, which leaves activation to the test's own WM_MDIACTIVATE calls.
HWND ShownLog(int number, const std::string& title) {
  HWND log = CreateLogWindow(FrameClient(), number, title, kDefaultLogStyle);
  ShowWindow(log, SW_SHOWNOACTIVATE);
  return log;
}

TEST_F(FrameWindowTest, WindowMenuListsNineWindowsAndMoreWindows) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x03)), StartResult::kStarted);
  // The titles are out of order and in mixed case. The expected list puts "log 1" before "Log 10",
  // so ordering ignores case, and "R&D" lands tenth, past the nine numbered places.
  const char* titles[] = {"Log 10", "log 1", "R&D", "Log 3", "Log 4",
                          "Log 5",  "Log 6", "Log 7", "Log 8", "Log 9"};
  HWND rd = 0;
  int number = 1;
  for (const char* title : titles) {
    HWND log = ShownLog(number++, title);
    if (std::string(title) == "R&D") rd = log;
  }
  // Activating the tenth window means that none of the nine listed items carries the active mark.
  SendMessage(FrameClient(), WM_MDIACTIVATE, rd, 0);
  HMENU bar = GetMenu(FrameWindow());
  UpdateFrameMenu(bar, GetSubMenu(bar, kWindowMenu), FrameClient());
  std::vector<std::string> items = ItemTexts(GetSubMenu(bar, kWindowMenu));
  // Fixed items, one item before the list (skipped below), nine numbered windows and the More
  // Windows item: kFixedWindowItems + 11.
  ASSERT_EQ(items.size(), static_cast<std::size_t>(kFixedWindowItems) + 1 + 9 + 1);
  const std::vector<std::string> listed(items.begin() + kFixedWindowItems + 1, items.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"&1 log 1", "&2 Log 10", "&3 Log 3", "&4 Log 4",
                                              "&5 Log 5", "&6 Log 6", "&7 Log 7", "&8 Log 8",
                                              "&9 Log 9", "&More Windows..."}));
  // "R&D" sorts last and only the dialog lists it; its title keeps one "&".
  std::vector<ListedWindow> all = CollectToolWindows(FrameClient());
  // CollectToolWindows returns all ten windows in the menu's order, with raw titles whose
  // ampersands are not doubled.
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(all.back().title, "R&D");

  // Rebuilding replaces the list instead of adding to it.
  UpdateFrameMenu(bar, GetSubMenu(bar, kWindowMenu), FrameClient());
  EXPECT_EQ(ItemTexts(GetSubMenu(bar, kWindowMenu)).size(), items.size());

  // The numbered command activates the window of that position.
  SendMessage(FrameWindow(), WM_COMMAND, kCmdFirstWindow + 2, 0);
  EXPECT_EQ(ActiveTool(), all[2].hwnd);
}

// The "Select Window" dialog answered with position 10 (a headless dialog
// ends with the scripted answer) activates the tenth window of the list.
TEST_F(FrameWindowTest, MoreWindowsDialogActivatesTheChosenWindow) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x03)), StartResult::kStarted);
  // Ten windows make the list overflow, so only the dialog reaches the tenth.
  for (int number = 1; number <= 10; ++number) ShownLog(number, "Log " + std::to_string(number));
  std::vector<ListedWindow> all = CollectToolWindows(FrameClient());
  ASSERT_EQ(all.size(), 10u);
  // Cleared first so that the single box counted below is the dialog this command opens.
  ClearShownBoxes();
  SetScriptedAnswers({10});
  SendMessage(FrameWindow(), WM_COMMAND, kCmdMoreWindows, 0);
  ASSERT_EQ(ShownBoxes().size(), 1u);
  EXPECT_EQ(ShownBoxes()[0].caption, "Select Window");
  EXPECT_EQ(ActiveTool(), all[9].hwnd);
}

TEST_F(FrameWindowTest, AmpersandsAreDoubledAndTheActiveWindowIsMarked) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x03)), StartResult::kStarted);
  // The windows are created in reverse of sort order. "A&B" sorts before "Sales & Costs", so the
  // active second window is item 1 and is marked " <--". Each "&" is written "&&", so the menu
  // shows it rather than taking it as an access key.
  ShownLog(1, "Sales & Costs");
  HWND second = ShownLog(2, "A&B");
  SendMessage(FrameClient(), WM_MDIACTIVATE, second, 0);
  HMENU bar = GetMenu(FrameWindow());
  UpdateFrameMenu(bar, GetSubMenu(bar, kWindowMenu), FrameClient());
  std::vector<std::string> items = ItemTexts(GetSubMenu(bar, kWindowMenu));
  // Fixed items, the item before the list and the two windows; with only two windows no More
  // Windows item is added.
  ASSERT_EQ(items.size(), static_cast<std::size_t>(kFixedWindowItems) + 3);
  EXPECT_EQ(items[kFixedWindowItems + 1], "&1 A&&B <--");
  EXPECT_EQ(items[kFixedWindowItems + 2], "&2 Sales && Costs");
}

TEST_F(FrameWindowTest, FileMenuFollowsTheRunState) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x03)), StartResult::kStarted);
  HMENU bar = GetMenu(FrameWindow());
  UINT exit_during_run = 0;
  // The run calls this program, so the menu is rebuilt and the Exit state is read while the run is
  // in progress.
  runner.program = [&] {
    UpdateFrameMenu(bar, GetSubMenu(bar, kWindowMenu), FrameClient());
    exit_during_run = GetMenuState(bar, kCmdExit, MF_BYCOMMAND);
    return true;
  };
  std::vector<bool> program_menus;
  // Records each call, so the order of calls across the run can be checked.
  FrameCommandHooks().enable_program_menus = [&](bool enabled) { program_menus.push_back(enabled); };
  RunCommand(kSourceEvent, "Proc", false);
  EXPECT_NE(exit_during_run & MF_GRAYED, 0u);
  // Grayed when the menu opens during the run, enabled when the run ends.
  EXPECT_EQ(program_menus, (std::vector<bool>{false, true}));
  FrameCommandHooks().enable_program_menus = nullptr;
  UpdateFrameMenu(bar, GetSubMenu(bar, kWindowMenu), FrameClient());
  // With no run, Exit is enabled again while Save As stays grayed.
  EXPECT_EQ(GetMenuState(bar, kCmdExit, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(GetMenuState(bar, kCmdSaveAs, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// Copy Window copies what the screen shows, so it is offered only while the
// active tool is seen as one whole rectangle; being cut by the workspace's
// edge keeps it a rectangle.
TEST_F(FrameWindowTest, CopyWindowNeedsTheActiveToolUncovered) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x03)), StartResult::kStarted);
  HMENU bar = GetMenu(FrameWindow());
  HWND a = ShownLog(1, "A");
  HWND b = ShownLog(2, "B");
  // A spans 0..100 and B spans 50..150 in both directions, so they overlap in the square 50..100.
  MoveWindow(a, 0, 0, 100, 100, TRUE);
  MoveWindow(b, 50, 50, 100, 100, TRUE);
  SendMessage(FrameClient(), WM_MDIACTIVATE, a, 0);
  auto copy_enabled = [&] {
    UpdateFrameMenu(bar, GetSubMenu(bar, kWindowMenu), FrameClient());
    return (GetMenuState(bar, kCmdCopyWindow, MF_BYCOMMAND) & MF_GRAYED) == 0;
  };
  EXPECT_TRUE(copy_enabled()) << "the active tool is on top";
  // Raises B above A without activating it. The assertion confirms that A stays the active tool,
  // so the grayed state comes from B covering A.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_EQ(ActiveTool(), a);
  EXPECT_FALSE(copy_enabled()) << "B covers a corner of A";
  MoveWindow(b, 200, 200, 100, 100, TRUE);
  // B is moved clear of A, and A is pushed 30 pixels past the client's top-left corner. The part
  // still seen is one rectangle, so Copy Window comes back.
  MoveWindow(a, -30, -30, 100, 100, TRUE);
  EXPECT_TRUE(copy_enabled()) << "A reaches past the workspace's edge";
}

TEST_F(FrameWindowTest, ProfileChangesOfThePrinterSectionDropThePrinterCache) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x03)), StartResult::kStarted);
  int dropped = 0;
  FrameCommandHooks().printer_profile_changed = [&] { ++dropped; };
  struct Case {
    const char* section;
    int drops;
  };
  // A null section stands for all sections, and "windows" matches in any case. "devices" and the
  // prefix "win" do not drop the cache.
  const Case cases[] = {{nullptr, 1}, {"windows", 1}, {"Windows", 1}, {"devices", 0}, {"win", 0}};
  for (const Case& c : cases) {
    dropped = 0;
    // The section name goes by pointer in lParam, as WM_WININICHANGE carries it.
    SendMessage(FrameWindow(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(c.section));
    EXPECT_EQ(dropped, c.drops) << (c.section != nullptr ? c.section : "all sections");
  }
  FrameCommandHooks().printer_profile_changed = nullptr;
}

// Commands of program Menus go to the Menu tool, with the help flag when the
// item was chosen with F1; frame commands chosen with F1 are still carried out.
TEST_F(FrameWindowTest, ProgramMenuCommandsCarryTheHelpFlag) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x03)), StartResult::kStarted);
  std::vector<std::pair<UINT, bool>> handed;
  FrameCommandHooks().menu_command = [&](UINT command, bool help) { handed.emplace_back(command, help); };
  // MENU_HELP_REQUEST in lParam marks a command chosen with F1. Both command numbers here reach
  // the menu_command hook, the first once with the flag and once without it.
  SendMessage(FrameWindow(), WM_COMMAND, 2005, MENU_HELP_REQUEST);
  SendMessage(FrameWindow(), WM_COMMAND, 2005, 0);
  SendMessage(FrameWindow(), WM_COMMAND, 403, 0);
  const std::vector<std::pair<UINT, bool>> expected = {{2005, true}, {2005, false}, {403, false}};
  EXPECT_EQ(handed, expected);
  FrameCommandHooks().menu_command = nullptr;
  // With the hook cleared, Exit with the help flag still runs and leaves no frame window.
  SendMessage(FrameWindow(), WM_COMMAND, kCmdExit, MENU_HELP_REQUEST);
  EXPECT_EQ(FrameWindow(), 0) << "Exit chosen with F1 closes the runtime";
}

// The abort question during a run: Yes stops the program without a location
// line and closes the runtime once the run has unwound; No lets it go on.
TEST_F(FrameWindowTest, CtrlCDuringARun) {
  struct Case {
    int answer;
    bool aborted;
  };
  const Case cases[] = {{IDYES, true}, {IDNO, false}};
  for (const Case& c : cases) {
    bool stopped = true;
    ErrorState state_seen = ErrorState::kClear;
    bool break_seen = false;
    bool exit_seen = false;
    // Start runs the program once. This empty program lets that start run finish before the abort
    // program below is put in place for RunCommand.
    runner.program = [] { return true; };
    ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x03)), StartResult::kStarted);
    runner.program = [&] {
      // Posted, not sent, so the abort command waits in the queue until Yield reads it during the
      // run.
      PostMessage(FrameWindow(), WM_COMMAND, kCmdAbort, 0);
      AdvanceTickCountForTesting(100);
      stopped = Yield();
      state_seen = CurrentErrorState();
      break_seen = BreakFlag();
      exit_seen = ExitAfterRunFlag();
      // Only a stopped run reports through ReportStopped; a run that goes on returns true, as the
      // empty program does.
      if (stopped) return ReportStopped() != 0;
      return true;
    };
    HWND frame = FrameWindow();
    ClearShownBoxes();
    SetScriptedAnswers({c.answer});
    RunCommand(kSourceEvent, "Proc", false);
    ASSERT_FALSE(ShownBoxes().empty());
    EXPECT_EQ(ShownBoxes()[0].text, "Abort Test App?");
    // MB_DEFMASK keeps only the default-button bits, and MB_DEFBUTTON2 makes the second button the
    // default.
    EXPECT_EQ(ShownBoxes()[0].style & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
    EXPECT_EQ(stopped, c.aborted);
    EXPECT_EQ(break_seen, c.aborted);
    EXPECT_EQ(exit_seen, c.aborted);
    EXPECT_EQ(state_seen, c.aborted ? ErrorState::kAborted : ErrorState::kClear);
    // After Yes the frame is gone once RunCommand returns, that is, after the run has unwound;
    // after No it stays.
    EXPECT_EQ(IsWindow(frame) == 0, c.aborted) << "the runtime closes only after Yes";
    if (!c.aborted) {
      EXPECT_EQ(ErrorLogText(), "");
    }
    // Tears down the runtime, drains every queued message, resets the loop and run control, then
    // hands the runner back so the next case's Start begins from a clean state.
    DestroyFrame();
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    ResetEventLoop();
    ResetRunControl();
    SetProgramRunner(&runner);
  }
}

TEST_F(FrameWindowTest, CtrlCWithoutARunClosesTheRuntimeOnYes) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x03)), StartResult::kStarted);
  HWND frame = FrameWindow();
  SetScriptedAnswers({IDNO});
  // No keeps the frame. The following Yes destroys it and clears FrameWindow, and the quit message
  // arrives once messages are pumped.
  SendMessage(frame, WM_COMMAND, kCmdAbort, 0);
  EXPECT_TRUE(IsWindow(frame));
  SetScriptedAnswers({IDYES});
  SendMessage(frame, WM_COMMAND, kCmdAbort, 0);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(FrameWindow(), 0);
  PumpMessages(false);
  EXPECT_TRUE(QuitReceived());
}

// Option bit 0 installs the dialog filter: Ctrl+C inside a dialog asks the
// abort question; without the bit the key is left to the dialog.
TEST_F(FrameWindowTest, DialogFilterFollowsOptionBitZero) {
  struct Case {
    std::uint8_t options;
    bool filtered;
  };
  // 0x03 has bit 0 set and 0x02 does not; both keep bit 1.
  const Case cases[] = {{0x03, true}, {0x02, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(Start(TestApplication({"main.mvn"}, c.options)), StartResult::kStarted);
    ClearShownBoxes();
    // No is the answer, so the filtered case shows the question but leaves the frame open for the
    // check below.
    SetScriptedAnswers({IDNO});
    MSG ctrl_c;
    ctrl_c.hwnd = FrameWindow();
    ctrl_c.message = WM_CHAR;
    // Character code 3 is what Ctrl+C produces as WM_CHAR.
    ctrl_c.wParam = 3;
    // CallMsgFilter returns nonzero when an installed filter handled the message, so it is nonzero
    // only with the filter in place.
    EXPECT_EQ(CallMsgFilter(&ctrl_c, MSGF_DIALOGBOX) != 0, c.filtered) << int{c.options};
    EXPECT_EQ(ShownBoxes().size(), c.filtered ? 1u : 0u) << int{c.options};
    EXPECT_TRUE(IsWindow(FrameWindow()));
    DestroyFrame();
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    // Removes the filter so that the next case starts without one.
    InstallDialogFilter(false);
    ResetEventLoop();
  }
}

TEST_F(FrameWindowTest, EndingTheSessionIsRefusedWhileAProgramRuns) {
  bool answer = true;
  // Set before Start, so the start run itself asks QueryEndSession while the program is running.
  runner.program = [&] {
    answer = QueryEndSession();
    return true;
  };
  // Options 0x00 keep the frame hidden, so the visibility check below shows that the refusal
  // brings the frame up.
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x00)), StartResult::kStarted);
  EXPECT_FALSE(answer);
  ASSERT_EQ(ShownBoxes().size(), 1u);
  EXPECT_EQ(ShownBoxes()[0].text, "Unable to leave Windows.  Test App is running a program.");
  EXPECT_TRUE(IsWindowVisible(FrameWindow()));  // a hidden frame is shown
  // Once the start run has ended, the same question is answered yes.
  EXPECT_TRUE(QueryEndSession());               // no run: the tools agree
}

}  // namespace
}  // namespace mvn
