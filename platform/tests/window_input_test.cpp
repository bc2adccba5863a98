// Native Qt input arriving as queued messages.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "platform/tests/window_test_support.h"
#include "platform/user/input.h"
#include "platform/user/message_accel.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window_qt.h"

namespace {

// The fixture holds a shown top-level window at screen (100, 80), 300 x 200. Inside it sit a
// captioned child at (10, 20), 120 x 80, and a child of the CS_DBLCLKS class at (150, 20), 50 x
// 50. The messages from creating them are discarded, so each test sees only the input it sends.
class InputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    top_ = Top("input", WS_OVERLAPPEDWINDOW, 100, 80, 300, 200);
    ShowWindow(top_, SW_SHOW);
    child_ = Child(top_, 9, WS_VISIBLE | WS_CAPTION, 10, 20, 120, 80);
    dbl_ = Child(top_, 10, WS_VISIBLE, 150, 20, 50, 50, kDoubleClickClass);
    TakeQueued();
  }

  // Builds a Qt mouse event at a point in the hosting widget's own coordinates and derives the
  // global position from that widget's mapToGlobal. It then sends the event at once to the widget
  // of hwnd, and the platform turns it into queued messages.
  static void Mouse(HWND hwnd, QEvent::Type type, QPoint local, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = WidgetOfWindow(hwnd);
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, mods);
    QCoreApplication::sendEvent(w, &e);
  }

  // Sends the key event to the widget of hwnd. Which window the resulting message names is decided
  // by the platform: the focus window, as the keyboard test shows.
  static void Key(HWND hwnd, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                  const QString& text) {
    QKeyEvent e(type, key, mods, text);
    QCoreApplication::sendEvent(WidgetOfWindow(hwnd), &e);
  }

  HWND top_ = 0, child_ = 0, dbl_ = 0;
};

// The expected wParam holds the MK_ flags for the buttons still down after each event, plus the
// modifiers. So the release carries 0 and the Ctrl move carries only MK_CONTROL.
TEST_F(InputTest, ClientClicksBecomeButtonMessagesInClientCoordinates) {
  Mouse(top_, QEvent::MouseButtonPress, QPoint(12, 34), Qt::LeftButton, Qt::LeftButton,
        Qt::ShiftModifier);
  Mouse(top_, QEvent::MouseButtonRelease, QPoint(12, 34), Qt::LeftButton, Qt::NoButton);
  Mouse(top_, QEvent::MouseMove, QPoint(13, 35), Qt::NoButton, Qt::NoButton,
        Qt::ControlModifier);
  Mouse(top_, QEvent::MouseButtonPress, QPoint(1, 2), Qt::RightButton, Qt::RightButton);
  auto q = TakeQueued();
  ASSERT_EQ(q.size(), 4u);
  struct Expect {
    UINT message;
    WPARAM flags;
    int x, y;
  } expected[] = {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 12, 34},
                  {WM_LBUTTONUP, 0, 12, 34},
                  {WM_MOUSEMOVE, MK_CONTROL, 13, 35},
                  {WM_RBUTTONDOWN, MK_RBUTTON, 1, 2}};
  for (std::size_t i = 0; i < q.size(); ++i) {
    EXPECT_EQ(q[i].hwnd, top_);
    EXPECT_EQ(q[i].message, expected[i].message) << i;
    EXPECT_EQ(q[i].wParam, expected[i].flags) << i;
    EXPECT_EQ(GET_X_LPARAM(q[i].lParam), expected[i].x) << i;
    EXPECT_EQ(GET_Y_LPARAM(q[i].lParam), expected[i].y) << i;
  }
  // Clicking an inactive window activated it first.
  EXPECT_EQ(GetActiveWindow(), top_);
  POINT cursor;
  GetCursorPos(&cursor);
  // The cursor follows the last mouse event in screen coordinates. Here widget point (1, 2)
  // becomes (101, 82), the window's given position plus the point.
  EXPECT_EQ(cursor.x, 100 + 1);
  EXPECT_EQ(cursor.y, 80 + 2);
}

