// Records and constants of the GDI part of the platform layer.
//
// The numeric values are the classic Windows ones, since programs pass them
// through EXTERNAL calls and read them from files; the records that appear in
// files (bitmap headers, colour tables) keep their exact byte layout.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

using HRGN = HANDLE;

struct SIZE {
  int cx = 0;
  int cy = 0;
};

// ---- Pens -------------------------------------------------------------------
constexpr int PS_SOLID = 0;
// PS_DASH through PS_DASHDOTDOT must stay consecutive: StrokeCurve gives a dash pattern only to
// styles in that range, and only for a 1-pixel pen.
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
// The top style CreatePenIndirect accepts; with a pen wider than 1, OutlineBox insets the outline
// by half the width so it stays inside the bounding box.
constexpr int PS_INSIDEFRAME = 6;

// GetObject copies this record byte for byte into the caller's buffer, so its field order is what
// callers read.
struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  POINT lopnWidth;  // only x counts
  COLORREF lopnColor = 0;
};

// ---- Brushes ----------------------------------------------------------------
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
// An alias, so CreateBrushIndirect treats both names alike.
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;

// CreateBrushIndirect accepts hatch styles only in HS_HORIZONTAL..HS_DIAGCROSS, so these must stay
// consecutive.
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// CreateSolidBrush and the other brush makers fill this by aggregate order (style, colour, hatch),
// so the fields must keep that order.
struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  int lbHatch = 0;  // hatch style, or the pattern bitmap's handle
};

// ---- Fonts ------------------------------------------------------------------
constexpr int LF_FACESIZE = 32;

constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OEM_CHARSET = 255;

constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;

// Pitch sits in the low bits and family in the high nibble, OR-ed together: FIXED_PITCH |
// FF_MODERN, as the stock fixed fonts use, is 0x31.
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// tmPitchAndFamily bits; note that TMPF_FIXED_PITCH set means variable pitch.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE TMPF_DEVICE = 0x08;

// Font types passed to an EnumFonts callback.
constexpr int RASTER_FONTTYPE = 0x0001;
constexpr int DEVICE_FONTTYPE = 0x0002;
constexpr int TRUETYPE_FONTTYPE = 0x0004;

struct LOGFONT {
  int lfHeight = 0;  // < 0: character height; > 0: cell height; 0: default
  int lfWidth = 0;   // average character width; 0 keeps the face's proportions
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = ANSI_CHARSET;
  BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
  BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
  BYTE lfQuality = DEFAULT_QUALITY;
  BYTE lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Zero-filled, so a face copied with a bound of LF_FACESIZE - 1, as MakeStockObject does, keeps
  // its terminating zero.
  char lfFaceName[LF_FACESIZE] = {};
};

// Every field starts at 0 until a font is measured.
struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
  int tmOverhang = 0;
  int tmDigitizedAspectX = 0;
  int tmDigitizedAspectY = 0;
};

// ---- Bitmaps ----------------------------------------------------------------
struct BITMAP {
  // GetObject fills only bmWidth, bmHeight, bmBitsPixel (1 for monochrome, 32 otherwise) and
  // bmWidthBytes; the rest keep these defaults.
  int bmType = 0;
  int bmWidth = 0;
  int bmHeight = 0;
  int bmWidthBytes = 0;  // bytes per row of GetBitmapBits data (a multiple of 2)
  BYTE bmPlanes = 1;
  BYTE bmBitsPixel = 1;
  void* bmBits = nullptr;
};

