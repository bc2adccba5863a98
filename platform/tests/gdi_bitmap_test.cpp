#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/tests/gdi_test_support.h"

namespace {

// A BITMAPINFO with room for a 256-entry colour table.
struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

}  // namespace

TEST(GdiBitmaps, BitsRoundTripWithWordPaddedRows) {
  EnsureGuiApplication();
  // 10 pixels wide: two bytes of pixels per row, already a whole word.
  const BYTE mono[] = {0xC0, 0x40, 0x01, 0x80};
  const HBITMAP bitmap = CreateBitmap(10, 2, 1, 1, mono);
  BYTE back[4] = {};
  EXPECT_EQ(GetBitmapBits(bitmap, sizeof back, back), 4);
  EXPECT_EQ(std::memcmp(back, mono, 4), 0);
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(dc, 2, 0), kBlack);
  EXPECT_EQ(GetPixel(dc, 9, 0), kWhite);
  EXPECT_EQ(GetPixel(dc, 7, 1), kWhite);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);

  const BYTE colour[] = {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0};
  const HBITMAP c = CreateBitmap(1, 2, 1, 32, nullptr);
  EXPECT_EQ(SetBitmapBits(c, sizeof colour, colour), 8);
  BYTE again[8] = {};
  EXPECT_EQ(GetBitmapBits(c, sizeof again, again), 8);
  EXPECT_EQ(std::memcmp(again, colour, 8), 0);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), 0);  // no such device format
  DeleteObject(c);
}

TEST(GdiDibs, RoundTripThroughBitmapsAtEachDepth) {
  MemoryDc screen(1, 1);
  for (WORD depth : {WORD{1}, WORD{4}, WORD{24}, WORD{32}}) {
    DibInfo in{};
    in.header.biWidth = 5;
    in.header.biHeight = 3;  // bottom row first
    in.header.biBitCount = depth;
    const int colours = DibColorCount(in.header);
    // Black and white, or the 16 standard colours, so that GetDIBits finds
    // the same indices again.
    for (int i = 0; i < colours; ++i) {
      const BYTE v = depth == 1 ? 255 : static_cast<BYTE>(i & 8 ? 255 : 128);
      const bool all = depth == 1 && i == 1;
      in.colors[i] = RGBQUAD{static_cast<BYTE>(all || i & 4 ? v : 0),
                             static_cast<BYTE>(all || i & 2 ? v : 0),
                             static_cast<BYTE>(all || i & 1 ? v : 0), 0};
    }
    if (depth == 4) {
      in.colors[7] = RGBQUAD{192, 192, 192, 0};
      in.colors[8] = RGBQUAD{128, 128, 128, 0};
    }
    std::vector<BYTE> bits(DibImageBytes(in.header));
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<BYTE>(i * 37 + 11);
    // Padding bytes at the end of each row are not pixels.
    const DWORD row = DibRowBytes(in.header);
    const DWORD used = (5 * depth + 7) / 8;
    for (int y = 0; y < 3; ++y)
      for (DWORD b = used; b < row; ++b) bits[y * row + b] = 0;
    if (depth == 1 || depth == 4)
      for (int y = 0; y < 3; ++y) bits[y * row + used - 1] &= depth == 1 ? 0xF8 : 0xF0;
    if (depth == 32)
      for (size_t i = 3; i < bits.size(); i += 4) bits[i] = 0;
    const HBITMAP bitmap = CreateDIBitmap(screen.dc(), &in.header, CBM_INIT, bits.data(), in.info(), DIB_RGB_COLORS);
    ASSERT_NE(bitmap, 0) << depth;
    DibInfo out{};
    out.header.biBitCount = depth;
    std::vector<BYTE> back(bits.size(), 0xEE);
    EXPECT_EQ(GetDIBits(screen.dc(), bitmap, 0, 3, back.data(), out.info(), DIB_RGB_COLORS), 3);
    EXPECT_EQ(out.header.biSizeImage, bits.size());
    EXPECT_EQ(back, bits) << depth;
    DeleteObject(bitmap);
  }
}

TEST(GdiDibs, BottomUpRowsAndRunLengthsLandWhereTheyBelong) {
  MemoryDc surface(4, 4);
  DibInfo info{};
  info.header.biWidth = 4;
  info.header.biHeight = 2;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RLE8;
  info.header.biClrUsed = 2;
  info.colors[0] = RGBQUAD{0, 0, 255, 0};  // red
  info.colors[1] = RGBQUAD{255, 0, 0, 0};  // blue
  // Bottom row: 4 x red; end of line; top row: 1 x blue, absolute run 0 1 0; end.
  const BYTE rle[] = {4, 0, 0, 0, 1, 1, 0, 3, 0, 1, 0, 0, 0, 1};
  info.header.biSizeImage = sizeof rle;
  ASSERT_EQ(StretchDIBits(surface.dc(), 0, 0, 4, 2, 0, 0, 4, 2, rle, info.info(), DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(surface.At(0, 1), kRed);
  EXPECT_EQ(surface.At(3, 1), kRed);
  EXPECT_EQ(surface.At(0, 0), kBlue);
  EXPECT_EQ(surface.At(1, 0), kRed);
  EXPECT_EQ(surface.At(2, 0), kBlue);
  EXPECT_EQ(surface.At(0, 2), kWhite);

  // Palette-index colour tables are refused.
  EXPECT_EQ(StretchDIBits(surface.dc(), 0, 0, 4, 2, 0, 0, 4, 2, rle, info.info(), DIB_PAL_COLORS, SRCCOPY), 0);
}

TEST(GdiIcons, MaskShowsTheScreenThroughAndImageIsDrawnElsewhere) {
  MemoryDc surface(4, 2);
  const HBRUSH red = CreateSolidBrush(kRed);
  RECT all{0, 0, 4, 2};
  FillRect(surface.dc(), &all, red);
  // 4 x 2 icon; AND 1 = transparent. Row 0: transparent left half.
  const BYTE andBits[] = {0xC0, 0, 0x00, 0};
  // XOR at 4 bits per pixel: row 0 white everywhere, row 1 blue (index 12).
  const BYTE xorBits[] = {0xFF, 0xFF, 0xCC, 0xCC};
  const HICON icon = CreateIcon(0, 4, 2, 1, 4, andBits, xorBits);
  ASSERT_NE(icon, 0);
  ASSERT_TRUE(DrawIcon(surface.dc(), 0, 0, icon));
  EXPECT_EQ(surface.At(0, 0), RGB(0, 255, 255));  // red inverted by the white image
  EXPECT_EQ(surface.At(2, 0), kWhite);
  EXPECT_EQ(surface.At(1, 1), kBlue);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(surface.dc(), 0, 0, icon));
  DeleteObject(red);
}
