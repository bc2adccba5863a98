// A window's picture as a bitmap: what the window shows, drawn afresh, so
// that covered parts and windows of a headless run have their pixels too.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/win_types.h"

// The whole window with its frame, or only its client area; 0 when the
// window has no picture. The caller deletes the bitmap.
HBITMAP CreateWindowPicture(HWND hwnd, BOOL clientOnly);
