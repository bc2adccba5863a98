// Device contexts: where drawing goes and with which attributes.
//
// A DC draws on a window's client area (GetDC, or the DC the window layer
// hands out while painting), on a bitmap selected into a memory DC, or on a
// printer page. Coordinates are logical units mapped to device pixels by the
// mapping mode, window and viewport origins and extents.
#pragma once

#include "platform/gdi/gdi_types.h"

// hwnd 0 gives a DC for the screen, good for measuring, not for drawing.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// A memory DC starts with a 1x1 monochrome bitmap selected.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// Returns the saved state's level (1, 2, ...), 0 on failure. RestoreDC with a
// negative level counts back from the most recent save (-1 the last).
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int level);

int GetDeviceCaps(HDC dc, int index);

// ---- Attributes (each setter returns the previous value) --------------------
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int SetTextCharacterExtra(HDC dc, int extra);
int GetTextCharacterExtra(HDC dc);
// Brush origin in device units; returned as x | y << 16.
DWORD SetBrushOrg(HDC dc, int x, int y);
DWORD GetBrushOrg(HDC dc);
COLORREF GetNearestColor(HDC dc, COLORREF color);

// The DC's current pen position (logical units), as x | y << 16 for MoveTo.
DWORD MoveTo(HDC dc, int x, int y);
DWORD GetCurrentPosition(HDC dc);
HGDIOBJ GetCurrentObject(HDC dc, int kind);

// ---- Mapping (the DWORD forms return x | y << 16 of the previous value) ----
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
DWORD SetWindowOrg(HDC dc, int x, int y);
DWORD GetWindowOrg(HDC dc);
DWORD SetViewportOrg(HDC dc, int x, int y);
DWORD GetViewportOrg(HDC dc);
DWORD OffsetViewportOrg(HDC dc, int dx, int dy);
DWORD OffsetWindowOrg(HDC dc, int dx, int dy);
// Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC.
DWORD SetWindowExt(HDC dc, int x, int y);
DWORD GetWindowExt(HDC dc);
DWORD SetViewportExt(HDC dc, int x, int y);
DWORD GetViewportExt(HDC dc);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);

// ---- Clipping (rectangles in logical units, regions in device units) ------
int SelectClipRgn(HDC dc, HRGN region);  // 0 removes the clip region
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
int GetClipBox(HDC dc, RECT* rect);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

// GetCurrentObject kinds.
constexpr int OBJ_PEN = 1;
constexpr int OBJ_BRUSH = 2;
constexpr int OBJ_FONT = 6;
constexpr int OBJ_BITMAP = 7;
