// Device-independent bitmaps: 1, 4, 8, 24 and 32 bits per pixel, uncompressed
// or run-length encoded (8 and 4 bits), colour tables of RGBQUAD entries.
// Rows are padded to 4 bytes and stored bottom row first unless biHeight is
// negative.
#pragma once

#include "platform/gdi_types.h"

// The byte size of one row and of the pixel data a header describes, and the
// number of colour table entries that follow it.
DWORD DibRowBytes(const BITMAPINFOHEADER& header);
DWORD DibImageBytes(const BITMAPINFOHEADER& header);
int DibColorCount(const BITMAPINFOHEADER& header);

// A bitmap compatible with the DC; with CBM_INIT its pixels come from bits.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);

// Rows startScan .. startScan+numScans-1, counted from the bottom as in the DIB.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT numScans, const void* bits,
              const BITMAPINFO* info, UINT usage);
// With bits == nullptr only fills in the header (size, image size) and the
// colour table; the caller's info must have room for the colour table.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT numScans, void* bits, BITMAPINFO* info,
              UINT usage);

int StretchDIBits(HDC dc, int destX, int destY, int destWidth, int destHeight, int srcX,
                  int srcY, int srcWidth, int srcHeight, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC dc, int destX, int destY, int width, int height, int srcX, int srcY,
                      UINT startScan, UINT numScans, const void* bits, const BITMAPINFO* info,
                      UINT usage);
