// Creation and destruction order, relations, words and stale handles.
#include <QWidget>

#include "platform/tests/window_test_support.h"
#include "platform/user/window_qt.h"

namespace {

using Seq = std::vector<std::pair<HWND, UINT>>;

TEST_F(WindowTest, CreationSendsNcCreateCreateSizeMoveInOrder) {
  HWND top = Top("t", WS_OVERLAPPEDWINDOW, 10, 20, 200, 100);
  ASSERT_NE(top, 0);
  // Logged keeps the order of arrival, so the comparison checks both which of the four messages
  // were sent and their order.
  EXPECT_EQ(Logged({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}),
            (Seq{{top, WM_NCCREATE}, {top, WM_CREATE}, {top, WM_SIZE}, {top, WM_MOVE}}));
  // Indexing the full log at 2 relies on nothing else having been logged before WM_SIZE, not even
  // a message outside the four filtered here.
  const LoggedMessage& size = MessageLog()[2];
  EXPECT_EQ(size.wParam, SIZE_RESTORED);
  // The client width is in the low word of lParam and the height in the high word. The test
  // expects the given 200 x 100.
  EXPECT_EQ(LOWORD(size.lParam), 200);
  EXPECT_EQ(HIWORD(size.lParam), 100);
  char title[16];
  // The count returned leaves out the terminating zero: one character for "t".
  EXPECT_EQ(GetWindowText(top, title, sizeof title), 1);
  EXPECT_STREQ(title, "t");
}

TEST_F(WindowTest, ChildSizeIsClientAreaInsideItsBorder) {
  HWND top = Top();
  MessageLog().clear();
  HWND child = Child(top, 7, WS_BORDER, 5, 6, 50, 40);
  RECT client;
  ASSERT_TRUE(GetClientRect(child, &client));
  // WS_BORDER takes one pixel on each side, so 50 x 40 gives a 48 x 38 client area.
  EXPECT_EQ(client.right, 48);
  EXPECT_EQ(client.bottom, 38);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetDlgItem(top, 7), child);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_TRUE(IsChild(top, child));
  POINT p{0, 0};
  ClientToScreen(child, &p);
  POINT q{0, 0};
  ClientToScreen(top, &q);
  // The child's client origin is the parent's client origin, plus the position (5, 6), plus the
  // 1-pixel border.
  EXPECT_EQ(p.x, q.x + 5 + 1);
  EXPECT_EQ(p.y, q.y + 6 + 1);
  // WM_MOVE carries the client origin in the parent's client coordinates.
  for (const LoggedMessage& m : MessageLog()) {
    if (m.hwnd == child && m.message == WM_MOVE) {
      // That is the given (5, 6) plus the border: (6, 7).
      EXPECT_EQ(GET_X_LPARAM(m.lParam), 6);
      EXPECT_EQ(GET_Y_LPARAM(m.lParam), 7);
    }
  }
}

