/*
 * Tests ParseBmpFile on files built in memory. MakeBmp writes the 14-byte file header and the
 * 40-byte info header, then a colour table and pixel rows padded to whole 32-bit words. Each test
 * either checks the parsed result or alters one field and expects the parse to fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gdi/bmp_file.h"

namespace {

// Little-endian, as BMP fields are stored: the lowest byte comes first.
void PutDword(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A well-formed file: width x height at `bits` per pixel with a full colour
// table for 8 bits or fewer.
std::vector<std::uint8_t> MakeBmp(int width, int height, int bits) {
  // For 8 bits this gives 256 entries; 24 and 32 bits have no table.
  const std::uint32_t colours = bits <= 8 ? 1u << bits : 0;
  // Rows are padded to a multiple of 4 bytes: width 5 at 24 bits is 15 bytes, and (120 + 31) / 32
  // * 4 gives 16.
  const std::uint32_t row = (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
  // 54 is the 14-byte file header plus the 40-byte info header; each colour table entry takes 4
  // bytes.
  const std::uint32_t offset = 54 + 4 * colours;
  std::vector<std::uint8_t> bytes(offset + row * height, 0x5A);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutDword(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  PutDword(bytes, 6, 0);
  PutDword(bytes, 10, offset);
  PutDword(bytes, 14, 40);
  PutDword(bytes, 18, static_cast<std::uint32_t>(width));
  PutDword(bytes, 22, static_cast<std::uint32_t>(height));
  PutWord(bytes, 26, 1);
  PutWord(bytes, 28, static_cast<std::uint16_t>(bits));
  PutDword(bytes, 30, 0);
  PutDword(bytes, 34, 12345);  // a wrong image size: it is recomputed
  // A used-colour count of 0 stands for the full table of 2^bits entries, which is what MakeBmp
  // writes.
  PutDword(bytes, 46, 0);
  return bytes;
}

TEST(BmpFileTest, WellFormedFilesOfEveryDepth) {
  for (int bits : {1, 4, 8, 24, 32}) {
    const auto bytes = MakeBmp(5, 3, bits);
    const auto image = ParseBmpFile(bytes);
    ASSERT_TRUE(image) << bits;
    const std::uint32_t row = (5u * bits + 31) / 32 * 4;
    EXPECT_EQ(image->pixels.size(), row * 3) << bits;
    EXPECT_EQ(image->header().biSizeImage, row * 3) << bits;
    EXPECT_EQ(image->header().biWidth, 5);
    // info holds the header followed by the colour table at 4 bytes per entry: 4 << 8 is 1024
    // bytes for 8 bits.
    EXPECT_EQ(image->info.size(), sizeof(BITMAPINFOHEADER) + (bits <= 8 ? 4u << bits : 0u)) << bits;
  }
}

TEST(BmpFileTest, MalformedFilesAreRefused) {
  using Change = std::function<void(std::vector<std::uint8_t>&)>;
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"not BM", [](auto& b) { b[0] = 'X'; }},
      {"truncated pixels", [](auto& b) { b.resize(b.size() - 1); }},
      {"truncated header", [](auto& b) { b.resize(50); }},
      {"info header of another size", [](auto& b) { PutDword(b, 14, 12); }},
      {"zero width", [](auto& b) { PutDword(b, 18, 0); }},
      {"negative height", [](auto& b) { PutDword(b, 22, static_cast<std::uint32_t>(-3)); }},
      {"absurd width", [](auto& b) { PutDword(b, 18, 0x7FFFFFFF); }},
      {"absurd both", [](auto& b) { PutDword(b, 18, 16384), PutDword(b, 22, 16384); }},
      {"two planes", [](auto& b) { PutWord(b, 26, 2); }},
      {"16 bits", [](auto& b) { PutWord(b, 28, 16); }},
      {"compressed", [](auto& b) { PutDword(b, 30, 1); }},
      {"more colours than bits index", [](auto& b) { PutDword(b, 46, 257); }},
      {"pixel offset past the end", [](auto& b) { PutDword(b, 10, 0xFFFFFFF0); }},
      {"pixel offset inside the colour table", [](auto& b) { PutDword(b, 10, 60); }},
  };
  // Each case starts from a valid 5 x 3 file at 8 bits, so the one changed field is what makes it
  // fail.
  for (const auto& c : cases) {
    auto bytes = MakeBmp(5, 3, 8);
    c.change(bytes);
    EXPECT_FALSE(ParseBmpFile(bytes)) << c.what;
  }
}

TEST(BmpFileTest, FewerColoursUsedShortenTheTable) {
  auto bytes = MakeBmp(4, 2, 8);
  // Three used colours shorten the table to 12 bytes, so the pixels start at 66, and two rows of 4
  // bytes end the file at 74.
  PutDword(bytes, 46, 3);
  PutDword(bytes, 10, 54 + 12);
  bytes.resize(54 + 12 + 4 * 2);
  const auto image = ParseBmpFile(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->info.size(), sizeof(BITMAPINFOHEADER) + 12);
  EXPECT_EQ(image->header().biClrUsed, 3u);
}

}  // namespace
