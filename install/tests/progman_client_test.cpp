#include "install/progman_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/dde/dde_messages.h"
#include "platform/host/application.h"
#include "platform/kernel/atom.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

// A Program Manager in this process that takes the conversation and then
// never acknowledges a command, as a server that hangs or died would.
LRESULT SilentProgman(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DDE_INITIATE) {
    SendMessage(static_cast<HWND>(wParam), WM_DDE_ACK, hwnd,
                MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
    return 0;
  }
  if (msg >= WM_DDE_TERMINATE && msg <= WM_DDE_EXECUTE) return 0;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(ProgmanClient, ACommandWithoutAcknowledgementTimesOut) {
  static int argc = 1;
  static char name[] = "install_tests";
  static char* argv[] = {name, nullptr};
  ASSERT_TRUE(PlatformInit(argc, argv, true));
  WNDCLASS wc;
  wc.lpfnWndProc = &SilentProgman;
  wc.lpszClassName = "SilentProgman";
  ASSERT_NE(RegisterClass(&wc), 0);
  const HWND server = CreateWindow("SilentProgman", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);

  DdeProgman progman(200);
  ASSERT_TRUE(progman.Connect());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(progman.Execute("[creategroup(Demo)]"));
  progman.Exit();
  // Two waits of 200 ms and the terminate's: far from for ever.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  DestroyWindow(server);
}

}  // namespace
