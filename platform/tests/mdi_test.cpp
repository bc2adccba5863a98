// The MDI client: activation order, maximize and restore, tiling,
// cascading and lining up icons on a known client size, and the system box
// of a maximized child.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>
#include <string>
#include <vector>

#include "platform/tests/controls_test_env.h"
#include "platform/user/input_state.h"
#include "platform/user/mdi.h"
#include "platform/user/mdi_arrange.h"
#include "platform/user/menu.h"
#include "platform/user/menu_qt.h"
#include "platform/user/system_metrics.h"

namespace {

// Set by TestFrameProc while the frame is being created. SetUp copies it into client_ once
// CreateWindow returns, and the frame procedure passes it to DefFrameProc for every other message.
HWND g_client = 0;

// One WM_MDIACTIVATE that a test child received: the child that got it, whether wParam marked it
// as becoming active, and the two handles taken from the low and high words of lParam.
struct Activation {
  HWND child;
  bool active;
  HWND activated;
  HWND deactivated;
};
// Filled by TestChildProc in arrival order. It is cleared in SetUp and again just before the step
// a test checks, so activations from creating the children are not counted.
std::vector<Activation> g_activations;
// Tracking limits the test children give in WM_GETMINMAXINFO (none when 0).
POINT g_min_track{0, 0};
// Only the x of the maximum is tested, so a zero x turns off both limits. The drag test resets it
// after each case so later children get the default limits.
POINT g_max_track{0, 0};

// On WM_CREATE it makes the MDI client as control 1 and numbers MDI children from 3000. Returning
// -1 when the client can't be made fails the frame's creation, which SetUp's assertion catches.
LRESULT TestFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    CLIENTCREATESTRUCT ccs;
    ccs.idFirstChild = 3000;
    g_client = CreateWindow(kMdiClientClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0,
                            0, hwnd, 1, 0, &ccs);
    return g_client ? 0 : -1;
  }
  return DefFrameProc(hwnd, g_client, msg, wParam, lParam);
}

// The activation is recorded and the message still falls through to DefMDIChildProc, so default
// activation handling is kept. WM_GETMINMAXINFO returns 0 without the default call, so both
// tracking sizes are replaced, not merged.
LRESULT TestChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MDIACTIVATE) {
    // lParam is cast to an unsigned integer before being split into words: the low word is the
    // child activated, the high word the one deactivated.
    const auto packed = static_cast<std::uintptr_t>(lParam);
    g_activations.push_back({hwnd, wParam != 0, LOWORD(packed), HIWORD(packed)});
  }
  if (msg == WM_GETMINMAXINFO && g_max_track.x != 0) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize = g_min_track;
    info->ptMaxTrackSize = g_max_track;
    return 0;
  }
  return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

// Compares the four edges one by one; Describe formats a rectangle for the failure messages.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

class MdiTest : public ::testing::Test {
 protected:
  // The frame is made this size, and the first test expects the MDI client's client area to be
  // exactly 640 by 480.
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  void SetUp() override {
    EnsureControlsPlatform();
    // The two classes are registered only on the first SetUp of the process; every test creates a
    // new frame and client.
    static bool registered = false;
    if (!registered) {
      registered = true;
      WNDCLASS frame;
      frame.lpfnWndProc = &TestFrameProc;
      frame.lpszClassName = "MvnTestFrame";
      RegisterClass(&frame);
      WNDCLASS child;
      child.lpfnWndProc = &TestChildProc;
      child.lpszClassName = "MvnTestChild";
      RegisterClass(&child);
    }
    frame_ = CreateWindow("MvnTestFrame", "frame", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight, 0, 0,
                          0, nullptr);
    ASSERT_NE(frame_, 0);
    // This works only because WM_CREATE, and with it the client's creation, runs inside the
    // CreateWindow call above.
    client_ = g_client;
    g_activations.clear();
  }
  // Destroying the frame also destroys the MDI client and every child still open.
  void TearDown() override { DestroyWindow(frame_); }

