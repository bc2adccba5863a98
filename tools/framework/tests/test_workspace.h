// A hidden frame window with a workspace (an MDI client), in which the
// tool window tests create their tools.
#pragma once

#include "platform/host/application.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace mvn {

inline HWND& TestWorkspace() {
  static HWND client = 0;
  return client;
}

inline LRESULT TestFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    CLIENTCREATESTRUCT ccs;
    ccs.idFirstChild = 3000;
    TestWorkspace() = CreateWindow(kMdiClientClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0, hwnd,
                                   1, 0, &ccs);
    return TestWorkspace() ? 0 : -1;
  }
  return DefFrameProc(hwnd, TestWorkspace(), msg, wParam, lParam);
}

// Starts the platform headless and registers the frame class, once.
inline void StartTestPlatform() {
  static bool started = false;
  if (started) return;
  started = true;
  static int argc = 1;
  static char name[] = "tool_tests";
  static char* argv[] = {name, nullptr};
  PlatformInit(argc, argv, true);
  WNDCLASS wc;
  wc.lpfnWndProc = &TestFrameProc;
  wc.lpszClassName = "MvnTestFrame";
  RegisterClass(&wc);
}

// A new frame of the given size; its workspace is TestWorkspace().
inline HWND CreateTestFrame(int width, int height) {
  StartTestPlatform();
  return CreateWindow("MvnTestFrame", "frame", WS_OVERLAPPEDWINDOW, 0, 0, width, height, 0, 0, 0, nullptr);
}

}  // namespace mvn
