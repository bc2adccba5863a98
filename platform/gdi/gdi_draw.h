// Drawing: lines, shapes, area fills, block transfers and pixels.
//
// GDI's conventions hold throughout: a line leaves out its end point; a
// filled shape covers left..right-1 and top..bottom-1 with the pen drawn
// inside that box; styled (dashed) pens are 1 pixel wide and fill their gaps
// with the background colour in OPAQUE mode; the raster operation (SetROP2)
// applies to pens and brushes, so an R2_XORPEN or R2_NOT outline drawn twice
// leaves the picture as it was.
#pragma once

#include "platform/gdi/gdi_types.h"

BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth,
               int ellipseHeight);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Counter-clockwise from the ray towards (x3, y3) to the ray towards (x4, y4).
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);

// Area operations that use no pen.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
// A 1-pixel dotted frame drawn with XOR: drawing it twice removes it.
void DrawFocusRect(HDC dc, const RECT* rect);

// Block transfers with ternary raster operations (SRCCOPY, PATINVERT, ...).
// Between monochrome and colour: monochrome 0 bits become the destination's
// text colour and 1 bits its background colour; colour pixels equal to the
// source's background colour become 1, all others 0.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop);

// SetPixel returns the colour actually set; GetPixel gives 0xFFFFFFFF outside
// the DC's surface or clip region.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