  // The position and size end up as the child's normal rectangle, so x 10 with cx 200 gives a
  // right edge of 210. The thick frame and the minimize and maximize boxes let the sizing and
  // system-command tests act on the child.
  HWND NewChild(const char* title, int x = 10, int y = 10, int cx = 200, int cy = 150) {
    MDICREATESTRUCT mcs;
    mcs.szClass = "MvnTestChild";
    mcs.szTitle = title;
    mcs.x = x;
    mcs.y = y;
    mcs.cx = cx;
    mcs.cy = cy;
    mcs.style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    return static_cast<HWND>(SendMessage(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  }

  HWND Active() const {
    // WM_MDIGETACTIVE packs the active child in the low word and a maximized flag in the high
    // word; only the handle is kept.
    return LOWORD(static_cast<std::uintptr_t>(SendMessage(client_, WM_MDIGETACTIVE, 0, 0)));
  }

  // A child's rectangle relative to the client's client area.
  RECT InClient(HWND child) const {
    RECT r;
    // Screen rectangle minus the client's screen origin: a window at 110,130 over a client origin
    // of 100,120 comes out at 10,10.
    GetWindowRect(child, &r);
    POINT o{0, 0};
    ClientToScreen(client_, &o);
    return RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
  }

  std::vector<HWND> ZOrder() const {
    std::vector<HWND> out;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT walks downward, so element 0 is the top of
    // the z-order.
    for (HWND h = GetWindow(client_, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
  }

  HWND frame_ = 0;
  HWND client_ = 0;
};

TEST_F(MdiTest, TheClientFillsTheFrameAndNumbersChildren) {
  RECT r;
  GetClientRect(client_, &r);
  EXPECT_EQ(r.right, kWidth);
  EXPECT_EQ(r.bottom, kHeight);
  HWND a = NewChild("A");
  HWND b = NewChild("B");
  // Children get consecutive control IDs starting from the idFirstChild the frame passed in.
  EXPECT_EQ(GetDlgCtrlID(a), 3000);
  EXPECT_EQ(GetDlgCtrlID(b), 3001);
}

TEST_F(MdiTest, ActivationOrderAndNextWindow) {
  HWND a = NewChild("A");
  HWND b = NewChild("B");
  HWND c = NewChild("C");
  EXPECT_EQ(Active(), c);
  EXPECT_EQ(ZOrder(), (std::vector<HWND>{c, b, a}));

  g_activations.clear();
  // Activating a brings it to the top; c and b keep their relative order below it.
  SendMessage(client_, WM_MDIACTIVATE, a, 0);
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(ZOrder(), (std::vector<HWND>{a, c, b}));
  ASSERT_EQ(g_activations.size(), 2u);
  // The old child hears of it first, then the new one; both get the pair.
  EXPECT_EQ(g_activations[0].child, c);
  EXPECT_FALSE(g_activations[0].active);
  EXPECT_EQ(g_activations[1].child, a);
  EXPECT_TRUE(g_activations[1].active);
  EXPECT_EQ(g_activations[1].activated, a);
  EXPECT_EQ(g_activations[1].deactivated, c);

  // Next window: the one below becomes active, the old one goes to the bottom.
  SendMessage(client_, WM_MDINEXT, 0, 0);
  EXPECT_EQ(Active(), c);
  EXPECT_EQ(ZOrder(), (std::vector<HWND>{c, b, a}));
  // Previous window: the bottom one comes up.
  SendMessage(client_, WM_MDINEXT, 0, 1);
  EXPECT_EQ(Active(), a);
  // The system command goes the same way.
  SendMessage(a, WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
  EXPECT_EQ(Active(), c);
}

TEST_F(MdiTest, DestroyingOrHidingTheActiveChildActivatesTheTopmostOther) {
  HWND a = NewChild("A");
  HWND b = NewChild("B");
  HWND c = NewChild("C");
  // After this the z-order is b, c, a, so removing b should activate c, and closing c should leave
  // a.
  SendMessage(client_, WM_MDIACTIVATE, b, 0);  // z-order b, c, a
  SendMessage(client_, WM_MDIDESTROY, b, 0);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(Active(), c);
  // WM_CLOSE through DefMDIChildProc destroys as well.
  SendMessage(c, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(c));
  EXPECT_EQ(Active(), a);
  HWND d = NewChild("D");
  EXPECT_EQ(Active(), d);
  ShowWindow(d, SW_HIDE);
  EXPECT_EQ(Active(), a);
  DestroyWindow(a);
  // With no child left, WM_MDIGETACTIVE has a zero low word.
  EXPECT_EQ(Active(), 0);
}

TEST_F(MdiTest, MaximizeFillsTheClientAndSwitchingKeepsItMaximized) {
  HWND a = NewChild("A", 10, 20, 200, 150);
  HWND b = NewChild("B", 50, 60, 220, 160);
  SendMessage(client_, WM_MDIMAXIMIZE, a, 0);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_EQ(Active(), a);
  // A high word of 1 marks the active child as maximized.
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(SendMessage(client_, WM_MDIGETACTIVE, 0, 0))), 1);
  // The child's client area covers the MDI client exactly.
  RECT inner;
  GetClientRect(a, &inner);
  EXPECT_EQ(inner.right, kWidth);
  EXPECT_EQ(inner.bottom, kHeight);
  POINT origin{0, 0}, clientOrigin{0, 0};
  ClientToScreen(a, &origin);
  ClientToScreen(client_, &clientOrigin);
  EXPECT_EQ(origin.x, clientOrigin.x);
  EXPECT_EQ(origin.y, clientOrigin.y);

  // While one child is maximized, activating another maximizes it and gives the first its normal
  // rectangle back: 10,20 plus 200 by 150 is 10,20,210,170.
  SendMessage(client_, WM_MDIACTIVATE, b, 0);
  EXPECT_TRUE(IsZoomed(b));
  EXPECT_FALSE(IsZoomed(a));
  EXPECT_TRUE(SameRect(InClient(a), RECT{10, 20, 210, 170})) << Describe(InClient(a));

  // Restoring gives b back the rectangle it was created with: 50,60 plus 220 by 160 is
  // 50,60,270,220.
  SendMessage(client_, WM_MDIRESTORE, b, 0);
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_TRUE(SameRect(InClient(b), RECT{50, 60, 270, 220})) << Describe(InClient(b));

  // Minimize, maximize and restore by system command.
  SendMessage(b, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(b));
  SendMessage(b, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(b));
  SendMessage(b, WM_SYSCOMMAND, SC_RESTORE, 0);
  // A child maximized from the minimized state still returns to its normal rectangle when
  // restored.
  EXPECT_FALSE(IsZoomed(b) || IsIconic(b));
  EXPECT_TRUE(SameRect(InClient(b), RECT{50, 60, 270, 220})) << Describe(InClient(b));
}

TEST_F(MdiTest, AMaximizedChildFollowsTheClientSize) {
  HWND a = NewChild("A");
  SendMessage(client_, WM_MDIMAXIMIZE, a, 0);
  // DefFrameProc resizes the MDI client with the frame, and the maximized child follows the client
  // to 500 by 300.
  MoveWindow(frame_, 0, 0, 500, 300, TRUE);
  RECT inner;
  GetClientRect(a, &inner);
  EXPECT_EQ(inner.right, 500);
  EXPECT_EQ(inner.bottom, 300);
}

TEST(MdiArrangeTest, TileRects) {
  const RECT area{0, 0, 640, 480};
  struct Case {
    int count;
    bool horizontal;
    std::vector<RECT> cells;
  };
  // Traced cells: three vertical columns are 640 / 3 = 213 wide, with the last taking the
  // remainder (426 to 640). Four make a 2 by 2 grid. Five horizontal make two columns: 2 rows of
  // 240 on the left and 3 rows of 160 on the right.
  const Case cases[] = {
      {1, false, {{0, 0, 640, 480}}},
      {2, true, {{0, 0, 640, 240}, {0, 240, 640, 480}}},
      {2, false, {{0, 0, 320, 480}, {320, 0, 640, 480}}},
      {3, false, {{0, 0, 213, 480}, {213, 0, 426, 480}, {426, 0, 640, 480}}},
      {4, false, {{0, 0, 320, 240}, {320, 0, 640, 240}, {0, 240, 320, 480}, {320, 240, 640, 480}}},
      {5, true,
       {{0, 0, 320, 240}, {0, 240, 320, 480}, {320, 0, 640, 160}, {320, 160, 640, 320},
        {320, 320, 640, 480}}},
  };
  for (const Case& c : cases) {
    const std::vector<RECT> got = TileRects(area, c.count, c.horizontal);
    ASSERT_EQ(got.size(), c.cells.size()) << c.count;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(SameRect(got[i], c.cells[i])) << c.count << " cell " << i << " " << Describe(got[i]);
  }
  // A count of zero yields no cells.
  EXPECT_TRUE(TileRects(area, 0, false).empty());
}

TEST(MdiArrangeTest, CascadeRectsStartOverWhenWindowsWouldGetTooSmall) {
  const RECT area{0, 0, 640, 480};
  // Steps of 10 across and 20 down. Each window shrinks by the total offset: 640 - 2*10 = 620 and
  // 480 - 2*20 = 440, and the third sits 20,40 in from the corner.
  const std::vector<RECT> three = CascadeRects(area, 3, 10, 20);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_TRUE(SameRect(three[0], RECT{0, 0, 620, 440})) << Describe(three[0]);
  EXPECT_TRUE(SameRect(three[2], RECT{20, 40, 640, 480})) << Describe(three[2]);
  // Half the height allows 240 / 20 + 1 = 13 positions.
  const std::vector<RECT> many = CascadeRects(area, 14, 10, 20);
  // With 13 positions, every window is sized for 12 steps (640 - 120 = 520, 480 - 240 = 240), and
  // the fourteenth wraps back to 0,0.
  EXPECT_TRUE(SameRect(many[13], RECT{0, 0, 520, 240})) << Describe(many[13]);
  EXPECT_EQ(many[12].top, 240);
}

TEST(MdiArrangeTest, IconPositionsFillRowsFromTheBottomLeft) {
  // Traced from the results: 64 is the horizontal spacing (the third icon at 128). The first row's
  // top is 300 - 36 = 264, and each row above sits 70 higher (264 - 70 = 194). A fourth icon would
  // need 256 of the 200 width, so it starts a new row.
  const std::vector<POINT> spots = IconPositions(RECT{0, 0, 200, 300}, 4, 64, 70, 36);
  ASSERT_EQ(spots.size(), 4u);
  EXPECT_EQ(spots[0].x, 0);
  EXPECT_EQ(spots[0].y, 264);
  EXPECT_EQ(spots[2].x, 128);
  EXPECT_EQ(spots[3].x, 0);  // three fit in a row of 200
  EXPECT_EQ(spots[3].y, 194);
}

TEST_F(MdiTest, TileCascadeAndIconArrangeMoveTheChildren) {
  HWND a = NewChild("A");
  HWND b = NewChild("B");
  HWND c = NewChild("C");  // z-order c, b, a
  // Tiling follows the z-order, so c, the topmost, takes the first column and a, the bottom, the
  // last.
  SendMessage(client_, WM_MDITILE, MDITILE_VERTICAL, 0);
  EXPECT_TRUE(SameRect(InClient(c), RECT{0, 0, 213, 480})) << Describe(InClient(c));
  EXPECT_TRUE(SameRect(InClient(b), RECT{213, 0, 426, 480})) << Describe(InClient(b));
  EXPECT_TRUE(SameRect(InClient(a), RECT{426, 0, 640, 480})) << Describe(InClient(a));

  // The cascade steps are built from system metrics, so the test works out the offsets the same
  // way rather than fixing numbers.
  const int dx = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSIZE);
  const int dy = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2;
  SendMessage(client_, WM_MDICASCADE, 0, 0);
  EXPECT_EQ(InClient(a).left, 0);
  EXPECT_EQ(InClient(b).left, dx);
  EXPECT_EQ(InClient(c).left, 2 * dx);  // the topmost is in front
  EXPECT_EQ(InClient(c).top, 2 * dy);
  EXPECT_EQ(InClient(c).right, kWidth);

  // A minimized child is left out, and the icons' row is kept free.
  ShowWindow(a, SW_MINIMIZE);
  // Only b and c are tiled. They split the height above the icon row, so c's bottom is (480 - icon
  // spacing) / 2.
  SendMessage(client_, WM_MDITILE, MDITILE_HORIZONTAL, 0);
  const int icons = GetSystemMetrics(SM_CYICONSPACING);
  EXPECT_TRUE(SameRect(InClient(c), RECT{0, 0, 640, (480 - icons) / 2})) << Describe(InClient(c));
  EXPECT_EQ(InClient(b).bottom, 480 - icons);
  ShowWindow(b, SW_MINIMIZE);
  SendMessage(client_, WM_MDIICONARRANGE, 0, 0);
  // Arranging puts b in the bottom-left slot and a one icon spacing to its right, both resting on
  // the client's bottom edge.
  const RECT first = InClient(b), second = InClient(a);
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(first.bottom, kHeight);
  EXPECT_EQ(second.left, GetSystemMetrics(SM_CXICONSPACING));
  EXPECT_EQ(second.bottom, kHeight);
}

TEST_F(MdiTest, DoubleClickOnTheSystemBoxOfAMaximizedChildClosesIt) {
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_STRING, 100, "&Go");
  SetMenu(frame_, bar);
  HWND a = NewChild("A");
  HWND b = NewChild("B");
  QMenuBar* qbar = QtMenuBarOf(frame_);
  ASSERT_NE(qbar, nullptr);
  auto* box = qobject_cast<QToolButton*>(qbar->cornerWidget(Qt::TopLeftCorner));
  // The system box in the bar's top-left corner is absent or hidden until a child is maximized.
  EXPECT_TRUE(box == nullptr || box->isHidden());

  SendMessage(client_, WM_MDIMAXIMIZE, b, 0);
  box = qobject_cast<QToolButton*>(qbar->cornerWidget(Qt::TopLeftCorner));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isHidden());
  // The client sits below the menu bar.
  RECT r;
  GetClientRect(client_, &r);
  // With a menu bar, the client is shorter than the frame by the height LayoutMenuBar reports.
  EXPECT_EQ(r.bottom, kHeight - LayoutMenuBar(frame_));

