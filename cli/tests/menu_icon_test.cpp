#include "cli/menu_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A 32 x 32 icon of 4 bits per pixel: black but for a red top-left pixel, a
// white bottom-right one and a transparent pixel right of the red one.
mvn::IconImage Icon() {
  mvn::IconImage icon;
  icon.width = 32;
  icon.height = 32;
  icon.bits_per_pixel = 4;
  icon.colour_table.assign(64, 0);
  icon.colour_table[1 * 4 + 2] = 0xFF;                                    // 1: red (blue, green, red, 0)
  for (int i = 0; i < 3; ++i) icon.colour_table[15 * 4 + i] = 0xFF;       // 15: white
  icon.image.assign(16 * 32, 0);
  icon.mask.assign(4 * 32, 0);
  icon.image[31 * 16] = 0x10;         // stored last row: the top one; its first pixel
  icon.image[0 * 16 + 15] = 0x0F;     // stored first row: the bottom one; its last pixel
  icon.mask[31 * 4] = 0x40;           // the top row's second pixel
  return icon;
}

TEST(MenuIcon, PixelsTopRowFirstWithTransparency) {
  const std::vector<std::uint32_t> pixels = mvn::IconPixels(Icon());
  ASSERT_EQ(pixels.size(), 32u * 32u);
  EXPECT_EQ(pixels[0], 0xFFFF0000u);
  EXPECT_EQ(pixels[1] >> 24, 0u);
  EXPECT_EQ(pixels[2], 0xFF000000u);
  EXPECT_EQ(pixels[32 * 32 - 1], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[32 * 31], 0xFF000000u);
}

}  // namespace
