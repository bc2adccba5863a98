// A window's backing image costs what can be shown: none headless or hidden,
// and for a window larger than the screen no more than the screen, while the
// window keeps the size it was given and drawing on it still succeeds.
#include <QGuiApplication>
#include <QScreen>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/host/window_host_qt.h"
#include "platform/tests/window_test_support.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_paint.h"
#include "platform/user/window_qt.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kOutside = 0xFFFFFFFF;  // GetPixel outside what the DC may draw on

class BackingTest : public WindowTest {
 protected:
  static HostWidget* Host(HWND h) { return dynamic_cast<HostWidget*>(WidgetOfWindow(h)); }
  static qint64 HeldBytes(HWND h) { return Host(h)->image().sizeInBytes(); }
  static qint64 ScreenBytes() {
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    return static_cast<qint64>(screen.width()) * screen.height() * 4;
  }
  HWND Shown(int x, int y, int cx, int cy) {
    HWND h = Top("backed", WS_OVERLAPPED, x, y, cx, cy);
    ShowWindow(h, SW_SHOW);
    return h;
  }
};

TEST_F(BackingTest, HeadlessWindowsKeepNoImageAndStillDraw) {
  SetHeadless(true);
  HWND h = Shown(0, 0, 29999, 29999);
  TakeQueued();
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 29999);
  EXPECT_EQ(r.bottom - r.top, 29999);
  EXPECT_TRUE(Host(h)->heldArea().isEmpty());
  EXPECT_LE(HeldBytes(h), 4);
  HDC dc = GetDC(h);
  EXPECT_TRUE(PatBlt(dc, 0, 0, 100, 100, BLACKNESS));
  EXPECT_EQ(GetPixel(dc, 5, 5), kOutside);
  ReleaseDC(h, dc);
}

// 20 tools of 10000 x 10000 pixels in a frame: each image is at most the
// screen, and the process, with the window system's own painting done,
// stays within a few hundred MB (at full size the images alone would take
// 7.6 GB).
TEST_F(BackingTest, LargeToolsInAFrameKeepOnlyWhatTheScreenShows) {
  SetHeadless(false);
  HWND frame = Shown(0, 0, 640, 480);
  std::vector<HWND> tools;
  for (int i = 0; i < 20; ++i)
    tools.push_back(Child(frame, i + 1, WS_VISIBLE | WS_BORDER, i * 10, i * 10, 10000, 10000));
  TakeQueued();
  ProcessNativeEvents();
  qint64 total = 0;
  for (HWND h : tools) {
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.right - r.left, 10000);
    EXPECT_LE(HeldBytes(h), ScreenBytes());
    total += HeldBytes(h);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("20 tools of 10000 x 10000 pixels: images %lld MB, peak resident %ld MB\n",
              static_cast<long long>(total >> 20), usage.ru_maxrss >> 10);
  EXPECT_LE(total, 20 * ScreenBytes());
  EXPECT_LT(usage.ru_maxrss >> 10, 400);
  ShowWindow(tools[0], SW_HIDE);
  EXPECT_LE(HeldBytes(tools[0]), 4);
}

// The image holds the part on the screen; moving the rest onto the screen
// keeps what was drawn and has the window paint what it newly shows.
TEST_F(BackingTest, MovingOntoTheScreenKeepsPixelsAndPaintsTheRest) {
  SetHeadless(false);
  HWND h = Shown(-100, 10, 300, 100);
  TakeQueued();
  // The window system may keep a frame margin: the screen begins about 100
  // pixels into the client area.
  const QRect held = Host(h)->heldArea();
  EXPECT_EQ(held.left(), -Host(h)->mapToGlobal(QPoint(0, 0)).x());
  EXPECT_GT(held.left(), 60);
  EXPECT_EQ(held.right(), 299);
  HDC dc = GetDC(h);
  EXPECT_TRUE(PatBlt(dc, 150, 20, 10, 10, BLACKNESS));
  EXPECT_EQ(GetPixel(dc, 155, 25), kBlack);
  EXPECT_EQ(GetPixel(dc, 50, 25), kOutside);
  ReleaseDC(h, dc);

  ValidateRect(h, nullptr);
  SetWindowPos(h, 0, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Host(h)->heldArea(), QRect(0, 0, 300, 100));
  RECT update;
  ASSERT_TRUE(GetUpdateRect(h, &update, FALSE));
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.right, held.left());
  dc = GetDC(h);
  EXPECT_EQ(GetPixel(dc, 155, 25), kBlack);
  ReleaseDC(h, dc);
}

}  // namespace
