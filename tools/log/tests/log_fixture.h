// A frame with a workspace and the two predefined Logs, for the Log tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "tools/framework/tests/test_workspace.h"
#include "tools/log/log_window.h"

namespace mvn {

class LogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      registered = true;
      StartTestPlatform();
      RegisterLogClass(0);
    }
    frame_ = CreateTestFrame(600, 450);
    client_ = TestWorkspace();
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
