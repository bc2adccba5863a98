// Timers, the tick count and wall-clock change detection.
#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/user/message.h"
#include "platform/user/timer.h"
#include "platform/user/timer_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_record.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
  HWND hwnd = 0;
  UINT id = 0;
  UINT interval = 0;
  TIMERPROC proc = nullptr;
  std::uint64_t due = 0;
};

std::vector<Timer> g_timers;
UINT g_nextFreeId = 0;
std::uint64_t g_tickOffset = 0;
long long g_wallOffset = 0;
// The simulated clock: its wall time at tick 0; the tick count only moves
// by the offset.
bool g_simulated = false;
long long g_simulatedWallStart = 0;

const Clock::time_point& Start() {
  static const Clock::time_point start = Clock::now();
  return start;
}

// Milliseconds since start, not wrapping.
std::uint64_t Now() {
  if (g_simulated) return g_tickOffset;
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Start());
  return static_cast<std::uint64_t>(elapsed.count()) + g_tickOffset;
}

long long WallMilliseconds() {
  if (g_simulated) return g_simulatedWallStart + static_cast<long long>(Now()) + g_wallOffset;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() +
         g_wallOffset;
}

// Wall clock minus monotonic clock, in milliseconds; steady unless the
// system time is set. The test offset of the tick count moves the wall
// clock only when the clock is simulated.
long long WallSkew() {
  const std::uint64_t monotonic = g_simulated ? Now() : Now() - g_tickOffset;
  return WallMilliseconds() - static_cast<long long>(monotonic);
}

Timer* Find(HWND hwnd, UINT id) {
  for (Timer& t : g_timers)
    if (t.hwnd == hwnd && t.id == id) return &t;
  return nullptr;
}

}  // namespace

DWORD GetTickCount() { return static_cast<DWORD>(Now()); }

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  if (!hwnd) {
    // Windowless timers get ids of their own.
    do {
      id = ++g_nextFreeId;
    } while (id == 0 || Find(0, id));
  }
  Timer* t = Find(hwnd, id);
  if (!t) {
    g_timers.push_back(Timer{hwnd, id, 0, nullptr, 0});
    t = &g_timers.back();
  }
  t->interval = std::max<UINT>(elapseMs, 1);
  t->proc = proc;
  t->due = Now() + t->interval;
  // A window timer is named by the caller's id; success must still be
  // non-zero when that id is 0.
  return hwnd && !id ? TRUE : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto it = std::find_if(g_timers.begin(), g_timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == g_timers.end()) return FALSE;
  g_timers.erase(it);
  return TRUE;
}

void KillWindowTimers(HWND hwnd) {
  std::erase_if(g_timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

bool TakeDueTimer(HWND filter, bool remove, MSG* out) {
  const std::uint64_t now = Now();
  for (Timer& t : g_timers) {
    if (t.due > now || (filter && t.hwnd != filter)) continue;
    out->hwnd = t.hwnd;
    out->message = WM_TIMER;
    out->wParam = t.id;
    out->lParam = reinterpret_cast<LPARAM>(t.proc);
    out->time = static_cast<DWORD>(now);
    out->pt = POINT{};
    out->native = 0;
    if (remove) {
      t.due = now + t.interval;
      // Each timer takes its turn: the one just taken goes to the end.
      Timer taken = t;
      std::erase_if(g_timers,
                    [&](const Timer& x) { return x.hwnd == taken.hwnd && x.id == taken.id; });
      g_timers.push_back(taken);
    }
    return true;
  }
  return false;
}

int MillisecondsToNextTimer() {
  if (g_timers.empty()) return -1;
  const std::uint64_t now = Now();
  std::uint64_t next = UINT64_MAX;
  for (const Timer& t : g_timers) next = std::min(next, t.due);
  return next <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(next - now, 1u << 30));
}

void CheckTimeChange() {
  static long long baseline = WallSkew();
  const long long skew = WallSkew();
  // Scheduling jitter moves the skew by a few milliseconds; a set clock
  // moves it by far more.
  if (skew - baseline < 2000 && baseline - skew < 2000) return;
  baseline = skew;
  for (HWND top : std::vector<HWND>(TopLevelWindows()))
    if (IsWindow(top)) SendMessage(top, WM_TIMECHANGE, 0, 0);
}

void AdvanceTickCountForTesting(DWORD ms) { g_tickOffset += ms; }

void ShiftWallClockForTesting(long long ms) { g_wallOffset += ms; }

long long WallClockSeconds() {
  const long long ms = WallMilliseconds();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void UseSimulatedClock(long long wall_seconds) {
  g_simulated = true;
  g_tickOffset = 0;
  g_wallOffset = 0;
  g_simulatedWallStart = wall_seconds * 1000;
  // The timers already set count from the new tick 0.
  for (Timer& t : g_timers) t.due = t.interval;
}

bool SimulatedClock() { return g_simulated; }
