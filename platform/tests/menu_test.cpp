// Menus: items and their states, the bar and popups on the screen, the
// messages an owner hears before a popup opens and when an item is chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <functional>
#include <string>
#include <vector>

#include "platform/tests/controls_test_env.h"
#include "platform/user/menu.h"
#include "platform/user/menu_qt.h"

namespace {

// One message the menu owner received, with its parameters, for the tests to inspect in order.
struct Heard {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
// Filled by OwnerProc; cleared in SetUp and before each step whose messages are counted.
std::vector<Heard> g_heard;
// When set, WM_INITMENUPOPUP for this menu appends an item, as the runtime
// rebuilds its Window menu on opening.
HMENU g_rebuild = 0;

// Records menu initialization and commands, then always hands the message to DefWindowProc.
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITMENU || msg == WM_INITMENUPOPUP || msg == WM_COMMAND)
    g_heard.push_back({msg, wParam, lParam});
  // The item is appended while the popup is being initialized, so it must already show on the
  // popup that opens.
  if (msg == WM_INITMENUPOPUP && static_cast<HMENU>(wParam) == g_rebuild)
    AppendMenu(g_rebuild, MF_STRING, 239, "&1 Print Log");
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// IDs used by the tests: Close is 163, Cut 180, Copy 181 (grayed from the start), Tile 230 and
// Cascade 231. The File popup's middle item is a separator with ID 0.
std::vector<MenuTemplateItem> FrameMenu() {
  return {
      MenuPopup("&File", {MenuString("&Close", 163), MenuSeparator(), MenuString("E&xit", 169)}),
      MenuPopup("&Edit", {MenuString("Cu&t\tShift+Del", 180),
                          MenuString("&Copy\tCtrl+Ins", 181, MF_GRAYED)}),
      MenuPopup("&Window", {MenuString("&Tile", 230), MenuString("&Cascade", 231)}),
  };
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureControlsPlatform();
    static bool registered = false;
    if (!registered) {
      registered = true;
      WNDCLASS wc;
      wc.lpfnWndProc = &OwnerProc;
      wc.lpszClassName = "MvnTestMenuOwner";
      RegisterClass(&wc);
    }
    owner_ = CreateWindow("MvnTestMenuOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0,
                          nullptr);
    // Each test gets a new menu, destroyed in TearDown after the owner window.
    menu_ = LoadMenuIndirect(FrameMenu());
    g_heard.clear();
    g_rebuild = 0;
  }
  void TearDown() override {
    DestroyWindow(owner_);
    DestroyMenu(menu_);
  }

  static std::string Text(HMENU menu, UINT item, UINT flags) {
    // The buffer is zeroed, so if no text is copied the result is an empty string.
    char buffer[64] = {};
    GetMenuString(menu, item, buffer, sizeof buffer, flags);
    return buffer;
  }

  // Dispatches everything queued, which is where posted WM_COMMAND and queued input reach the
  // owner.
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  HWND owner_ = 0;
  HMENU menu_ = 0;
};

