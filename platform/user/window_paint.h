// Painting: update regions, WM_PAINT and the paint device context.
//
// A window's update region is kept as one bounding rectangle. InvalidateRect
// adds to it and asks the host widget for a repaint; when the widget paints,
// the window procedure receives WM_PAINT and calls BeginPaint, which hands
// out a device context over the widget's painter, sends WM_ERASEBKGND when the
// region needs erasing, and validates the region.
#pragma once

#include "platform/win_types.h"

struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = FALSE;
  RECT rcPaint;
};

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A null rectangle means the whole client area.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// True when the window has a non-empty update region; copies its bounds.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Paints at once when the window is visible and has an update region.
BOOL UpdateWindow(HWND hwnd);
