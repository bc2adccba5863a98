/*
 * Tests ImportIcon, which turns a BMP or ICO file image into a 32 x 32 icon of stored rows (bottom
 * row first), colour table and transparency mask, and it also checks the built-in default icon.
 * Test files come from bitmap_builder.h. The helpers read back a pixel's 4-bit index or mask bit
 * with y counted from the top. The cases cover row order, reduction of colours, alpha, the choice
 * among ICO images, refusals and truncated input.
 */
#include "cli/icon_import.h"

#include "cli/default_icon.h"
#include "cli/tests/bitmap_builder.h"

#include <gtest/gtest.h>

namespace mvn::test {
namespace {

// The stored 4-bit palette index of pixel (x, y), y counted from the top.
int StoredIndex(const IconImage& icon, int x, int y) {
  // A 4-bit row of 32 pixels is 16 bytes, and rows are stored bottom first, so pixel (x, y) lies
  // in stored row 31 - y. For example, (5, 5) is byte 26 * 16 + 2 = 418, and because x is odd it
  // is the low nibble.
  const std::uint8_t byte = icon.image[static_cast<std::size_t>((31 - y) * 16 + x / 2)];
  return x % 2 == 0 ? byte >> 4 : byte & 15;
}

bool Transparent(const IconImage& icon, int x, int y) {
  // A mask row is 4 bytes of one bit per pixel, leftmost pixel in the high bit, and a set bit
  // means transparent. For example, (3, 0) is bit 4 of byte 124.
  return (icon.mask[static_cast<std::size_t>((31 - y) * 4 + x / 8)] >> (7 - x % 8)) & 1;
}

IconImage ImportOrFail(const Bytes& file) {
  std::string why;
  std::optional<IconImage> icon = ImportIcon(file, why);
  EXPECT_TRUE(icon.has_value()) << why;
  // Returns an empty icon on failure so the test can still reach its own expectations after the
  // recorded failure.
  return icon.value_or(IconImage{});
}

// A negative height marks rows stored top down, and the importer must turn them bottom up. In a
// 1-bit image with 4-byte rows, the file's first row therefore lands at byte 124. A BMP carries no
// mask, so all 128 mask bytes must be clear.
TEST(IconImport, OneBitTopDownBmpKeepsItsColoursAndIsFlipped) {
  const Bytes colours = {10, 20, 30, 0, 40, 50, 60, 0};
  Bytes rows(128, 0);
  rows[0] = 0x80;  // stored first, so the top row: its leftmost pixel is set
  const IconImage icon = ImportOrFail(Bmp(InfoHeader(32, -32, 1), colours, rows));
  EXPECT_EQ(icon.bits_per_pixel, 1);
  EXPECT_EQ(icon.colour_table, colours);
  EXPECT_EQ(icon.image[31 * 4], 0x80);  // the top row is stored last
  EXPECT_EQ(std::count(icon.mask.begin(), icon.mask.end(), 0), 128);
  EXPECT_EQ(CheckIconImage(icon), "");
}

// Each colour becomes one of the 16 standard colours: here 9 is red, 15 white, 7 silver, 4 navy
// and 0 black. BMP pixels are stored blue, green, red, which is why set writes them in that order.
TEST(IconImport, TrueColourIsReducedToTheStandardColours) {
  Bytes rows(32 * 32 * 3, 0);
  auto set = [&rows](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::size_t at = static_cast<std::size_t>((31 - y) * 96 + x * 3);
    rows[at] = b;
    rows[at + 1] = g;
    rows[at + 2] = r;
  };
  set(0, 0, 250, 10, 10);     // near red
  set(1, 0, 250, 250, 240);   // near white
  set(2, 0, 190, 190, 200);   // near silver
  set(31, 31, 0, 0, 120);     // near navy
  const IconImage icon = ImportOrFail(Bmp(InfoHeader(32, 32, 24), {}, rows));
  EXPECT_EQ(icon.bits_per_pixel, 4);
  EXPECT_EQ(StoredIndex(icon, 0, 0), 9);
  EXPECT_EQ(StoredIndex(icon, 1, 0), 15);
  EXPECT_EQ(StoredIndex(icon, 2, 0), 7);
  EXPECT_EQ(StoredIndex(icon, 31, 31), 4);
  EXPECT_EQ(StoredIndex(icon, 5, 5), 0);
  EXPECT_EQ(icon.colour_table[9 * 4 + 2], 255);  // standard red: blue, green, red, 0
}

// Alpha 0 makes a pixel transparent and stored as index 0. Its opaque red neighbour keeps index 9.
TEST(IconImport, AlphaChannelGivesTheMask) {
  Bytes rows(32 * 32 * 4, 0);
  for (std::size_t p = 0; p < 32 * 32; ++p) {
    rows[p * 4 + 2] = 255;  // red
    rows[p * 4 + 3] = 255;  // opaque
  }
  rows[(31 * 32 + 3) * 4 + 3] = 0;  // pixel (3, 0) transparent
  const IconImage icon = ImportOrFail(Bmp(InfoHeader(32, 32, 32), {}, rows));
  EXPECT_TRUE(Transparent(icon, 3, 0));
  EXPECT_EQ(StoredIndex(icon, 3, 0), 0);  // transparent pixels are black
  EXPECT_FALSE(Transparent(icon, 4, 0));
  EXPECT_EQ(StoredIndex(icon, 4, 0), 9);
}

// The 16 x 16 image comes first and must be passed over. The 32 x 32 one's pixels and mask come
// through unchanged, while every fourth, reserved byte of its colour table is cleared.
TEST(IconImport, IcoPicksTheFourBit32By32ImageWithItsMask) {
  Bytes small = InfoHeader(16, 32, 4);
  const Bytes small_rest(64 + 128 + 64, 0);
  small.insert(small.end(), small_rest.begin(), small_rest.end());
  Bytes large = InfoHeader(32, 64, 4);
  const Bytes colours = Counting(64, 7);
  const Bytes pixels = Counting(512, 15);
  Bytes mask(128, 0);
  mask[0] = 0x01;  // bottom row, pixel 7
  for (const Bytes* part : {&colours, &pixels, static_cast<const Bytes*>(&mask)}) large.insert(large.end(), part->begin(), part->end());
  const IconImage icon = ImportOrFail(Ico({{16, 16, small}, {32, 32, large}}));
  EXPECT_EQ(icon.bits_per_pixel, 4);
  EXPECT_EQ(icon.image, pixels);
  EXPECT_EQ(icon.mask, mask);
  EXPECT_TRUE(Transparent(icon, 7, 31));
  for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(icon.colour_table[i], i % 4 == 3 ? 0 : colours[i]) << i;
}

// Each refusal must name its reason. The PNG-only ICO has a 32 x 32 entry whose data is not a
// bitmap header. The 8-bit BMP has a two-entry table, but one pixel in it uses index 5.
TEST(IconImport, UnusableFilesAreRefused) {
  const Bytes png_only = Ico({{32, 32, Bytes{0x89, 'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0}}});
  Bytes bad_index = Counting(1024, 1);
  bad_index[100] = 5;
  struct Case {
    const char* label;
    Bytes file;
    const char* why;
  };
  const Case cases[] = {
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a BMP or ICO"},
      {"png icon", png_only, "no 32 x 32 bitmap"},
      {"wrong size", Bmp(InfoHeader(32, 16, 4), Bytes(64), Bytes(256)), "32 x 16 pixels"},
      {"16 bits", Bmp(InfoHeader(32, 32, 16), {}, Bytes(2048)), "16 bits per pixel"},
      {"compressed", Bmp(InfoHeader(32, 32, 8, 0, 1), Bytes(1024), Bytes(1024)), "compressed"},
      {"index past table", Bmp(InfoHeader(32, 32, 8, 2), Bytes(8), bad_index), "colour table does not hold"},
      {"pixels cut", Bmp(InfoHeader(32, 32, 4), Bytes(64), Bytes(511)), "cut short"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ImportIcon(c.file, why).has_value()) << c.label;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.label << ": " << why;
  }
}

// Every prefix of a valid ICO and of a valid BMP, from 0 bytes up to one byte short, must be
// refused, which reaches each bounds check on the way in.
TEST(IconImport, CutFilesNeverReadPastTheirEnd) {
  Bytes large = InfoHeader(32, 64, 4);
  const Bytes rest(64 + 512 + 128, 0x11);
  large.insert(large.end(), rest.begin(), rest.end());
  for (const Bytes& file : {Ico({{32, 32, large}}), Bmp(InfoHeader(32, 32, 4), Bytes(64), Bytes(512))}) {
    for (std::size_t size = 0; size < file.size(); ++size) {
      std::string why;
      EXPECT_FALSE(ImportIcon(std::span(file).first(size), why).has_value()) << size;
    }
  }
}

// The built-in icon must pass the same check as an imported one, with a transparent corner and an
// opaque centre.
TEST(IconImport, DefaultIconCanBeStored) {
  const IconImage icon = DefaultIcon();
  EXPECT_EQ(CheckIconImage(icon), "");
  EXPECT_TRUE(Transparent(icon, 0, 0));
  EXPECT_FALSE(Transparent(icon, 16, 16));
  EXPECT_EQ(StoredIndex(icon, 5, 5), 15);  // the white "M"
}

}  // namespace
}  // namespace mvn::test