// The child has WS_CAPTION, so its widget covers the border and the caption, and the points sent
// are relative to the whole window. A press in the caption bar becomes a non-client message whose
// hit code is in wParam.
TEST_F(InputTest, FrameClicksBecomeNonClientMessagesWithHitCodes) {
  const int border = GetSystemMetrics(SM_CXBORDER);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  // In the caption bar.
  Mouse(child_, QEvent::MouseButtonPress, QPoint(30, 3), Qt::LeftButton, Qt::LeftButton);
  // In the client area, just inside the frame.
  Mouse(child_, QEvent::MouseButtonPress, QPoint(border + 4, caption - 1 + border + 2),
        Qt::LeftButton, Qt::LeftButton);
  // Inside the widget, the client origin is at (border, caption - 1 + border), so the second press
  // maps to client (4, 2). For example, with border 1 and caption 20 the widget point (5, 22)
  // becomes (4, 2).
  auto q = TakeQueued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].message, static_cast<UINT>(WM_NCLBUTTONDOWN));
  EXPECT_EQ(q[0].wParam, static_cast<WPARAM>(HTCAPTION));
  RECT r;
  GetWindowRect(child_, &r);
  // Non-client messages carry screen coordinates: the window rectangle's origin plus the point in
  // the widget.
  EXPECT_EQ(GET_X_LPARAM(q[0].lParam), r.left + 30);
  EXPECT_EQ(GET_Y_LPARAM(q[0].lParam), r.top + 3);
  EXPECT_EQ(q[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(GET_X_LPARAM(q[1].lParam), 4);
  EXPECT_EQ(GET_Y_LPARAM(q[1].lParam), 2);
}

// Both windows get the same press, release and Qt double-click. Without CS_DBLCLKS the
// double-click arrives as a second WM_LBUTTONDOWN. The double-click class gets WM_LBUTTONDBLCLK,
// and neither gets a trailing WM_LBUTTONUP.
TEST_F(InputTest, DoubleClicksNeedTheClassStyle) {
  for (HWND h : {child_, dbl_}) {
    // (20, 40) lies below the caption of the framed child, in its client area. The frameless child
    // takes (5, 5).
    const QPoint p = h == child_ ? QPoint(20, 40) : QPoint(5, 5);
    Mouse(h, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    Mouse(h, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    Mouse(h, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
  }
  std::vector<UINT> seen;
  for (const MSG& m : TakeQueued()) seen.push_back(m.message);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                     WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}));
}

TEST_F(InputTest, CaptureSendsMouseInputToTheCapturingWindow) {
  // While the capture is held, a move over the top-level widget is queued for the capturing
  // window. The point is converted to that window's client space: 5 - 150 = -145.
  SetCapture(dbl_);
  EXPECT_EQ(GetCapture(), dbl_);
  Mouse(top_, QEvent::MouseMove, QPoint(5, 6), Qt::NoButton, Qt::NoButton);
  ReleaseCapture();
  Mouse(top_, QEvent::MouseMove, QPoint(5, 6), Qt::NoButton, Qt::NoButton);
  auto q = TakeQueued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].hwnd, dbl_);
  // GET_X_LPARAM sign-extends, so the negative coordinate comes back as -145.
  EXPECT_EQ(GET_X_LPARAM(q[0].lParam), 5 - 150);
  EXPECT_EQ(q[1].hwnd, top_);
}

TEST_F(InputTest, DisabledWindowsGetNoInput) {
  // Disabling the top-level window also blocks input aimed at its child, and both keyboard and
  // mouse input produce no message at all.
  EnableWindow(top_, FALSE);
  Mouse(child_, QEvent::MouseButtonPress, QPoint(20, 40), Qt::LeftButton, Qt::LeftButton);
  Key(top_, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_TRUE(TakeQueued().empty());
  EnableWindow(top_, TRUE);
}

TEST_F(InputTest, KeysGoToTheFocusWindowAndTranslateToCharacters) {
  // The key events below go to the top-level widget, but the messages name the focus window.
  SetFocus(child_);
  EXPECT_EQ(GetFocus(), child_);
  Key(top_, QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
  Key(top_, QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
  Key(top_, QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier, "");
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, child_);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
  // wParam is the virtual key 'A' even with Shift down. GetKeyState reports Shift as down with a
  // negative value.
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  // The test expects the WM_CHAR from TranslateMessage to be taken before the WM_KEYUP that was
  // already queued.
  EXPECT_TRUE(TranslateMessage(&msg));
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYUP));
  // Bit 31 of lParam, the transition state, is set on a key-up.
  EXPECT_NE(msg.lParam & (1u << 31), 0);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSKEYDOWN));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_F4));
  // With Alt held, F4 comes as WM_SYSKEYDOWN with bit 29 of lParam set, and VK_MENU reads as down.
  EXPECT_NE(msg.lParam & (1 << 29), 0);
  EXPECT_LT(GetKeyState(VK_MENU), 0);
}

