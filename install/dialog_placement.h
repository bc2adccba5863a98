// Placing the installer's dialogs on the screen: its main window is
// invisible and has no size, so dialogs are placed by the screen, not by
// their owner.
#pragma once

#include "platform/win_types.h"

// Centres the window across and puts it 1/`down_part` of the free space
// down (2: centred).
void PlaceOnScreen(HWND window, int down_part);
