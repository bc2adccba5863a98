// Device-independent bitmaps: 1, 4, 8, 24 and 32 bits per pixel, uncompressed
// or run-length encoded (8 and 4 bits), colour tables of RGBQUAD entries.
// Rows are padded to 4 bytes and stored bottom row first unless biHeight is
// negative.
#pragma once

#include "platform/gdi/gdi_types.h"

// The byte size of one row and of the pixel data a header describes, and the
// number of colour table entries that follow it.
DWORD DibRowBytes(const BITMAPINFOHEADER& header);
DWORD DibImageBytes(const BITMAPINFOHEADER& header);
int DibColorCount(const BITMAPINFOHEADER& header);

// A bitmap compatible with the DC (monochrome for a DC that holds a
// monochrome bitmap); with CBM_INIT its pixels come from bits. Colour tables
// of palette indices (DIB_PAL_COLORS) are refused: there are no palettes.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);

// Rows startScan .. startScan+numScans-1, counted from the bottom as in the DIB.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT numScans, const void* bits,
              const BITMAPINFO* info, UINT usage);
// Writes 1, 4, 24 or 32 bits per pixel (a zero biBitCount becomes 1 for a
// monochrome bitmap, 24 otherwise), filling in the header and the colour
// table (the caller's info must have room for it). With bits == nullptr only
// the header and the colour table are filled in.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT numScans, void* bits, BITMAPINFO* info,
              UINT usage);

// The source rectangle's y counts from the bottom row of a bottom-up DIB.
int StretchDIBits(HDC dc, int destX, int destY, int destWidth, int destHeight, int srcX,
                  int srcY, int srcWidth, int srcHeight, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);
