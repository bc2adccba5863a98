// Moving and sizing a child window with the mouse: a press on its caption or
// sizing border tracks the mouse until the button is released.
#pragma once

#include "platform/win_types.h"

// Whether a hit-test code starts a move or a size.
bool IsTrackingHit(LRESULT hit);

// Tracks the mouse from the press at `start` (screen coordinates): the window
// follows every move, its size kept within the limits of WM_GETMINMAXINFO;
// Escape puts it back. Messages other than the mouse's and the keyboard's
// are dispatched meanwhile.
void TrackMoveOrSize(HWND hwnd, LRESULT hit, POINT start);