TEST_F(MenuTest, TemplatesAndItemQueries) {
  EXPECT_EQ(GetMenuItemCount(menu_), 3);
  HMENU file = GetSubMenu(menu_, 0);
  ASSERT_NE(file, 0);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 163u);
  EXPECT_EQ(GetMenuItemID(file, 1), 0u);  // a separator
  // A popup item has no command ID and reports -1, as a missing command does for GetMenuState.
  EXPECT_EQ(GetMenuItemID(menu_, 0), static_cast<UINT>(-1));  // a popup
  EXPECT_EQ(Text(menu_, 1, MF_BYPOSITION), "&Edit");
  // By command, items are found inside the popups too.
  EXPECT_EQ(Text(menu_, 180, MF_BYCOMMAND), "Cu&t\tShift+Del");
  EXPECT_EQ(GetMenuState(menu_, 181, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(menu_, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(MenuTest, ChangingItems) {
  HMENU window = GetSubMenu(menu_, 2);
  struct Step {
    const char* what;
    std::function<BOOL()> run;
    BOOL ok;
    int count;
  };
  // Count trace for the Window popup, starting from 2: 3, then 4, then First at 0 (5), then Before
  // ahead of Cascade (6). Removing First leaves 5 and removing 239 leaves 4, so Tile, Before,
  // Cascade and the separator remain. The two failing calls leave the count unchanged.
  const Step steps[] = {
      {"append separator", [&] { return AppendMenu(window, MF_SEPARATOR, 0, nullptr); }, TRUE, 3},
      {"append item", [&] { return AppendMenu(window, MF_STRING, 239, "&1 Log"); }, TRUE, 4},
      {"insert by position",
       [&] { return InsertMenu(window, 0, MF_BYPOSITION | MF_STRING, 300, "First"); }, TRUE, 5},
      {"insert before command",
       [&] { return InsertMenu(window, 231, MF_BYCOMMAND, 301, "Before"); }, TRUE, 6},
      {"delete by position", [&] { return DeleteMenu(window, 0, MF_BYPOSITION); }, TRUE, 5},
      {"delete by command", [&] { return DeleteMenu(window, 239, MF_BYCOMMAND); }, TRUE, 4},
      {"delete missing", [&] { return DeleteMenu(window, 4242, MF_BYCOMMAND); }, FALSE, 4},
      {"append popup that is no menu",
       [&] { return AppendMenu(window, MF_POPUP, 4242, "x"); }, FALSE, 4},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.run(), s.ok) << s.what;
    EXPECT_EQ(GetMenuItemCount(window), s.count) << s.what;
  }
  EXPECT_EQ(GetMenuItemID(window, 1), 301u);
  EXPECT_EQ(GetMenuItemID(window, 2), 231u);

  // The item is found by its old ID 230 and gets both a new ID and new text.
  EXPECT_TRUE(ModifyMenu(window, 230, MF_BYCOMMAND | MF_STRING, 232, "Arrange &Icons"));
  EXPECT_EQ(Text(window, 232, MF_BYCOMMAND), "Arrange &Icons");

  // Enable and check report the previous state.
  EXPECT_EQ(EnableMenuItem(menu_, 181, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(menu_, 181, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(CheckMenuItem(menu_, 163, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(menu_, 163, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(menu_, 4242, MF_BYCOMMAND), static_cast<UINT>(-1));

  // RemoveMenu keeps the popup alive, DeleteMenu destroys it.
  HMENU edit = GetSubMenu(menu_, 1);
  EXPECT_TRUE(RemoveMenu(menu_, 1, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(edit));
  // The removed popup can be inserted again because it is still alive; deleting it afterwards
  // destroys it.
  EXPECT_TRUE(InsertMenu(menu_, 1, MF_BYPOSITION | MF_POPUP, edit, "&Edit"));
  EXPECT_TRUE(DeleteMenu(menu_, 1, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(edit));
}

TEST_F(MenuTest, OpeningAPopupLetsTheOwnerRebuildItFirst) {
  ASSERT_TRUE(SetMenu(owner_, menu_));
  EXPECT_EQ(GetMenu(owner_), menu_);
  QMenuBar* bar = QtMenuBarOf(owner_);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 3);
  EXPECT_EQ(bar->actions()[2]->text(), QStringLiteral("&Window"));

  HMENU window = GetSubMenu(menu_, 2);
  g_rebuild = window;
  QMenu* popup = QtMenuOf(window);
  ASSERT_NE(popup, nullptr);
  // Opening the popup sends WM_INITMENUPOPUP before returning, so the message is recorded at once.
  popup->popup(QPoint(10, 10));
  ASSERT_FALSE(g_heard.empty());
  EXPECT_EQ(g_heard[0].msg, static_cast<UINT>(WM_INITMENUPOPUP));
  EXPECT_EQ(static_cast<HMENU>(g_heard[0].wParam), window);
  // The low word of lParam is the popup's position in the bar, 2 for Window.
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(g_heard[0].lParam)), 2);
  // The item the owner added is on the popup that opened.
  ASSERT_EQ(popup->actions().size(), 3);
  EXPECT_EQ(popup->actions()[2]->text(), QStringLiteral("&1 Print Log"));

  // Choosing an item posts WM_COMMAND to the owner.
  g_heard.clear();
  // Triggering an action posts WM_COMMAND with the item's ID, so nothing is heard until Pump.
  popup->actions()[2]->trigger();
  EXPECT_TRUE(g_heard.empty());  // posted, not sent
  Pump();
  ASSERT_EQ(g_heard.size(), 1u);
  EXPECT_EQ(g_heard[0].msg, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(g_heard[0].wParam, 239u);
  popup->hide();
}

// F1 on the highlighted item closes the menu and chooses the item as a help
// request; on a grayed item it does nothing.
TEST_F(MenuTest, FOneOnAnItemChoosesItAsAHelpRequest) {
  ASSERT_TRUE(SetMenu(owner_, menu_));
  QMenu* popup = QtMenuOf(GetSubMenu(menu_, 1));
  ASSERT_NE(popup, nullptr);
  struct Case {
    int item;
    bool chosen;
  };
  // Item 0 is Cut (180), which is enabled; item 1 is Copy, grayed in the template.
  const Case cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    g_heard.clear();
    popup->popup(QPoint(0, 0));
    popup->setActiveAction(popup->actions()[c.item]);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(popup, &f1);
    Pump();
    std::vector<Heard> commands;
    // Opening the popup also records WM_INITMENUPOPUP, so only WM_COMMAND entries are counted.
    for (const Heard& heard : g_heard) {
      if (heard.msg == WM_COMMAND) commands.push_back(heard);
    }
    if (c.chosen) {
      ASSERT_EQ(commands.size(), 1u) << c.item;
      EXPECT_EQ(commands[0].wParam, 180u);
      EXPECT_EQ(commands[0].lParam, MENU_HELP_REQUEST);
      EXPECT_FALSE(popup->isVisible());
    } else {
      EXPECT_TRUE(commands.empty()) << c.item;
    }
    popup->hide();
  }
}

TEST_F(MenuTest, GrayedItemsAndKeyTextsOnThePopup) {
  SetMenu(owner_, menu_);
  HMENU edit = GetSubMenu(menu_, 1);
  QMenu* popup = QtMenuOf(edit);
  ASSERT_NE(popup, nullptr);
  popup->popup(QPoint(0, 0));
  ASSERT_EQ(popup->actions().size(), 2);
  EXPECT_TRUE(popup->actions()[0]->isEnabled());
  EXPECT_FALSE(popup->actions()[1]->isEnabled());
  EXPECT_EQ(popup->actions()[0]->text(), QStringLiteral("Cu&t\tShift+Del"));
  popup->hide();

  EnableMenuItem(menu_, 181, MF_BYCOMMAND | MF_ENABLED);
  // Position 2 of the bar is the Window popup; DrawMenuBar then brings the bar's actions up to
  // date.
  EnableMenuItem(menu_, 2, MF_BYPOSITION | MF_GRAYED);
  DrawMenuBar(owner_);
  popup->popup(QPoint(0, 0));
  EXPECT_TRUE(popup->actions()[1]->isEnabled());
  EXPECT_FALSE(QtMenuBarOf(owner_)->actions()[2]->isEnabled());
  popup->hide();
  // Detaching the menu removes the owner's menu bar widget as well.
  SetMenu(owner_, 0);
  EXPECT_EQ(GetMenu(owner_), 0);
  EXPECT_EQ(QtMenuBarOf(owner_), nullptr);
}

TEST_F(MenuTest, PressingTheBarSendsInitMenu) {
  SetMenu(owner_, menu_);
  QMenuBar* bar = QtMenuBarOf(owner_);
  ASSERT_NE(bar, nullptr);
  // The press is input: it reaches the bar through the queue.
  const QPointF at(bar->actionGeometry(bar->actions()[0]).center());
  QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &press);
  // The press goes through the queue, so nothing is heard before Pump; then WM_INITMENU arrives
  // first, with the bar's menu.
  EXPECT_TRUE(g_heard.empty());
  Pump();
  ASSERT_FALSE(g_heard.empty());
  EXPECT_EQ(g_heard[0].msg, static_cast<UINT>(WM_INITMENU));
  EXPECT_EQ(static_cast<HMENU>(g_heard[0].wParam), menu_);
  // The File popup is closed if the press opened it.
  if (QMenu* open = QtMenuOf(GetSubMenu(menu_, 0))) open->hide();
}

}  // namespace
