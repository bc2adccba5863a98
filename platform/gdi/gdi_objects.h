// GDI objects: pens, brushes, regions, stock objects, and the operations
// common to every kind (select, delete, describe).
//
// Every object is a handle in one table shared with device contexts, so a
// handle of the wrong kind or a deleted one is recognised and refused.
#pragma once

#include "platform/gdi/gdi_types.h"

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// An 8x8 pattern from the top-left corner of a bitmap (copied; the bitmap may
// be deleted afterwards). A monochrome pattern draws its 0 bits in the text
// colour and its 1 bits in the background colour of the DC it is used in.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// Stock objects are never deleted; DeleteObject on one succeeds and does nothing.
HGDIOBJ GetStockObject(int index);

// Selects a pen, brush, font or bitmap into a DC and returns the one it
// replaces (0 on failure). A region is copied in as the clip region and the
// region kind (SIMPLEREGION ...) is returned instead.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Fails (returns 0) for stale handles and for objects selected into a DC.
BOOL DeleteObject(HGDIOBJ object);

// Copies the LOGPEN, LOGBRUSH, LOGFONT or BITMAP record of an object into
// buffer (at most size bytes) and returns the bytes copied, 0 on failure.
int GetObject(HGDIOBJ object, int size, void* buffer);

// Whether a handle names a live GDI object (any kind, DCs included).
bool IsGdiObject(HANDLE handle);

// Rectangular regions, in device units.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
void SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int GetRgnBox(HRGN region, RECT* rect);
BOOL PtInRegion(HRGN region, int x, int y);
int OffsetRgn(HRGN region, int dx, int dy);
