// Device contexts on real windows: the WM_PAINT DC and GetDC outside painting.
#include <QImage>
#include <QWidget>

#include "platform/tests/gdi_test_support.h"
#include "platform/tests/window_test_support.h"
#include "platform/user/window_paint.h"
#include "platform/user/window_qt.h"

namespace {

// Paints a black diagonal from (5, 5) to (25, 25) and nothing else.
LRESULT LinePainter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    MoveTo(dc, 5, 5);
    LineTo(dc, 25, 25);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class GdiWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = LinePainter;
      wc.hbrBackground = COLOR_WINDOW + 1;
      wc.lpszClassName = "TestLinePainter";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    // Windows keep their pixels only when shown on a screen: a headless run
    // has none, and these tests look at the pixels.
    SetHeadless(false);
    hwnd_ = Top("lines", WS_OVERLAPPED, 10, 10, 60, 40, "TestLinePainter");
    ShowWindow(hwnd_, SW_SHOW);
    TakeQueued();
  }

  HWND hwnd_ = 0;
};

}  // namespace

TEST_F(GdiWindowTest, PaintDrawsWhereGetDcReadsAndGetDcDrawingReachesTheScreen) {
  const HDC dc = GetDC(hwnd_);
  ASSERT_NE(dc, 0);
  EXPECT_EQ(GetPixel(dc, 5, 5), kBlack);
  EXPECT_EQ(GetPixel(dc, 24, 24), kBlack);
  EXPECT_EQ(GetPixel(dc, 25, 25), kWhite);  // the end point is left out
  EXPECT_EQ(GetPixel(dc, 30, 5), kWhite);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);

  const HBRUSH blue = CreateSolidBrush(kBlue);
  RECT box{40, 10, 50, 20};
  FillRect(dc, &box, blue);
  EXPECT_EQ(ReleaseDC(hwnd_, dc), 1);
  EXPECT_EQ(ReleaseDC(hwnd_, dc), 0);  // already released
  DeleteObject(blue);
  const QImage shown = WidgetOfWindow(hwnd_)->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(45, 15)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(shown.pixel(10, 10)), QColor(0, 0, 0));
}
