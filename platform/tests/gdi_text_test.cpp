/*
 * Tests fonts and text output on MemoryDc surfaces. It covers font creation and metrics, face
 * mapping through the classic-face table and WIN.INI's [FontSubstitutes], and font enumeration. It
 * also covers how TextOut, ExtTextOut and DrawText place, clip, measure and break text. Drawing
 * tests paint on a white surface, read back the box of non-white pixels with InkBox, and compare
 * it with the extent the API reports. Font tests select SYSTEM_FONT back before deleting their
 * font, and tests that set a WIN.INI path clear it again.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/font.h"
#include "platform/gdi/text.h"
#include "platform/kernel/profile.h"
#include "platform/tests/dos_temp_dir.h"
#include "platform/tests/gdi_test_support.h"

namespace {

// A negative height asks for the character height and a positive one for the whole cell including
// internal leading. Every other field is zero except weight, charset and face.
HFONT MakeFont(int height, const char* face, int weight = FW_NORMAL) {
  return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

// The bounding box of the non-white pixels (empty when there are none).
RECT InkBox(const MemoryDc& surface, int width, int height) {
  // Starts inverted, with left and top at the far edge and right and bottom at zero, so any ink
  // pulls it into shape; an empty surface leaves left greater than right.
  RECT box{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (surface.At(x, y) != kWhite) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

}  // namespace

TEST(GdiFonts, Helv8PointHasWindowsLikeMetrics) {
  MemoryDc surface(4, 4);
  // 8 points at 96 dots per inch: a character height of 11 pixels.
  const HFONT font = MakeFont(-11, "Helv");
  SelectObject(surface.dc(), font);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(surface.dc(), &tm));
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_GE(tm.tmHeight, 12);
  EXPECT_LE(tm.tmHeight, 14);
  EXPECT_GT(tm.tmInternalLeading, 0);
  // The cell height minus internal leading must equal the 11 pixels asked for with -11.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
  // Converts pixels back to points at 96 dots per inch, with +48 rounding to the nearest: (11 × 72
  // + 48) / 96 = 840 / 96, which truncates to 8.
  const int points = ((tm.tmHeight - tm.tmInternalLeading) * 72 + 48) / 96;
  EXPECT_EQ(points, 8);
  EXPECT_GT(tm.tmAveCharWidth, 3);
  EXPECT_LT(tm.tmAveCharWidth, tm.tmMaxCharWidth);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  // In the Win32 convention a set TMPF_FIXED_PITCH bit means the font is variable pitch.
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // variable pitch
  char face[LF_FACESIZE];
  // 4 is the length of "Helv": the face is reported under the program's own name.
  EXPECT_EQ(GetTextFace(surface.dc(), sizeof face, face), 4);
  EXPECT_STREQ(face, "Helv");
  // Puts a stock font back so the font is no longer selected when it is deleted.
  SelectObject(surface.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(GdiFonts, PositiveHeightsAskForTheCellAndFacesMapByKind) {
  MemoryDc surface(4, 4);
  struct Case {
    const char* face;
    bool fixed;
  };
  // An unknown face falls to the proportional family, like Tms Rmn and Arial.
  const Case cases[] = {{"Courier", true}, {"Courier New", true}, {"Tms Rmn", false},
                        {"Arial", false},  {"No Such Face", false}};
  for (const Case& c : cases) {
    const HFONT font = MakeFont(20, c.face);
    SelectObject(surface.dc(), font);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(surface.dc(), &tm)) << c.face;
    // A positive height of 20 asks for the cell, so the metric height may come out a pixel under
    // 20 but never over.
    EXPECT_LE(tm.tmHeight, 20) << c.face;
    EXPECT_GE(tm.tmHeight, 19) << c.face;
    EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed) << c.face;
    SelectObject(surface.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

// WIN.INI's [FontSubstitutes] maps a face onto a family, before the table of
// classic faces: here a new face to the monospaced family, and Courier away
// from it.
TEST(GdiFonts, FontSubstitutesInWinIniMapFaces) {
  MemoryDc surface(4, 4);
  const DosTempDir dir;
  // Ledger is unknown to the classic table and is sent to a monospaced family. Courier, fixed in
  // the table, is sent to a proportional one, which shows the substitutes are consulted first.
  // Courier New stays fixed.
  dir.Write("win.ini", "[FontSubstitutes]\r\nLedger=Liberation Mono\r\nCourier=Liberation Sans\r\n");
  SetWinIniPath(dir / "win.ini");
  const struct {
    const char* face;
    bool fixed;
  } cases[] = {{"Ledger", true}, {"Courier", false}, {"Courier New", true}};
  for (const auto& c : cases) {
    const HFONT font = MakeFont(20, c.face);
    SelectObject(surface.dc(), font);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(surface.dc(), &tm)) << c.face;
    EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed) << c.face;
    char face[LF_FACESIZE] = {};
    GetTextFace(surface.dc(), sizeof face, face);
    EXPECT_STREQ(face, c.face);  // the program's name for it stays
    SelectObject(surface.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
  // Clears the path so later tests map faces without these substitutes.
  SetWinIniPath("");
}

// A font is measured only when first used, but its family is the one
// WIN.INI named when the font was made.
TEST(GdiFonts, AFontKeepsTheSubstituteNamedWhenItWasMade) {
  MemoryDc surface(4, 4);
  const DosTempDir dir;
  dir.Write("win.ini", "[FontSubstitutes]\r\nLedger=Liberation Mono\r\n");
  SetWinIniPath(dir / "win.ini");
  // WIN.INI still names the substitute here. The path is cleared before the second font is made,
  // and neither font has been measured yet.
  const HFONT made_with_substitute = MakeFont(20, "Ledger");
  SetWinIniPath("");
  const HFONT made_without = MakeFont(20, "Ledger");
  const struct {
    HFONT font;
    bool fixed;
  } cases[] = {{made_with_substitute, true}, {made_without, false}};
  for (const auto& c : cases) {
    SelectObject(surface.dc(), c.font);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(surface.dc(), &tm));
    // The first font comes out fixed and the second proportional, although both are only measured
    // now, with no substitutes in effect.
    EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed);
    SelectObject(surface.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(c.font);
  }
}

TEST(GdiFonts, EnumFontsOffersTheClassicFacesAndStopsWhenAsked) {
  MemoryDc surface(4, 4);
  std::vector<std::string> faces;
  auto collect = [](const LOGFONT* log, const TEXTMETRIC*, int type, LPARAM data) {
    // Every face is reported as TrueType, and returning 1 asks for the next face.
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    reinterpret_cast<std::vector<std::string>*>(data)->push_back(log->lfFaceName);
    return 1;
  };
  EnumFonts(surface.dc(), nullptr, collect, reinterpret_cast<LPARAM>(&faces));
  // Each face appears exactly once in a full listing.
  EXPECT_EQ(std::count(faces.begin(), faces.end(), "Helv"), 1);
  EXPECT_EQ(std::count(faces.begin(), faces.end(), "Liberation Mono"), 1);
  faces.clear();
  // When a face is given, only that face is reported, spelled as the caller passed it.
  EnumFonts(surface.dc(), "courier", collect, reinterpret_cast<LPARAM>(&faces));
  EXPECT_EQ(faces, std::vector<std::string>{"courier"});
  int calls = 0;
  auto stop = [](const LOGFONT*, const TEXTMETRIC*, int, LPARAM data) {
    ++*reinterpret_cast<int*>(data);
    return 0;
  };
  // The callback returns 0 on the first face, which stops the enumeration, and EnumFonts passes
  // that 0 back.
  EXPECT_EQ(EnumFonts(surface.dc(), nullptr, stop, reinterpret_cast<LPARAM>(&calls)), 0);
  EXPECT_EQ(calls, 1);
}

TEST(GdiText, TextOutDrawsInsideItsExtentOnly) {
  MemoryDc surface(120, 40);
  const HFONT font = MakeFont(-16, "Helv");
  SelectObject(surface.dc(), font);
  const char* text = "Mpgy\x80";  // a euro sign at the end
  // The low word holds the width and the high word the height of the five characters.
  const DWORD extent = GetTextExtent(surface.dc(), text, 5);
  const int width = LOWORD(extent);
  const int height = HIWORD(extent);
  // Transparent mode draws only the glyphs, so InkBox measures ink rather than a background cell.
  SetBkMode(surface.dc(), TRANSPARENT);
  ASSERT_TRUE(TextOut(surface.dc(), 10, 8, text, 5));
  const RECT ink = InkBox(surface, 120, 40);
  EXPECT_LT(ink.left, ink.right);
  // The ink must lie inside the cell whose top-left is the reference point (10, 8) and whose size
  // is the reported extent.
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 8);
  EXPECT_LE(ink.right, 10 + width);
  EXPECT_LE(ink.bottom, 8 + height);

  // Right and bottom alignment put the text's far corner on the point.
  PatBlt(surface.dc(), 0, 0, 120, 40, WHITENESS);
  SetTextAlign(surface.dc(), TA_RIGHT | TA_BOTTOM);
  TextOut(surface.dc(), 110, 36, text, 5);
  const RECT aligned = InkBox(surface, 120, 40);
  // The ink now ends left of x 110 and above y 36, and starts no further left than one extent
  // width before x 110.
  EXPECT_LE(aligned.right, 110);
  EXPECT_GE(aligned.left, 110 - width);
  EXPECT_LE(aligned.bottom, 36);
  SelectObject(surface.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(GdiText, OpaqueTextFillsItsCellAndExtTextOutClips) {
  MemoryDc surface(100, 30);
  // No font is selected and the mode is still the default opaque one, so TextOut fills its cell
  // with yellow.
  SetBkColor(surface.dc(), kYellow);
  TextOut(surface.dc(), 5, 5, "ab", 2);
  SIZE size;
  GetTextExtentPoint(surface.dc(), "ab", 2, &size);
  EXPECT_NE(surface.At(5, 5), kWhite);
  // Both corners of the cell are coloured and the column just past its width stays white, so the
  // fill covers exactly the measured extent.
  EXPECT_NE(surface.At(5 + size.cx - 1, 5 + size.cy - 1), kWhite);
  EXPECT_EQ(surface.At(5 + size.cx, 5), kWhite);

  PatBlt(surface.dc(), 0, 0, 100, 30, WHITENESS);
  SetBkMode(surface.dc(), TRANSPARENT);
  RECT clip{0, 0, 12, 30};
  // ETO_OPAQUE fills the clip rectangle with the background colour even in transparent mode, and
  // ETO_CLIPPED keeps the glyphs of the wider text inside it.
  ExtTextOut(surface.dc(), 5, 5, ETO_CLIPPED | ETO_OPAQUE, &clip, "WWWW", 4, nullptr);
  EXPECT_EQ(surface.At(0, 0), kYellow);  // ETO_OPAQUE filled the rectangle
  // The yellow fill covers columns 0 to 11, so the ink box ends exactly at the clip's right edge,
  // 12, and nothing spills past it.
  EXPECT_EQ(InkBox(surface, 100, 30).right, 12);
}

TEST(GdiText, DrawTextAlignsMeasuresAndUnderlinesPrefixes) {
  MemoryDc surface(200, 60);
  const HDC dc = surface.dc();
  SetBkMode(dc, TRANSPARENT);
  SIZE size;
  GetTextExtentPoint(dc, "File", 4, &size);

  RECT calc{10, 10, 10, 10};
  // DT_CALCRECT only measures. The prefix mark is dropped, so "&File" measures as "File". The
  // rectangle is grown from its left-top corner, and the return value is the height.
  EXPECT_EQ(DrawText(dc, "&File", -1, &calc, DT_CALCRECT | DT_SINGLELINE), size.cy);
  EXPECT_EQ(calc.right - calc.left, size.cx);
  EXPECT_EQ(calc.bottom - calc.top, size.cy);
  EXPECT_EQ(InkBox(surface, 200, 60).right, 0);  // nothing drawn

  struct Case {
    UINT format;
    int left, top;  // where the text's cell must start
  };
  // The expected cell origins: right and bottom put the cell at the far corner, 200 − cx and 60 −
  // cy; centring takes half the slack on each axis.
  const Case cases[] = {
      {DT_LEFT | DT_TOP | DT_SINGLELINE, 0, 0},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 200 - size.cx, 60 - size.cy},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, (200 - size.cx) / 2, (60 - size.cy) / 2},
  };
  for (const Case& c : cases) {
    PatBlt(dc, 0, 0, 200, 60, WHITENESS);
    RECT all{0, 0, 200, 60};
    DrawText(dc, "File", 4, &all, c.format | DT_NOPREFIX);
    const RECT ink = InkBox(surface, 200, 60);
    EXPECT_GE(ink.left, c.left) << c.format;
    EXPECT_LE(ink.right, c.left + size.cx) << c.format;
    EXPECT_GE(ink.top, c.top) << c.format;
    EXPECT_LE(ink.bottom, c.top + size.cy) << c.format;
  }

  // The prefix underline adds ink below the baseline under the first letter.
  PatBlt(dc, 0, 0, 200, 60, WHITENESS);
  RECT all{0, 0, 200, 60};
  // The single & is not drawn but underlines the F, which pushes the ink box's bottom below that
  // of plain "File".
  DrawText(dc, "&File", -1, &all, DT_SINGLELINE);
  const RECT underlined = InkBox(surface, 200, 60);
  PatBlt(dc, 0, 0, 200, 60, WHITENESS);
  DrawText(dc, "File", -1, &all, DT_SINGLELINE);
  EXPECT_GT(underlined.bottom, InkBox(surface, 200, 60).bottom);
  PatBlt(dc, 0, 0, 200, 60, WHITENESS);
  // A doubled && shows as one &, so the measured width equals that of "A&B". Since all.left is 0,
  // right is that width.
  DrawText(dc, "A&&B", -1, &all, DT_SINGLELINE | DT_CALCRECT);
  SIZE amp;
  GetTextExtentPoint(dc, "A&B", 3, &amp);
  EXPECT_EQ(all.right, amp.cx);
}

TEST(GdiText, DrawTextBreaksWordsAndLines) {
  MemoryDc surface(10, 10);
  const HDC dc = surface.dc();
  SIZE word;
  GetTextExtentPoint(dc, "alpha beta", 10, &word);
  // One pixel narrower than the whole string, so the line breaks at the space and the height is
  // two lines.
  RECT narrow{0, 0, word.cx - 1, 0};
  EXPECT_EQ(DrawText(dc, "alpha beta", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 2 * word.cy);
  RECT wide{0, 0, word.cx, 0};
  EXPECT_EQ(DrawText(dc, "alpha beta", -1, &wide, DT_CALCRECT | DT_WORDBREAK), word.cy);
  RECT lines{0, 0, 500, 0};
  // Both CR LF and a bare LF end a line, giving three lines of the default font's height.
  EXPECT_EQ(DrawText(dc, "one\r\ntwo\nthree", -1, &lines, DT_CALCRECT), 3 * word.cy);
  RECT single{0, 0, 500, 0};
  // DT_SINGLELINE keeps the line ends from breaking, so the height is one line.
  EXPECT_EQ(DrawText(dc, "one\r\ntwo", -1, &single, DT_CALCRECT | DT_SINGLELINE), word.cy);
}
