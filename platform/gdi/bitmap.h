// Device-dependent bitmaps and icons.
//
// A bitmap is monochrome (1 plane, 1 bit per pixel) or colour. The bits that
// GetBitmapBits/SetBitmapBits/CreateBitmap exchange are rows of whole 16-bit
// words, top row first: 1 bit per pixel (most significant bit leftmost, 1 =
// white) for monochrome bitmaps, 4 bytes per pixel (blue, green, red, 0) for
// colour ones, which is the display's own format (BITSPIXEL 32).
#pragma once

#include "platform/gdi/gdi_types.h"

// planes x bitsPerPixel must be 1 or 32 (a colour bitmap); bits may be null.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
// Monochrome when the DC has a monochrome bitmap selected, else colour.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateDiscardableBitmap(HDC dc, int width, int height);

LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);

// An icon from an AND mask (1 bit per pixel) and an XOR image whose pixels are
// planes x bitsPerPixel bits: 1 (black/white), 4 (the 16 standard colours) or
// 32 (as GetBitmapBits gives). Rows are whole 16-bit words, top row first.
// Where the AND bit is 1 the screen shows through (inverted where XOR is set).
HICON CreateIcon(HINSTANCE instance, int width, int height, BYTE planes, BYTE bitsPerPixel,
                 const void* andBits, const void* xorBits);
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
