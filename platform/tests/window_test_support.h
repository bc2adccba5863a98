// Shared set-up for the window tests: the application object, a recording
// window class, and helpers that pump the queue.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/application.h"
#include "platform/user/message.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"

struct LoggedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages that the recording class saw, in order.
inline std::vector<LoggedMessage>& MessageLog() {
  static std::vector<LoggedMessage> log;
  return log;
}

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MessageLog().push_back({hwnd, msg, wParam, lParam});
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The logged messages of one kind (or all for 0), as (window, message) pairs.
inline std::vector<std::pair<HWND, UINT>> Logged(std::initializer_list<UINT> kinds = {}) {
  std::vector<std::pair<HWND, UINT>> out;
  for (const LoggedMessage& m : MessageLog()) {
    bool wanted = kinds.size() == 0;
    for (UINT k : kinds) wanted = wanted || k == m.message;
    if (wanted) out.emplace_back(m.hwnd, m.message);
  }
  return out;
}

class WindowTest : public ::testing::Test {
 protected:
  static constexpr const char* kClass = "TestRecorder";
  static constexpr const char* kDoubleClickClass = "TestRecorderDbl";

  void SetUp() override {
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(PlatformInit(argc, argv, true));
    static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = RecordingProc;
      wc.cbWndExtra = 24;
      wc.hbrBackground = COLOR_WINDOW + 1;
      wc.lpszClassName = kClass;
      RegisterClass(&wc);
      wc.style = CS_DBLCLKS;
      wc.lpszClassName = kDoubleClickClass;
      RegisterClass(&wc);
      return true;
    }();
    (void)registered;
    DrainQueue();
    MessageLog().clear();
  }

  void TearDown() override {
    for (HWND h : created_) DestroyWindow(h);
    DrainQueue();
  }

  HWND Top(const char* title = "top", DWORD style = WS_OVERLAPPEDWINDOW, int x = 100,
           int y = 80, int cx = 300, int cy = 200, const char* cls = kClass) {
    HWND h = CreateWindow(cls, title, style, x, y, cx, cy, 0, 0, 0, nullptr);
    created_.push_back(h);
    return h;
  }

  static HWND Child(HWND parent, int id, DWORD style, int x, int y, int cx, int cy,
                    const char* cls = kClass) {
    return CreateWindow(cls, "child", WS_CHILD | style, x, y, cx, cy, parent,
                        static_cast<HMENU>(id), 0, nullptr);
  }

  // Removes every pending message without dispatching it.
  static void DrainQueue() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_PAINT) DispatchMessage(&msg);
    }
  }

  // Takes the queued messages (all of them, dispatching none except paints)
  // as (window, message) pairs.
  static std::vector<MSG> TakeQueued(UINT first = 0, UINT last = 0) {
    std::vector<MSG> out;
    MSG msg;
    while (PeekMessage(&msg, 0, first, last, PM_REMOVE)) {
      if (msg.message == WM_PAINT) {
        DispatchMessage(&msg);
        continue;
      }
      out.push_back(msg);
    }
    return out;
  }

  std::vector<HWND> created_;
};
