// The timers' internal entry points, for the queue.
#pragma once

#include "platform/win_types.h"

// When a timer matching the window filter (0 for all) is due, fills in its
// WM_TIMER and, when `remove`, rearms it.
bool TakeDueTimer(HWND filter, bool remove, MSG* out);
// Milliseconds until the next timer is due; -1 when there is none.
int MillisecondsToNextTimer();
// Announces a jump of the wall clock with WM_TIMECHANGE.
void CheckTimeChange();