TEST_F(InputTest, ControlKeysMatchAccelerators) {
  // The table maps Ctrl with the virtual key 'C' to command 175. Qt delivers Ctrl+C with the
  // control character 3 as its text, and matching still goes by the key.
  HACCEL accel = CreateAcceleratorTable({{FVIRTKEY | FCONTROL, 'C', 175}});
  Key(top_, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  MessageLog().clear();
  // TranslateAccelerator sends WM_COMMAND straight to the procedure, not through the queue, so it
  // is in the log at once with the command id in wParam.
  EXPECT_TRUE(TranslateAccelerator(top_, accel, &msg));
  ASSERT_EQ(Logged({WM_COMMAND}).size(), 1u);
  EXPECT_EQ(MessageLog().back().wParam, 175u);
  DestroyAcceleratorTable(accel);
}

TEST_F(InputTest, WheelGoesToTheFocusWindow) {
  SetFocus(dbl_);
  QWidget* w = WidgetOfWindow(top_);
  // The event goes to the top-level widget while the focus is on the double-click child. The
  // vertical angle delta of -120 is what the test expects as the wheel delta.
  QWheelEvent e(QPointF(7, 8), QPointF(w->mapToGlobal(QPoint(7, 8))), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &e);
  auto q = TakeQueued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].hwnd, dbl_);
  EXPECT_EQ(q[0].message, static_cast<UINT>(WM_MOUSEWHEEL));
  // The delta is the high word of wParam, cast to int16 so that its sign survives.
  EXPECT_EQ(static_cast<std::int16_t>(HIWORD(q[0].wParam)), -120);
}

TEST_F(InputTest, CloseRequestsAreDecidedByTheWindowProcedure) {
  QCloseEvent close;
  // A Qt close request does not destroy the window. It only queues WM_SYSCOMMAND with SC_CLOSE, so
  // the window procedure decides.
  QCoreApplication::sendEvent(WidgetOfWindow(top_), &close);
  EXPECT_TRUE(IsWindow(top_));
  auto q = TakeQueued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].message, static_cast<UINT>(WM_SYSCOMMAND));
  EXPECT_EQ(q[0].wParam, static_cast<WPARAM>(SC_CLOSE));
  MessageLog().clear();
  // Dispatching reaches DefWindowProc through the recording procedure. SC_CLOSE leads to WM_CLOSE,
  // and the window is destroyed.
  DispatchMessage(&q[0]);
  EXPECT_EQ(Logged({WM_CLOSE, WM_DESTROY}).front(), std::make_pair(top_, static_cast<UINT>(WM_CLOSE)));
  EXPECT_FALSE(IsWindow(top_));
}

TEST_F(InputTest, FocusAndActivationMessages) {
  HWND other = Top("other");
  ShowWindow(other, SW_SHOW);
  SetFocus(child_);
  MessageLog().clear();
  // In the expected order, the window losing activation gets WM_ACTIVATE first, then the new one.
  // After that the focus leaves the child with WM_KILLFOCUS and arrives at the other window with
  // WM_SETFOCUS.
  SetActiveWindow(other);
  EXPECT_EQ(GetActiveWindow(), other);
  // The default WM_ACTIVATE handling gives the focus to the activated window.
  EXPECT_EQ(GetFocus(), other);
  auto seen = Logged({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
  using Seq = std::vector<std::pair<HWND, UINT>>;
  EXPECT_EQ(seen, (Seq{{top_, WM_ACTIVATE}, {other, WM_ACTIVATE}, {child_, WM_KILLFOCUS},
                       {other, WM_SETFOCUS}}));
}

}  // namespace
