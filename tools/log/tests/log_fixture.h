// A frame with a workspace and the two predefined Logs, for the Log tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/host/application.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "tools/log/log_window.h"

namespace mvn {

inline HWND g_client = 0;

inline LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    CLIENTCREATESTRUCT ccs;
    ccs.idFirstChild = 3000;
    g_client = CreateWindow(kMdiClientClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0,
                            0, hwnd, 1, 0, &ccs);
    return g_client ? 0 : -1;
  }
  return DefFrameProc(hwnd, g_client, msg, wParam, lParam);
}

class LogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool started = false;
    if (!started) {
      started = true;
      static int argc = 1;
      static char name[] = "tools_tests";
      static char* argv[] = {name, nullptr};
      PlatformInit(argc, argv, true);
      RegisterLogClass(0);
      WNDCLASS wc;
      wc.lpfnWndProc = &FrameProc;
      wc.lpszClassName = "MvnTestLogFrame";
      RegisterClass(&wc);
    }
    frame_ = CreateWindow("MvnTestLogFrame", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 450, 0, 0, 0,
                          nullptr);
    client_ = g_client;
    print_ = CreateLogWindow(client_, kPrintLogNumber, "Print Log", kDefaultLogStyle);
    error_ = CreateLogWindow(client_, kErrorLogNumber, "Error Log", kDefaultLogStyle);
    ASSERT_NE(print_, 0);
    ASSERT_NE(error_, 0);
  }
  void TearDown() override { DestroyWindow(frame_); }

  // Shown in the workspace (the frame itself stays hidden in tests).
  static bool Shown(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

  HWND Active() const {
    return LOWORD(static_cast<std::uintptr_t>(SendMessage(client_, WM_MDIGETACTIVE, 0, 0)));
  }

  HWND frame_ = 0, client_ = 0, print_ = 0, error_ = 0;
};

}  // namespace mvn
