// Timers: coalescing, order after posted messages, callbacks, time changes.
#include "platform/tests/window_test_support.h"
#include "platform/user/timer.h"

namespace {

using Seq = std::vector<std::pair<HWND, UINT>>;

// The timer is due ten times over, yet the test expects a single WM_TIMER, and it comes after the
// WM_USER that was posted later. A busy timer is thus folded into one pending message that ranks
// below posted messages.
TEST_F(WindowTest, ABusyTimerHasAtMostOneWmTimerPending) {
  HWND h = Top();
  ASSERT_EQ(SetTimer(h, 5, 100, nullptr), 5u);
  // Creating the window queues messages of its own, so the queue is emptied here and the
  // TakeQueued below sees only the timer and WM_USER.
  DrainQueue();
  // Ten intervals pass while nobody looks at the queue.
  AdvanceTickCountForTesting(1000);
  PostMessage(h, WM_USER, 0, 0);
  auto queued = TakeQueued();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].message, static_cast<UINT>(WM_USER));  // posted messages come first
  EXPECT_EQ(queued[1].message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(queued[1].wParam, 5u);
  EXPECT_EQ(queued[1].hwnd, h);
  // Taking the one WM_TIMER resets it: nothing is due again until another full 100 ms interval has
  // passed, as the next two steps show.
  EXPECT_TRUE(TakeQueued().empty());
  AdvanceTickCountForTesting(100);
  EXPECT_EQ(TakeQueued().size(), 1u);
  EXPECT_TRUE(KillTimer(h, 5));
  // A second KillTimer for the same id finds nothing to kill and fails, and no WM_TIMER appears
  // however far the clock then moves.
  EXPECT_FALSE(KillTimer(h, 5));
  AdvanceTickCountForTesting(1000);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(WindowTest, PeekingWithoutRemovingLeavesTheTimerDue) {
  HWND h = Top();
  SetTimer(h, 1, 50, nullptr);
  AdvanceTickCountForTesting(60);
  MSG msg;
  // PM_NOREMOVE leaves the timer due, so the PM_REMOVE peek that follows still finds it. The clock
  // has not moved since then, so the third peek finds none.
  ASSERT_TRUE(PeekMessage(&msg, h, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(&msg, h, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&msg, h, WM_TIMER, WM_TIMER, PM_REMOVE));
  KillTimer(h, 1);
}

TEST_F(WindowTest, TimersOfADestroyedWindowStop) {
  HWND h = Top();
  SetTimer(h, 2, 10, nullptr);
  DestroyWindow(h);
  AdvanceTickCountForTesting(100);
  // Destroying the window also removes its timer, so 100 ms later, ten 10 ms intervals, nothing is
  // queued for the stale handle.
  EXPECT_TRUE(TakeQueued().empty());
}

int g_callbacks = 0;
void CountingTimerProc(HWND, UINT msg, UINT, DWORD) {
  // Only WM_TIMER calls are counted, so any other message sent to the procedure leaves the total
  // unchanged.
  if (msg == WM_TIMER) ++g_callbacks;
}

TEST_F(WindowTest, WindowlessTimersCallTheirProcedureOnDispatch) {
  g_callbacks = 0;
  // With no window, the 0 passed as the id is not what the test expects back. SetTimer must return
  // a nonzero id of its own, a different one for each call, and that id is what KillTimer takes.
  UINT a = SetTimer(0, 0, 10, CountingTimerProc);
  UINT b = SetTimer(0, 0, 10, CountingTimerProc);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  AdvanceTickCountForTesting(20);
  // Each WM_TIMER is dispatched to CountingTimerProc, not to a window procedure. With coalescing,
  // 20 ms at a 10 ms interval gives one message per timer, so the count is exactly 2.
  for (const MSG& m : TakeQueued()) DispatchMessage(&m);
  EXPECT_EQ(g_callbacks, 2);
  KillTimer(0, a);
  KillTimer(0, b);
}

TEST_F(WindowTest, TickCountMovesForward) {
  DWORD before = GetTickCount();
  AdvanceTickCountForTesting(1234);
  // DWORD subtraction is modulo 2^32, so the difference stays right even if the tick count wraps.
  // GE allows for real time passing as well.
  EXPECT_GE(GetTickCount() - before, 1234u);
}

TEST_F(WindowTest, SettingTheClockIsAnnouncedToTopLevelWindows) {
  HWND a = Top("a");
  HWND b = Top("b");
  HWND child = Child(a, 1, 0, 0, 0, 5, 5);
  TakeQueued();
  MessageLog().clear();
  // The wall clock is shifted by one hour, 3600 * 1000 ms. The test expects WM_TIMECHANGE at each
  // of the two top-level windows and never at the child.
  ShiftWallClockForTesting(3600 * 1000);
  TakeQueued();
  auto seen = Logged({WM_TIMECHANGE});
  EXPECT_EQ(seen.size(), 2u);
  for (auto [hwnd, msg] : seen) EXPECT_NE(hwnd, child);
  (void)b;
  // With the log cleared, pumping the queue again must not repeat the announcement.
  MessageLog().clear();
  TakeQueued();
  EXPECT_TRUE(Logged({WM_TIMECHANGE}).empty());
}

}  // namespace
