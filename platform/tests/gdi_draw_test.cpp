/*
 * Draws into small MemoryDc surfaces, which start white, and checks single pixels with At. Each
 * test thereby fixes where a GDI call's result lands: lines leave out their end point, rectangles
 * leave out their right and bottom edges, dashed pens carry their pattern across segments, and
 * raster operations combine source, pattern and destination bitwise. Where a test selects its own
 * pen or brush into a DC, it selects another object back before deleting it. BitsOf supplies
 * whole-surface byte snapshots for the tests that compare a picture before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tests/gdi_test_support.h"

namespace {

// Callers pass width × height × 4, four bytes per pixel, so two snapshots compare equal only when
// every pixel matches.
std::vector<BYTE> BitsOf(HBITMAP bitmap, int bytes) {
  std::vector<BYTE> bits(static_cast<size_t>(bytes));
  GetBitmapBits(bitmap, bytes, bits.data());
  return bits;
}

}  // namespace

TEST(GdiLines, LeaveOutTheirEndPoint) {
  struct Case {
    POINT from, to, beforeEnd;
  };
  const Case cases[] = {
      {{1, 5}, {9, 5}, {8, 5}},  // right
      {{9, 6}, {1, 6}, {2, 6}},  // left
      {{3, 1}, {3, 9}, {3, 8}},  // down
      {{1, 1}, {8, 8}, {7, 7}},  // diagonal
  };
  for (const Case& c : cases) {
    MemoryDc surface(12, 12);
    MoveTo(surface.dc(), c.from.x, c.from.y);
    ASSERT_TRUE(LineTo(surface.dc(), c.to.x, c.to.y));
    EXPECT_EQ(surface.At(c.from.x, c.from.y), kBlack) << c.to.x << "," << c.to.y;
    EXPECT_EQ(surface.At(c.beforeEnd.x, c.beforeEnd.y), kBlack) << c.to.x << "," << c.to.y;
    EXPECT_EQ(surface.At(c.to.x, c.to.y), kWhite) << c.to.x << "," << c.to.y;
    // The packed position holds x in the low word and y in the high word; for example (9, 5)
    // becomes 0x00050009.
    EXPECT_EQ(GetCurrentPosition(surface.dc()), static_cast<DWORD>(c.to.x | (c.to.y << 16)));
  }
}

TEST(GdiLines, DashedPensRepeatTheirPatternAndFillGapsWhenOpaque) {
  struct Case {
    int style;
    int on, off;
  };
  // PS_DASH repeats 18 pixels on and 6 off, a period of 24; PS_DOT repeats 3 on and 3 off.
  const Case cases[] = {{PS_DASH, 18, 6}, {PS_DOT, 3, 3}};
  for (const Case& c : cases) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
      MemoryDc surface(64, 3);
      const HPEN pen = CreatePen(c.style, 1, kBlue);
      const HGDIOBJ old = SelectObject(surface.dc(), pen);
      SetBkColor(surface.dc(), kRed);
      SetBkMode(surface.dc(), mode);
      // Two segments: the pattern runs on across the corner.
      MoveTo(surface.dc(), 0, 1);
      // For the dash the corner falls at x = 20, and 20 % 24 = 20 is past 18, so the pattern is in
      // a gap there. The first segment leaves out x = 20 and the second starts on it without
      // restarting the count.
      LineTo(surface.dc(), c.on + 2, 1);
      LineTo(surface.dc(), 60, 1);
      const COLORREF gap = mode == OPAQUE ? kRed : kWhite;
      // Two full periods are checked: x = 0 to 47 for the dash and 0 to 11 for the dot.
      for (int x = 0; x < 2 * (c.on + c.off); ++x) {
        const bool on = x % (c.on + c.off) < c.on;
        EXPECT_EQ(surface.At(x, 1), on ? kBlue : gap) << c.style << " x=" << x;
      }
      SelectObject(surface.dc(), old);
      DeleteObject(pen);
    }
  }
}

TEST(GdiShapes, RectangleKeepsPenInsideAndLeavesOutRightAndBottom) {
  MemoryDc surface(16, 16);
  const HBRUSH red = CreateSolidBrush(kRed);
  const HGDIOBJ old = SelectObject(surface.dc(), red);
  // The pen outline runs from (2, 3) to (9, 8), so x = 10 and y = 9 stay white. The red fill
  // covers (3, 4) to (8, 7) inside the outline.
  ASSERT_TRUE(Rectangle(surface.dc(), 2, 3, 10, 9));
  EXPECT_EQ(surface.At(2, 3), kBlack);
  EXPECT_EQ(surface.At(9, 8), kBlack);
  EXPECT_EQ(surface.At(9, 5), kBlack);
  EXPECT_EQ(surface.At(10, 5), kWhite);
  EXPECT_EQ(surface.At(5, 9), kWhite);
  EXPECT_EQ(surface.At(1, 5), kWhite);
  EXPECT_EQ(surface.At(3, 4), kRed);
  EXPECT_EQ(surface.At(8, 7), kRed);

  // Without a pen the fill stops one pixel short on the right and bottom.
  SelectObject(surface.dc(), GetStockObject(NULL_PEN));
  // The red fill covers 11 to 13 in both directions; 14 is left white.
  Rectangle(surface.dc(), 11, 11, 15, 15);
  EXPECT_EQ(surface.At(11, 11), kRed);
  EXPECT_EQ(surface.At(13, 13), kRed);
  EXPECT_EQ(surface.At(14, 13), kWhite);
  EXPECT_EQ(surface.At(13, 14), kWhite);
  SelectObject(surface.dc(), old);
  DeleteObject(red);
}

TEST(GdiShapes, EllipseStaysInsideItsBox) {
  MemoryDc surface(20, 20);
  SelectObject(surface.dc(), GetStockObject(BLACK_BRUSH));
  // The box ends before x = 18 and y = 12, so column 18 and row 12 must stay white, along with row
  // 1 above the box. The centre (10, 7) is filled.
  ASSERT_TRUE(Ellipse(surface.dc(), 2, 2, 18, 12));
  EXPECT_EQ(surface.At(10, 7), kBlack);
  EXPECT_EQ(surface.At(2, 2), kWhite);  // corner outside the curve
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(surface.At(x, 12), kWhite) << x;
    EXPECT_EQ(surface.At(x, 1), kWhite) << x;
  }
  for (int y = 0; y < 20; ++y) EXPECT_EQ(surface.At(18, y), kWhite) << y;
}

TEST(GdiBrushes, MonochromePatternUsesTextAndBackgroundColours) {
  MemoryDc surface(16, 16);
  // Rows alternate 0xAA and 0x55: a checkerboard of set and clear bits.
  const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  // Monochrome rows are padded to 16 bits, so each row is one WORD; on a little-endian host its
  // first byte holds the eight pixels.
  const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
  const HBRUSH brush = CreatePatternBrush(pattern);
  ASSERT_NE(brush, 0);
  DeleteObject(pattern);  // the brush keeps its own copy
  SetTextColor(surface.dc(), kBlue);
  SetBkColor(surface.dc(), kYellow);
  RECT all{0, 0, 16, 16};
  FillRect(surface.dc(), &all, brush);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(surface.At(x, y), (x + y) % 2 == 0 ? kYellow : kBlue) << x << "," << y;
  DeleteObject(brush);
}

TEST(GdiRasterOps, XorOutlinesDrawnTwiceLeaveThePictureAsItWas) {
  // Each of these ROP2 modes is its own inverse, so a second identical outline restores every
  // byte. NULL_BRUSH limits the change to the dotted outline.
  for (int rop2 : {R2_XORPEN, R2_NOT, R2_NOTXORPEN}) {
    MemoryDc surface(24, 24);
    const HBRUSH red = CreateSolidBrush(kRed);
    RECT part{4, 4, 14, 20};
    FillRect(surface.dc(), &part, red);
    const std::vector<BYTE> before = BitsOf(surface.bitmap(), 24 * 24 * 4);
    const HPEN pen = CreatePen(PS_DOT, 1, kBlue);
    SelectObject(surface.dc(), pen);
    SelectObject(surface.dc(), GetStockObject(NULL_BRUSH));
    SetROP2(surface.dc(), rop2);
    Rectangle(surface.dc(), 2, 2, 20, 16);
    EXPECT_NE(BitsOf(surface.bitmap(), 24 * 24 * 4), before) << rop2;
    Rectangle(surface.dc(), 2, 2, 20, 16);
    EXPECT_EQ(BitsOf(surface.bitmap(), 24 * 24 * 4), before) << rop2;
    // The custom pen is swapped out before it is deleted.
    SelectObject(surface.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    DeleteObject(red);
  }
}

TEST(GdiRasterOps, InvertRectAndDrawFocusRectUndoThemselves) {
  MemoryDc surface(10, 10);
  RECT box{2, 2, 6, 6};
  // The box covers 2 to 5; column 6 is outside it.
  InvertRect(surface.dc(), &box);
  EXPECT_EQ(surface.At(2, 2), kBlack);
  EXPECT_EQ(surface.At(5, 5), kBlack);
  EXPECT_EQ(surface.At(6, 5), kWhite);
  InvertRect(surface.dc(), &box);
  EXPECT_EQ(surface.At(2, 2), kWhite);
  RECT focus{1, 1, 9, 9};
  // The dotted outline alternates pixels starting at the corner, so (1, 1) is inverted and (2, 1)
  // is not. Its last column and row are 8, so (9, 9) stays white.
  DrawFocusRect(surface.dc(), &focus);
  EXPECT_EQ(surface.At(1, 1), kBlack);
  EXPECT_EQ(surface.At(2, 1), kWhite);
  EXPECT_EQ(surface.At(8, 8), kBlack);
  EXPECT_EQ(surface.At(4, 4), kWhite);
  EXPECT_EQ(surface.At(9, 9), kWhite);
  DrawFocusRect(surface.dc(), &focus);
  EXPECT_EQ(surface.At(1, 1), kWhite);
}

TEST(GdiRasterOps, BitBltCombinesSourcePatternAndDestination) {
  constexpr COLORREF s = RGB(0xF0, 0x0F, 0x33);
  constexpr COLORREF d = RGB(0xCC, 0xAA, 0x0F);
  constexpr COLORREF p = RGB(0x81, 0x42, 0x18);
  struct Case {
    DWORD rop;
    COLORREF expected;
  };
  // Each expected colour is the bitwise rule applied to the three COLORREFs. The 0xFFFFFF mask
  // clears the top byte that ~ sets.
  const Case cases[] = {
      {SRCCOPY, s},
      {SRCAND, s & d},
      {SRCPAINT, s | d},
      {SRCINVERT, s ^ d},
      {NOTSRCCOPY, ~s & 0xFFFFFF},
      {SRCERASE, s & ~d & 0xFFFFFF},
      {NOTSRCERASE, ~(s | d) & 0xFFFFFF},
      {MERGEPAINT, (~s | d) & 0xFFFFFF},
      {DSTINVERT, ~d & 0xFFFFFF},
      {BLACKNESS, 0},
      {WHITENESS, 0xFFFFFF},
      {PATCOPY, p},
      {PATINVERT, p ^ d},
      {MERGECOPY, p & s},
  };
  MemoryDc source(4, 4);
  const HBRUSH sourceBrush = CreateSolidBrush(s);
  RECT all{0, 0, 4, 4};
  FillRect(source.dc(), &all, sourceBrush);
  const HBRUSH destBrush = CreateSolidBrush(d);
  const HBRUSH pattern = CreateSolidBrush(p);
  for (const Case& c : cases) {
    MemoryDc dest(6, 6);
    // The fill covers 0 to 3, so (3, 3) holds d; the 2 × 2 block at (1, 1) reaches only 2.
    FillRect(dest.dc(), &all, destBrush);
    SelectObject(dest.dc(), pattern);
    ASSERT_TRUE(BitBlt(dest.dc(), 1, 1, 2, 2, source.dc(), 0, 0, c.rop)) << std::hex << c.rop;
    EXPECT_EQ(dest.At(1, 1), c.expected) << std::hex << c.rop;
    EXPECT_EQ(dest.At(2, 2), c.expected) << std::hex << c.rop;
    EXPECT_EQ(dest.At(3, 3), d) << std::hex << c.rop;  // outside the block
    // The pattern brush is swapped out before dest is destroyed and before the brush is deleted
    // after the loop.
    SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
  }
  DeleteObject(sourceBrush);
  DeleteObject(destBrush);
  DeleteObject(pattern);
}

TEST(GdiRasterOps, MonochromeAndColourConvertThroughTheDcColours) {
  MemoryDc mono(4, 1, true);
  SetPixel(mono.dc(), 0, 0, kBlack);  // bits 0 1 1 1
  MemoryDc colour(4, 1);
  SetTextColor(colour.dc(), kBlue);
  SetBkColor(colour.dc(), kYellow);
  // Going from mono to colour, clear bits take the text colour (blue) and set bits take the
  // background colour (yellow).
  BitBlt(colour.dc(), 0, 0, 4, 1, mono.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(colour.At(0, 0), kBlue);
  EXPECT_EQ(colour.At(1, 0), kYellow);

  // Colour to monochrome: the source's background colour becomes white.
  SetBkColor(colour.dc(), kBlue);
  // The colour row reads blue, yellow, yellow, yellow. Only pixel 0 equals the blue background, so
  // it becomes white and the rest become black.
  BitBlt(mono.dc(), 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(mono.At(0, 0), kWhite);
  EXPECT_EQ(mono.At(1, 0), kBlack);
}

TEST(GdiRasterOps, StretchBltScalesAndMirrors) {
  MemoryDc source(2, 2);
  SetPixel(source.dc(), 0, 0, kRed);
  SetPixel(source.dc(), 1, 1, kBlue);
  MemoryDc dest(8, 8);
  // Each source pixel becomes a 2 × 2 block: red fills 0 to 1 and blue fills 2 to 3. (2, 0) comes
  // from the white source pixel (1, 0).
  ASSERT_TRUE(StretchBlt(dest.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(dest.At(0, 0), kRed);
  EXPECT_EQ(dest.At(1, 1), kRed);
  EXPECT_EQ(dest.At(2, 0), kWhite);
  EXPECT_EQ(dest.At(3, 3), kBlue);
  // A negative width mirrors: the source's left column lands left of x = 7.
  ASSERT_TRUE(StretchBlt(dest.dc(), 7, 4, -2, 2, source.dc(), 0, 0, 2, 2, SRCCOPY));
  // A width of -2 at x = 7 covers columns 5 and 6. Source column 0 lands at 6 and source column 1
  // at 5, so (5, 5) takes the blue of (1, 1).
  EXPECT_EQ(dest.At(6, 4), kRed);
  EXPECT_EQ(dest.At(5, 4), kWhite);
  EXPECT_EQ(dest.At(7, 4), kWhite);
  EXPECT_EQ(dest.At(5, 5), kBlue);
}

TEST(GdiDc, ClippingAndOriginsPlaceTheDrawing) {
  MemoryDc surface(20, 20);
  const HDC dc = surface.dc();
  // Logical (0, 0) maps to device (10, 5).
  SetViewportOrg(dc, 10, 5);
  SetPixel(dc, 0, 0, kRed);
  EXPECT_EQ(surface.At(0, 0), kRed);  // read through the same origin
  SetViewportOrg(dc, 0, 0);
  EXPECT_EQ(surface.At(10, 5), kRed);

  SaveDC(dc);
  IntersectClipRect(dc, 2, 2, 6, 6);
  // Removing the lower-right quarter of the 2 to 6 square leaves an L shape, which is why the clip
  // is complex while its box still spans 2 to 6.
  ExcludeClipRect(dc, 4, 4, 6, 6);
  RECT all{0, 0, 20, 20};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(surface.At(2, 2), kBlack);
  EXPECT_EQ(surface.At(5, 3), kBlack);
  EXPECT_EQ(surface.At(5, 5), 0xFFFFFFFFu);  // outside the clip: no pixel to read
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 6);
  // Restoring the saved state drops the clip, so (5, 5) can be read again and shows that the fill
  // never reached it.
  RestoreDC(dc, -1);
  EXPECT_EQ(surface.At(5, 5), kWhite);  // excluded
  EXPECT_EQ(surface.At(6, 3), kWhite);  // outside
  EXPECT_EQ(surface.At(1, 1), kWhite);

  // A metric mapping mode: 100 units of 0.01 inch are 96 pixels, y upwards.
  SetMapMode(dc, MM_LOENGLISH);
  POINT p{10, -10};
  // Ten units come to 9.6 pixels, which rounds to 10. The y axis flips, so -10 becomes 10.
  LPtoDP(dc, &p, 1);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 10);
}
