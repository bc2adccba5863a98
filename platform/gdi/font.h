// Fonts over the fonts installed through fontconfig.
//
// Classic face names map onto metric-compatible families: "Helv",
// "Helvetica", "Arial", "MS Sans Serif", "System" to Liberation Sans; "Tms
// Rmn", "Times", "Times New Roman" to Liberation Serif; "Courier", "Courier
// New" to Liberation Mono. WIN.INI's [FontSubstitutes] entries
// ("Helv=DejaVu Sans") extend and override that table. Other faces are
// looked up among the installed families, and an unknown face falls back by
// its pitch and family bits.
// Heights follow GDI: a negative height asks for that character height (em),
// a positive one for that cell height (character height plus internal leading).
#pragma once

#include "platform/gdi/gdi_types.h"

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face);
HFONT CreateFontIndirect(const LOGFONT* font);

// Called once per face (face == nullptr) or once for the given face; returning
// 0 stops the enumeration. All faces offered are scalable (TRUETYPE_FONTTYPE);
// the LOGFONT describes the face at the DC's default 12-point size.
using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType,
                             LPARAM data);
int EnumFonts(HDC dc, const char* face, FONTENUMPROC proc, LPARAM data);

// The face name of the DC's font as the program asked for it; returns its length.
int GetTextFace(HDC dc, int size, char* face);