// Logs each message, like RecordingProc, but returns -1 from WM_CREATE, which makes CreateWindow
// fail.
LRESULT RefusingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MessageLog().push_back({hwnd, msg, wParam, lParam});
  if (msg == WM_CREATE) return -1;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(WindowTest, CreateReturningMinusOneDestroysTheWindow) {
  WNDCLASS wc;
  wc.lpfnWndProc = RefusingProc;
  wc.lpszClassName = "TestRefusing";
  RegisterClass(&wc);
  HWND h = CreateWindow("TestRefusing", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_EQ(h, 0);
  ASSERT_FALSE(MessageLog().empty());
  // CreateWindow returns 0, so the handle the window had during creation is known only from the
  // first logged message.
  HWND tried = MessageLog().front().hwnd;
  EXPECT_FALSE(IsWindow(tried));
  // A refused creation still sends WM_DESTROY and then WM_NCDESTROY before the handle stops being
  // a window.
  EXPECT_EQ(Logged({WM_DESTROY, WM_NCDESTROY}), (Seq{{tried, WM_DESTROY}, {tried, WM_NCDESTROY}}));
  // The test expects the unregistration to succeed, since no window of the class is left.
  EXPECT_TRUE(UnregisterClass("TestRefusing", 0));
}

TEST_F(WindowTest, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  HWND top = Top();
  HWND a = Child(top, 1, 0, 0, 0, 10, 10);
  HWND a1 = Child(a, 11, 0, 0, 0, 5, 5);
  HWND b = Child(top, 2, 0, 20, 0, 10, 10);
  MessageLog().clear();
  ASSERT_TRUE(DestroyWindow(top));
  // WM_DESTROY goes parent first, each child with its own children before the next sibling: top,
  // a, a1, b. WM_NCDESTROY comes in exactly the reverse order.
  EXPECT_EQ(Logged({WM_DESTROY, WM_NCDESTROY}),
            (Seq{{top, WM_DESTROY}, {a, WM_DESTROY}, {a1, WM_DESTROY}, {b, WM_DESTROY},
                 {b, WM_NCDESTROY}, {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
  for (HWND h : {top, a, a1, b}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, DestroyingAnOwnerDestroysOwnedWindowsFirst) {
  HWND owner = Top("owner");
  // With WS_POPUP and no WS_CHILD, the window passed as parent becomes the owner, and GW_OWNER
  // returns it.
  HWND owned = CreateWindow(kClass, "owned", WS_POPUP, 0, 0, 10, 10, owner, 0, 0, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  MessageLog().clear();
  DestroyWindow(owner);
  // The owned window gets WM_DESTROY before its owner.
  EXPECT_EQ(Logged({WM_DESTROY}), (Seq{{owned, WM_DESTROY}, {owner, WM_DESTROY}}));
}

TEST_F(WindowTest, StaleHandlesFindNothing) {
  HWND h = Top();
  SetWindowWord(h, 0, 0x1234);
  DestroyWindow(h);
  EXPECT_FALSE(IsWindow(h));
  // Each call on the stale handle returns its failure value, 0 or FALSE, and the word stored
  // before destruction is not readable.
  EXPECT_EQ(GetWindowWord(h, 0), 0);
  EXPECT_EQ(SendMessage(h, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
  EXPECT_FALSE(DestroyWindow(h));
  EXPECT_FALSE(ShowWindow(h, SW_SHOW));
  // The freed number is not handed out again at once.
  HWND next = Top();
  EXPECT_NE(next, h);
  // HWND_BOTTOM is a position value for SetWindowPos, not a window, so IsWindow rejects it.
  EXPECT_FALSE(IsWindow(HWND_BOTTOM));
}

TEST_F(WindowTest, WindowWordsAndLongsLiveInTheExtraBytes) {
  HWND h = Top();
  // A set returns the previous value, which is 0 for fresh extra bytes.
  EXPECT_EQ(SetWindowWord(h, 0, 0xBEEF), 0);
  EXPECT_EQ(GetWindowWord(h, 0), 0xBEEF);
  EXPECT_EQ(SetWindowLong(h, 20, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(h, 20), 0x12345678);
  // The long at offset 20 fills bytes 20 to 23, low word first, so the word at 22 is its high
  // half, 0x1234.
  EXPECT_EQ(GetWindowWord(h, 22), 0x1234);
  SetWindowLong(h, 4, -2);
  EXPECT_EQ(GetWindowLong(h, 4), -2);
  // Outside the 24 bytes nothing is read or written.
  EXPECT_EQ(SetWindowWord(h, 23, 1), 0);
  EXPECT_EQ(GetWindowLong(h, 21), 0);
  EXPECT_EQ(GetWindowWord(h, 22), 0x1234);
}

// Both pointers must be set before a WM_USER reaches the subclasses. g_original ends up as
// RecordingProc and g_inner as InnerSubclass.
WNDPROC g_original = nullptr;
std::vector<std::string> g_chain;

LRESULT OuterSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WNDPROC g_inner = nullptr;

LRESULT InnerSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) g_chain.push_back("inner");
  // Every message is passed on to the recording procedure, so it is logged unless an outer layer
  // swallows it.
  return CallWindowProc(g_original, hwnd, msg, wParam, lParam);
}

LRESULT OuterSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    g_chain.push_back("outer");
    // Returning 99 without calling the next layer means the recording procedure never sees this
    // WM_USER.
    if (wParam == 1) return 99;  // swallowed here
  }
  return CallWindowProc(g_inner, hwnd, msg, wParam, lParam);
}

TEST_F(WindowTest, SubclassChainsCallThePreviousProcedures) {
  HWND h = Top();
  g_chain.clear();
  // SetWindowLong with GWL_WNDPROC returns the procedure it replaces. The inner layer is installed
  // first and the outer one on top, so a message runs outer, then inner, then RecordingProc.
  g_original = reinterpret_cast<WNDPROC>(SetWindowLong(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(InnerSubclass)));
  EXPECT_EQ(g_original, RecordingProc);
  g_inner = reinterpret_cast<WNDPROC>(SetWindowLong(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(OuterSubclass)));
  EXPECT_EQ(g_inner, InnerSubclass);
  MessageLog().clear();
  SendMessage(h, WM_USER, 0, 0);
  EXPECT_EQ(g_chain, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(Logged({WM_USER}).size(), 1u);
  EXPECT_EQ(SendMessage(h, WM_USER, 1, 0), 99);
  // Still one: the wParam 1 message was swallowed by the outer layer.
  EXPECT_EQ(Logged({WM_USER}).size(), 1u);
  // Removing the outer layer restores the inner one.
  SetWindowLong(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_inner));
  g_chain.clear();
  SendMessage(h, WM_USER, 1, 0);
  EXPECT_EQ(g_chain, (std::vector<std::string>{"inner"}));
}

TEST_F(WindowTest, ZOrderFollowsCreationAndSetWindowPos) {
  HWND top = Top();
  HWND a = Child(top, 1, 0, 0, 0, 10, 10);
  HWND b = Child(top, 2, 0, 0, 0, 10, 10);
  HWND c = Child(top, 3, 0, 0, 0, 10, 10);
  // Children are added at the bottom: creation order is z-order.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), 0);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), 0);
  // HWND_TOP puts c first, and HWND_BOTTOM puts it last again. With a as the insert-after window,
  // c is placed directly below a.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), c);
  SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
  SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  BringWindowToTop(b);
  EXPECT_EQ(GetWindow(top, GW_CHILD), b);
}

TEST_F(WindowTest, MoveAndSizeSendMessagesOnlyForChanges) {
  HWND h = Top("t", WS_OVERLAPPED, 10, 10, 100, 100);
  MessageLog().clear();
  // Only the width changes, 100 to 120, so only WM_SIZE is sent. The SetWindowPos below changes
  // only the position, so it sends only WM_MOVE.
  MoveWindow(h, 10, 10, 120, 100, TRUE);
  EXPECT_EQ(Logged({WM_MOVE, WM_SIZE}), (Seq{{h, WM_SIZE}}));
  MessageLog().clear();
  SetWindowPos(h, 0, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Logged({WM_MOVE, WM_SIZE}), (Seq{{h, WM_MOVE}}));
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 30);
  // 30 plus the width of 120 set by MoveWindow, which SWP_NOSIZE kept.
  EXPECT_EQ(r.right, 150);
}

TEST_F(WindowTest, ShowMinimizeMaximizeAndRestore) {
  HWND top = Top();
  HWND child = Child(top, 1, WS_CAPTION | WS_THICKFRAME, 10, 10, 100, 80);
  EXPECT_FALSE(IsWindowVisible(child));
  ShowWindow(child, SW_SHOW);
  // A window counts as visible only when every ancestor is visible too.
  EXPECT_FALSE(IsWindowVisible(child));  // the parent is still hidden
  ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));
  MessageLog().clear();
  ShowWindow(child, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(child));
  RECT parentClient, client;
  GetClientRect(top, &parentClient);
  GetClientRect(child, &client);
  // Maximized, a child fills its parent's client area.
  EXPECT_EQ(client.right, parentClient.right);
  EXPECT_EQ(client.bottom, parentClient.bottom);
  ASSERT_FALSE(Logged({WM_SIZE}).empty());
  ShowWindow(child, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(child));
  EXPECT_FALSE(IsZoomed(child));
  ShowWindow(child, SW_RESTORE);
  EXPECT_FALSE(IsIconic(child));
  RECT r;
  GetWindowRect(child, &r);
  // Restoring brings back the 100 x 80 size the child had before it was maximized and minimized.
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 80);
}

TEST_F(WindowTest, HostWidgetFollowsTheWindow) {
  // Headless, a shown window's widget stays hidden: nobody would see it.
  HWND quiet = Top("quiet", WS_OVERLAPPED, 10, 10, 100, 100);
  ShowWindow(quiet, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(quiet));
  EXPECT_FALSE(WidgetOfWindow(quiet)->isVisible());
  // Windows created from here on get real widgets that show and hide with them.
  SetHeadless(false);
  HWND h = Top("host", WS_OVERLAPPED, 10, 10, 100, 100);
  HWND frame = Child(h, 1, WS_VISIBLE | WS_BORDER, 5, 5, 30, 30);
  HWND inner = Child(frame, 2, WS_VISIBLE, 2, 3, 10, 10);
  QWidget* top = WidgetOfWindow(h);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(WindowOfWidget(top), h);
  EXPECT_FALSE(top->isVisible());
  ShowWindow(h, SW_SHOW);
  EXPECT_TRUE(top->isVisible());
  EXPECT_TRUE(WidgetOfWindow(frame)->isVisible());
  // A child widget sits inside its parent's frame.
  EXPECT_EQ(WidgetOfWindow(inner)->geometry(), QRect(3, 4, 10, 10));
  MoveWindow(frame, 15, 25, 40, 30, TRUE);
  EXPECT_EQ(WidgetOfWindow(frame)->geometry(), QRect(15, 25, 40, 30));
  EnableWindow(frame, FALSE);
  EXPECT_FALSE(IsWindowEnabled(frame));
  EXPECT_FALSE(WidgetOfWindow(frame)->isEnabled());
  // The text is kept as four single-byte characters. The widget title shows the byte 0xE9 as
  // U+00E9, as Latin-1 would.
  SetWindowText(h, "caf\xe9");
  char text[16];
  GetWindowText(h, text, sizeof text);
  EXPECT_STREQ(text, "caf\xe9");
  EXPECT_EQ(GetWindowTextLength(h), 4);
  EXPECT_EQ(top->windowTitle(), QString::fromUtf8("caf\u00e9"));
  ShowWindow(h, SW_HIDE);
  EXPECT_FALSE(top->isVisible());
  // Hiding the top-level window makes its descendants invisible as well.
  EXPECT_FALSE(IsWindowVisible(inner));
}

}  // namespace
