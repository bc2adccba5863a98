// Update regions reaching the window procedure as WM_PAINT.
#include <QImage>
#include <QWidget>

#include "platform/gdi/gdi_objects.h"
#include "platform/tests/window_test_support.h"
#include "platform/user/window_paint.h"
#include "platform/user/window_qt.h"

namespace {

// Each WM_PAINT handled adds one PAINTSTRUCT, so the size is the number of paints.
std::vector<PAINTSTRUCT> g_paints;

// BeginPaint and EndPaint validate the update region, so a paint is not repeated. Other messages,
// WM_ERASEBKGND among them, go to DefWindowProc, which erases with the class brush.
LRESULT PaintingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MessageLog().push_back({hwnd, msg, wParam, lParam});
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    g_paints.push_back(ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class PaintTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The static is set up once per process, so later SetUp calls reuse the class instead of
    // registering it again.
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = PaintingProc;
      wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
      wc.lpszClassName = "TestPainter";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    // Windows keep their pixels only when shown on a screen: a headless run
    // has none, and these tests look at the pixels.
    SetHeadless(false);
    // The fixture window is shown and its first paint taken. The paint list and the log are then
    // cleared so each test counts only its own paints.
    hwnd_ = Top("paint", WS_OVERLAPPED, 10, 10, 100, 80, "TestPainter");
    ShowWindow(hwnd_, SW_SHOW);
    TakeQueued();
    g_paints.clear();
    MessageLog().clear();
  }

  HWND hwnd_ = 0;
};

TEST_F(PaintTest, ShowingAWindowPaintsAndErasesItWithTheClassBrush) {
  HWND h = Top("fresh", WS_OVERLAPPED, 10, 10, 50, 40, "TestPainter");
  ShowWindow(h, SW_SHOW);
  TakeQueued();
  ASSERT_EQ(Logged({WM_PAINT, WM_ERASEBKGND}).size(), 2u);
  ASSERT_EQ(g_paints.size(), 1u);
  EXPECT_EQ(g_paints[0].rcPaint.right, 50);
  EXPECT_EQ(g_paints[0].rcPaint.bottom, 40);
  EXPECT_FALSE(g_paints[0].fErase);  // the default handling erased it
  RECT r;
  EXPECT_FALSE(GetUpdateRect(h, &r, FALSE));
  const QImage shown = WidgetOfWindow(h)->grab().toImage();
  // The grabbed pixel is the red of the class brush, so the erase really drew into the window.
  EXPECT_EQ(QColor(shown.pixel(20, 20)), QColor(255, 0, 0));
}

TEST_F(PaintTest, InvalidRectanglesAddUpUntilPainted) {
  RECT a{5, 5, 10, 10}, b{20, 30, 25, 35};
  InvalidateRect(hwnd_, &a, FALSE);
  InvalidateRect(hwnd_, &b, FALSE);
  RECT r;
  // The update rectangle is the bounding box of both rectangles, (5, 5) to (25, 35), and one
  // WM_PAINT covers it.
  ASSERT_TRUE(GetUpdateRect(hwnd_, &r, FALSE));
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.bottom, 35);
  TakeQueued();
  ASSERT_EQ(g_paints.size(), 1u);
  EXPECT_EQ(g_paints[0].rcPaint.left, 5);
  EXPECT_EQ(g_paints[0].rcPaint.top, 5);
  EXPECT_EQ(g_paints[0].rcPaint.right, 25);
  EXPECT_EQ(g_paints[0].rcPaint.bottom, 35);
  EXPECT_TRUE(Logged({WM_ERASEBKGND}).empty());  // not asked to erase
  TakeQueued();
  // The paint validated the region, so pumping again paints nothing.
  EXPECT_EQ(g_paints.size(), 1u);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndHiddenWindowsWait) {
  InvalidateRect(hwnd_, nullptr, TRUE);
  // UpdateWindow paints at once, without the queue, so the paint is counted before any TakeQueued.
  UpdateWindow(hwnd_);
  ASSERT_EQ(g_paints.size(), 1u);
  ShowWindow(hwnd_, SW_HIDE);
  InvalidateRect(hwnd_, nullptr, TRUE);
  TakeQueued();
  // A hidden window gets no WM_PAINT. Its invalid region waits, and it is painted once the window
  // is shown again.
  EXPECT_EQ(g_paints.size(), 1u);
  ShowWindow(hwnd_, SW_SHOW);
  TakeQueued();
  EXPECT_EQ(g_paints.size(), 2u);
  // Validating empties the region without painting.
  InvalidateRect(hwnd_, nullptr, TRUE);
  ValidateRect(hwnd_, nullptr);
  TakeQueued();
  EXPECT_EQ(g_paints.size(), 2u);
}

}  // namespace
