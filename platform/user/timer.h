// Timers and time.
//
// A timer posts nothing by itself: when the queue is looked at and no posted
// message is pending, each due timer yields one WM_TIMER (wParam the id,
// lParam the callback) and is rearmed, so a timer never has more than one
// WM_TIMER pending however long the program was busy. A wall-clock jump
// against the monotonic clock is announced with WM_TIMECHANGE to every
// top-level window.
#pragma once

#include "platform/win_types.h"

using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

// Returns the id (for hwnd 0 a new id), or 0 when the timer cannot be made.
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);
// Milliseconds since the layer started, wrapping at 32 bits.
DWORD GetTickCount();

// The wall clock in seconds since 1970 (UTC): the one source of "now" for
// the whole runtime, so that a test can replace it.
long long WallClockSeconds();

// Replaces the real clocks by a simulated one that starts at the given wall
// time: time stands still while anything is to be done and, whenever the
// message loop would wait for a timer, jumps straight to it. Tests and
// batch rehearsals run hours of timed work in moments this way.
void UseSimulatedClock(long long wall_seconds);
bool SimulatedClock();

// Test hooks: move the tick count (and every timer with it) forward, and
// shift the wall clock as if the system time had been set.
void AdvanceTickCountForTesting(DWORD ms);
void ShiftWallClockForTesting(long long ms);