// Device-independent bitmaps: these records have the layout of the files.
#pragma pack(push, 1)
struct BITMAPINFOHEADER {
  // 40 is the size of the packed header, which the static_assert below checks.
  std::uint32_t biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // > 0: bottom row first; < 0: top row first
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

// The bytes run blue, green, red, then one reserved byte, the order of a colour table entry in a
// file.
struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

// The header followed by its colour table; callers allocate room for as many
// entries as the bit count needs (2, 16 or 256) and address them past [0].
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
#pragma pack(pop)
// Fails to compile if padding creeps into the header; only the header is checked this way.
static_assert(sizeof(BITMAPINFOHEADER) == 40);

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;

constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 4;

// ---- Stock objects ----------------------------------------------------------
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// Index 9 is unused here, as is 15 below; GetStockObject returns 0 for both.
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
// The highest stock index: GetStockObject sizes its cache as SYSTEM_FIXED_FONT + 1 and refuses
// larger indices, so a higher index would be refused unless this bound moves.
constexpr int SYSTEM_FIXED_FONT = 16;

// ---- Regions ----------------------------------------------------------------
constexpr int ERROR = 0;
// ERROR (0) is what the region calls return on failure; RegionKind gives only 1, 2 or 3.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
// CombineRgn reads only src1 for RGN_COPY; for the other four modes src2 must be a live region.
constexpr int RGN_COPY = 5;

// ---- Device context attributes ----------------------------------------------
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

constexpr int TRANSPARENT = 1;
// StrokeCurve fills the gaps of a styled pen with the background colour only in OPAQUE mode.
constexpr int OPAQUE = 2;

constexpr int ALTERNATE = 1;
// Polygon fills with Qt's winding rule for WINDING and with odd-even for any other value.
constexpr int WINDING = 2;

// PlanRop2 takes a code minus 1 as a truth table with bit (P << 1 | D): R2_COPYPEN 13 gives 12,
// bits 2 and 3, set only when P is 1, so the result is the pen; R2_XORPEN 7 gives 6, bits 1 and 2,
// P xor D. Codes outside R2_BLACK..R2_WHITE are refused.
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
// Its table 10 sets bits 1 and 3, the result D; spread over the source it becomes 0xAA, which
// PlanRop3 marks as nop, so StrokeCurve then draws nothing.
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// TA_CENTER (6) contains the TA_RIGHT bit and TA_BASELINE (24) the TA_BOTTOM bit, so testing
// TA_RIGHT or TA_BOTTOM alone also matches those; TA_LEFT, TA_TOP and TA_NOUPDATECP are 0.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// Ternary raster operations: bits 16..23 are the truth table over pattern
// (0xF0), source (0xCC) and destination (0xAA).
constexpr DWORD SRCCOPY = 0x00CC0020;
// SRCPAINT's table 0xEE: with S = 0 the result is D, with S = 1 it is 1, so PlanRop3 picks
// RasterOp_SourceOrDestination with h 0b1010, making X equal to the source.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
// Table 0x5A is P xor D: RopUsesPattern sees the nibbles 5 and A differ, while RopUsesSource finds
// (0x5A >> 2) & 0x33 and 0x5A & 0x33 both 0x12, so the source is not read.
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
// Table 0x00 fits the first combiner with h 0, so RopX gives opaque black, drawn with SourceOver.
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;

// ---- Text -------------------------------------------------------------------
constexpr UINT ETO_GRAYED = 0x0001;
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// Alignment and option bits are OR-ed; DT_TOP and DT_LEFT are 0, so they hold whenever no other
// alignment bit is set.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_TABSTOP = 0x0080;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// ---- Device capabilities ----------------------------------------------------
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMBRUSHES = 16;
constexpr int NUMPENS = 18;
constexpr int NUMFONTS = 22;
constexpr int NUMCOLORS = 24;
constexpr int CURVECAPS = 28;
constexpr int LINECAPS = 30;
constexpr int POLYGONALCAPS = 32;
constexpr int TEXTCAPS = 34;
constexpr int CLIPCAPS = 36;
constexpr int RASTERCAPS = 38;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int COLORRES = 108;
// The whole sheet of paper and where the printable area lies on it.
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// TECHNOLOGY values.
constexpr int DT_PLOTTER = 0;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

// RASTERCAPS bits.
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BANDING = 0x0002;
constexpr int RC_SCALING = 0x0004;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_GDI20_OUTPUT = 0x0010;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_BIGFONT = 0x0400;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_STRETCHDIB = 0x2000;

// TEXTCAPS bits.
constexpr int TC_SA_DOUBLE = 0x0020;
constexpr int TC_SA_INTEGER = 0x0040;
constexpr int TC_SA_CONTIN = 0x0080;
constexpr int TC_UA_ABLE = 0x0800;
constexpr int TC_SO_ABLE = 0x1000;
