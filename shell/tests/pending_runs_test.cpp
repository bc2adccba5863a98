// What keeps a headless runtime alive after the start run.
#include <gtest/gtest.h>

#include "shell/pending_runs.h"
#include "shell/tests/runtime_fixture.h"
#include "tools/framework/tool_record.h"

namespace mvn {
namespace {

class PendingRunsTest : public RuntimeTest {
 protected:
  void TearDown() override {
    PendingRunCommandHooks() = {};
    RuntimeTest::TearDown();
  }
};

TEST_F(PendingRunsTest, EachSourceOfALaterRunKeepsTheRuntime) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x00)), StartResult::kStarted);
  HWND frame = FrameWindow();
  HWND print_log = FindLog(FrameClient(), kPrintLogNumber);
  ASSERT_NE(print_log, 0);
  EXPECT_FALSE(AnotherRunPossible(frame)) << "only the predefined Logs";
  EXPECT_FALSE(AnotherRunPossible(0));

  // A SetProc procedure on a tool, also on one nested inside another tool.
  SetWindowLong(print_log, kToolSetProc, 7);
  EXPECT_TRUE(AnotherRunPossible(frame));
  SetWindowLong(print_log, kToolSetProc, 0);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.cbWndExtra = kToolRecordBytes;
  wc.hInstance = 1;
  wc.lpszClassName = "PendingRunsTool";
  RegisterClass(&wc);
  HWND nested = CreateWindow("PendingRunsTool", "nested", WS_CHILD, 0, 0, 10, 10, print_log, 0, 1, nullptr);
  ASSERT_NE(nested, 0);
  SetWindowWord(nested, kToolKind, kKindLog);
  EXPECT_FALSE(AnotherRunPossible(frame));
  SetWindowLong(nested, kToolSetProc, 9);
  EXPECT_TRUE(AnotherRunPossible(frame));
  // An open DDE session, with or without SetProc.
  SetWindowLong(nested, kToolSetProc, 0);
  SetWindowWord(nested, kToolKind, kKindDde);
  EXPECT_TRUE(AnotherRunPossible(frame));
  DestroyWindow(nested);
  EXPECT_FALSE(AnotherRunPossible(frame));

  bool scheduled = true;
  PendingRunCommandHooks().scheduler_has_items = [&] { return scheduled; };
  EXPECT_TRUE(AnotherRunPossible(frame));
  scheduled = false;
  // A DDE initiate procedure waits for other applications.
  bool initiate = true;
  PendingRunCommandHooks().dde_initiate_registered = [&] { return initiate; };
  EXPECT_TRUE(AnotherRunPossible(frame));
  initiate = false;
  int wait_mode = kWaitNormal;
  LoopHooks().form_wait_mode = [&] { return wait_mode; };
  EXPECT_TRUE(AnotherRunPossible(frame));
  wait_mode = kNoFormWait;
  EXPECT_FALSE(AnotherRunPossible(frame));
}

}  // namespace
}  // namespace mvn
