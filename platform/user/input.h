// Keyboard and mouse button state as the layer has seen it.
//
// GetKeyState reports the state as of the last message retrieved from the
// queue; GetAsyncKeyState the state now. Bit 15 (a negative value) means down;
// bit 0 of GetKeyState is the toggle state.
#pragma once

#include "platform/win_types.h"

short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);
// Screen position of the mouse as last seen.
BOOL GetCursorPos(POINT* point);
