/*
 * Tests ExpandCompressedBitmap against hand-built packed images and the result code each should
 * give. It also checks that oversized sources are refused and which file names count as compressed
 * bitmaps.
 */
#include "install/compressed_bitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using std::string_literals::operator""s;

// A header of four bytes with the fill table right after it.
std::string Packed(unsigned length, const std::string& codes) {
  std::string packed = "\x00\x04"s;
  // The expanded length goes high byte first: 0x0102 gives the bytes 0x01, 0x02.
  packed += static_cast<char>(length >> 8);
  packed += static_cast<char>(length & 0xFF);
  packed += "ABCDEF";
  return packed + codes;
}

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(CompressedBitmap, Expands) {
  struct Case {
    const char* name;
    std::string packed;
    unsigned code;
    std::string image;
  };
  // In the long case, eight runs of 31 and one of 10 make 258 bytes, which is 0x0102.
  const Case cases[] = {
      {"count and value", Packed(3, "\x03z"), 0, "zzz"},
      {"fill bytes by code / 32", Packed(6, "\x22\x41\xC3"s), 0, "AABFFF"},
      {"zero count writes nothing", Packed(2, "\x00q\x02r"s), 0, "rr"},
      {"a run stops at the length", Packed(2, "\x05x"), 0, "xx"},
      {"length over 255, high byte first", Packed(0x0102, Repeated("\x1fy", 8) + "\x0ay"), 0,
       std::string(0x0102, 'y')},
      {"empty image", Packed(0, ""), 0, ""},
      {"data ends early", Packed(5, "\x03z"), 30, ""},
      {"count without its value", Packed(5, "\x03"), 30, ""},
      {"code that never occurs", Packed(5, "\xE1"), 30, ""},
      {"fill table past the end", "\x00\x40\x00\x01"s, 30, ""},
      {"expanded length too large", Packed(61441, "\x01z"), 8, ""},
  };
  for (const Case& c : cases) {
    // Starting from "old" shows that a successful expansion replaces the output rather than
    // appending; after a nonzero code the output is not checked.
    std::string image = "old";
    EXPECT_EQ(ExpandCompressedBitmap(c.packed, &image), c.code) << c.name;
    if (c.code == 0) {
      EXPECT_EQ(image, c.image) << c.name;
    }
  }
}

TEST(CompressedBitmap, RefusesSourcesOverTheLimit) {
  // The limit is tested with no output pointer at all.
  EXPECT_EQ(ExpandCompressedBitmap(Packed(1, std::string(61440, '\x01')), nullptr), 8u);
}

TEST(CompressedBitmap, Names) {
  struct Case {
    const char* name;
    bool compressed;
  };
  // The extension matches without regard to case, and at least one character must come before it.
  const Case cases[] = {{"LOGO.BM$", true}, {"logo.bm$", true}, {"x.bM$", true}, {".BM$", false},
                        {"LOGO.BMP", false}, {"LOGO.BX$", false}, {"LOGOBM$", false}};
  for (const Case& c : cases) EXPECT_EQ(IsCompressedBitmapName(c.name), c.compressed) << c.name;
}

}  // namespace
