// Text output and measurement. Text is Windows-1252 bytes with an explicit
// length; it becomes Unicode only when it is drawn.
#pragma once

#include "platform/gdi/gdi_types.h"

// Drawn at (x, y) by the DC's text alignment; in OPAQUE mode the text cell
// is filled with the background colour first.
BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
// rect may be null; widths, when given, hold each character's advance.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                UINT length, const int* widths);

// Returns the height of the text drawn. With DT_CALCRECT nothing is drawn
// and rect gets the size the text needs (its right edge, and for several
// lines its bottom edge, move). length -1 means a null-terminated text.
// An '&' underlines the next character unless DT_NOPREFIX; "&&" draws '&'.
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format);

// The size of a line of text in logical units: width | height << 16.
DWORD GetTextExtent(HDC dc, const char* text, int length);
BOOL GetTextExtentPoint(HDC dc, const char* text, int length, SIZE* size);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// Advance widths of the characters first..last into widths.
BOOL GetCharWidth(HDC dc, UINT first, UINT last, int* widths);