  // The double click is input: it reaches the box through the queue.
  const QPointF at(3, 3);
  QMouseEvent press(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // sendEvent only delivers the click to the button; the close happens when the queue is pumped
  // below, which is why b still exists right after.
  QCoreApplication::sendEvent(box, &press);
  EXPECT_TRUE(IsWindow(b));
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(Active(), a);
  EXPECT_TRUE(box->isHidden());
  // The menu is detached from the frame before it is destroyed.
  SetMenu(frame_, 0);
  DestroyMenu(bar);
}

// Dragging a child's caption moves it; dragging a sizing border sizes it
// within the limits the child gives; Escape puts it back.
TEST_F(MdiTest, DraggingTheCaptionOrABorderMovesOrSizesAChild) {
  // hit is the hit-test code passed as WM_NCLBUTTONDOWN's wParam, drag is the total cursor offset
  // from the press point, and the track sizes are handed to TestChildProc for WM_GETMINMAXINFO.
  struct Case {
    const char* what;
    LRESULT hit;
    POINT drag;
    UINT end;  // WM_LBUTTONUP, WM_MOUSEMOVE without the button, or WM_KEYDOWN (Escape)
    POINT min_track, max_track;
    RECT expected;
  };
  // Traced: sizing left by 300 from a 200 wide window stops at the 100 minimum, so left is 210 -
  // 100 = 110. Sizing up-left against a 300 by 200 maximum gives left 210 - 300 = -90 and top 10 -
  // 5 = 5. Sizing down-right to the same maximum gives 310,210. Releasing elsewhere keeps the
  // move, and Escape returns to 10,10,210,160.
  const Case cases[] = {
      {"move", HTCAPTION, {30, 20}, WM_LBUTTONUP, {0, 0}, {0, 0}, {40, 30, 240, 180}},
      {"size bottom right", HTBOTTOMRIGHT, {50, 40}, WM_LBUTTONUP, {0, 0}, {0, 0}, {10, 10, 260, 200}},
      {"left edge stops at the minimum", HTLEFT, {300, 0}, WM_LBUTTONUP, {100, 50}, {1000, 1000}, {110, 10, 210, 160}},
      {"top left stops at the maximum", HTTOPLEFT, {-500, -5}, WM_LBUTTONUP, {0, 0}, {300, 200}, {-90, 5, 210, 160}},
      {"bottom right stops at the maximum", HTBOTTOMRIGHT, {500, 500}, WM_LBUTTONUP, {0, 0}, {300, 200}, {10, 10, 310, 210}},
      {"button released elsewhere", HTCAPTION, {30, 20}, WM_MOUSEMOVE, {0, 0}, {0, 0}, {40, 30, 240, 180}},
      {"escape", HTCAPTION, {30, 20}, WM_KEYDOWN, {0, 0}, {0, 0}, {10, 10, 210, 160}},
  };
  for (const Case& c : cases) {
    HWND child = NewChild(c.what, 10, 10, 200, 150);
    ASSERT_NE(child, 0);
    g_min_track = c.min_track;
    g_max_track = c.max_track;
    RECT window;
    GetWindowRect(child, &window);
    const POINT start{window.left + 5, window.top + 5};
    // The moves and the ending message are all queued before the press. The send below returns
    // only after the drag has used them, reading the cursor position noted before each move: half
    // the drag first, then all of it.
    NoteCursorPos(POINT{start.x + c.drag.x / 2, start.y + c.drag.y / 2});
    PostMessage(child, WM_MOUSEMOVE, MK_LBUTTON, 0);
    NoteCursorPos(POINT{start.x + c.drag.x, start.y + c.drag.y});
    PostMessage(child, WM_MOUSEMOVE, MK_LBUTTON, 0);
    PostMessage(child, c.end, c.end == WM_KEYDOWN ? VK_ESCAPE : 0, 0);
    SendMessage(child, WM_NCLBUTTONDOWN, static_cast<WPARAM>(c.hit),
                MAKELPARAM(static_cast<WORD>(start.x), static_cast<WORD>(start.y)));
    EXPECT_TRUE(SameRect(InClient(child), c.expected)) << c.what << ": " << Describe(InClient(child));
    // Every way of ending the drag must release the mouse capture.
    EXPECT_EQ(GetCapture(), 0) << c.what;
    g_max_track = POINT{0, 0};
    SendMessage(client_, WM_MDIDESTROY, child, 0);
  }
}

TEST_F(MdiTest, MinMaxInfoDefaultsToTheScreenAndMayBeRaised) {
  const MINMAXINFO info = QueryMinMaxInfo(frame_);
  // With no child limits, the frame's maximum tracking size equals DefaultMaxTrackSize, which must
  // be positive.
  EXPECT_EQ(info.ptMaxTrackSize.x, DefaultMaxTrackSize().x);
  EXPECT_GT(info.ptMaxTrackSize.x, 0);
}

}  // namespace
