// The hidden top-level windows the DDE layer works through (peer windows,
// the bus window, client conversations, the initiate listener).
#pragma once

#include "platform/win_types.h"

// A hidden top-level window of the class, which is registered with the
// procedure on first use; 0 when no window can be made.
HWND CreateHiddenWindow(const char* class_name, WNDPROC procedure, const char* title);
