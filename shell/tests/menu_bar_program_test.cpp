// Program Menus in the frame's menu bar: shown where MenuControl puts them,
// the predefined menus hidden and shown again in their places, a closed
// Menu gone from the bar with its keys, RESET _Menu back to the first bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/executor_hooks.h"
#include "core/program_runner.h"
#include "core/source_table.h"
#include "library/register_library.h"
#include "platform/user/menu.h"
#include "runtime/run_control.h"
#include "shell/tests/runtime_fixture.h"
#include "tools/help/help_calls.h"
#include "tools/log/log_calls.h"
#include "tools/menu/menu_calls.h"
#include "tools/menu/menu_items.h"

namespace mvn {
namespace {

class MenuBarProgramTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    UseLanguage({RegisterLogCalls, RegisterMenuCalls, RegisterHelpCalls});
    ExecutorStatementHooks().reset_menus = ResetMenus;
  }
  void TearDown() override {
    ExecutorStatementHooks().reset_menus = nullptr;
    StartCommandHooks() = {};
    RuntimeTest::TearDown();
  }

  static std::vector<std::string> Bar() {
    std::vector<std::string> titles;
    const HMENU bar = GetMenu(FrameWindow());
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      char title[64] = {};
      GetMenuString(bar, static_cast<UINT>(i), title, sizeof title, MF_BYPOSITION);
      titles.push_back(title);
    }
    return titles;
  }
  static void Run(const std::string& text) { RunCommand(kSourceEvent, text, false); }
};

TEST_F(MenuBarProgramTest, MenusTakeTheirPlacesInTheBar) {
  ASSERT_EQ(StartWith("MenuNew(1; \"&Reports\")\r\nMenuSetCmd(5, \"Summary\", 3)\r\n"), StartResult::kStarted);
  const std::vector<std::string> first = Bar();
  ASSERT_EQ(first.size(), 3u) << "a new Menu waits unshown";

  Run("MenuControl(_Show; _FileMenu)");
  EXPECT_EQ(Bar(), (std::vector<std::string>{first[0], "&Reports", first[1], first[2]}));
  Run("MenuSelect(_EditMenu)\r\nMenuControl(_Hide)");
  EXPECT_EQ(Bar(), (std::vector<std::string>{first[0], "&Reports", first[2]}));
  Run("MenuControl(_Show)");
  EXPECT_EQ(Bar(), (std::vector<std::string>{first[0], "&Reports", first[1], first[2]}));
  Run("MenuSelect(1)\r\nMenuControl(_Show; 0)");
  EXPECT_EQ(Bar(), (std::vector<std::string>{"&Reports", first[0], first[1], first[2]}));

  // Closing the Menu takes it and its key away.
  ASSERT_TRUE(ItemOfCommand(kFirstKeyCommand).has_value());
  Run("MenuControl(_Close)");
  EXPECT_EQ(Bar(), first);
  EXPECT_FALSE(ItemOfCommand(kFirstKeyCommand).has_value());

  Run("MenuNew(2; \"Tools\")\r\nMenuControl(_Show)\r\nMenuSelect(_WindowMenu)\r\nMenuControl(_Hide)");
  EXPECT_EQ(Bar(), (std::vector<std::string>{first[0], first[1], "Tools"}));
  Run("RESET _Menu");
  EXPECT_EQ(Bar(), first);
  EXPECT_EQ(ErrorLogText(), "");
}

// F1 on an item of a program Menu is a help request for the help
// procedure, with the Menu's and the item's numbers; the Menu's own
// procedure hears nothing of it.
TEST_F(MenuBarProgramTest, HelpOnAMenuItemGoesToTheHelpProcedure) {
  ASSERT_EQ(StartWith("PROC OnHelp(v)\r\n"
                      "  PRINT \"help\"; v[1]; v[2]; v[3]; v[4]\r\n"
                      "END PROC\r\n"
                      "PROC OnMenu(v)\r\n"
                      "  PRINT \"menu\"; v[3]\r\n"
                      "END PROC\r\n"
                      "MenuNew(1; \"Reports\")\r\nMenuSetCmd(5, \"Summary\")\r\nMenuSetProc(OnMenu)\r\n"
                      "MenuControl(_Show)\r\n"),
            StartResult::kStarted);
  MenuCommandEvent(kFirstItemCommand, true);
  EXPECT_EQ(PrintLogText(), "") << "no help procedure, no call";
  Run("HelpSetProc(OnHelp)");
  MenuCommandEvent(kFirstItemCommand, true);
  MenuCommandEvent(kFirstItemCommand, false);
  EXPECT_EQ(PrintLogText(), "help     3.0000     1.0000     5.0000  2048.0000\r\nmenu     5.0000\r\n");
  EXPECT_EQ(ErrorLogText(), "");
}

}  // namespace
}  // namespace mvn
