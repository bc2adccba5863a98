/*
 * Builds the icon that is used when none is given. Each character of a 32-row text picture becomes
 * a 4-bit index into the standard palette, two pixels per image byte. Every '.' also sets that
 * pixel's bit in the mask. The colour table is the standard palette written as blue, green, red
 * and a zero byte per entry. The image is filled bottom row first, so the picture is read in
 * reverse row order.
 */
#include "cli/default_icon.h"

#include "cli/icon_palette.h"

#include <string_view>

namespace mvn {
namespace {

// Top row first. '.' is transparent; the other letters are palette colours.
constexpr std::string_view kPicture[32] = {
    "................................",
    "................................",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "..kbbwwwbbbbbbbbbbbbbbbbwwwbbk..",
    "..kbbwwwwbbbbbbbbbbbbbbwwwwbbk..",
    "..kbbwwwwwbbbbbbbbbbbbwwwwwbbk..",
    "..kbbwwwwwwbbbbbbbbbbwwwwwwbbk..",
    "..kbbwwwbwwwbbbbbbbbwwwbwwwbbk..",
    "..kbbwwwbbwwwbbbbbbwwwbbwwwbbk..",
    "..kbbwwwbbbwwwbbbbwwwbbbwwwbbk..",
    "..kbbwwwbbbbwwwbbwwwbbbbwwwbbk..",
    "..kbbwwwbbbbbwwwwwwbbbbbwwwbbk..",
    "..kbbwwwbbbbbbwwwwbbbbbbwwwbbk..",
    "..kbbwwwbbbbbbbwwbbbbbbbwwwbbk..",
    "..kbbwwwbbbbbbbbbbbbbbbbwwwbbk..",
    "..kbbwwwbbbbbbbbbbbbbbbbwwwbbk..",
    "..kbbwwwbbbbbbbbbbbbbbbbwwwbbk..",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "..kbbbbbbbbbbbbbbbbbbbbbyybbbk..",
    "..kbbbbbbbbbbbbbbbbbbyybyybbbk..",
    "..kbbbbbbbbbbbbbbyybbyybyybbbk..",
    "..kbbbbbbbbbbyybbyybbyybyybbbk..",
    "..kbbbbbbyybbyybbyybbyybyybbbk..",
    "..kbbbbbbyybbyybbyybbyybyybbbk..",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "................................",
    "................................",
    "................................",
};

// Maps picture letters to kStandardPalette indices. Any letter not listed here also becomes index
// 0.
std::uint8_t ColourIndex(char c) {
  switch (c) {
    case 'k': return 0;   // black
    case 'b': return 4;   // navy
    case 'y': return 11;  // yellow
    case 'w': return 15;  // white
    default: return 0;    // transparent pixels are black under the mask
  }
}

}  // namespace

IconImage DefaultIcon() {
  IconImage icon;
  icon.width = 32;
  icon.height = 32;
  icon.bits_per_pixel = 4;
  // Four bytes per palette entry, in blue, green, red, zero order.
  for (const PaletteColour& c : kStandardPalette) icon.colour_table.insert(icon.colour_table.end(), {c.blue, c.green, c.red, 0});
  icon.image.assign(IconImageSize(32, 32, 4), 0);
  icon.mask.assign(IconMaskSize(32, 32), 0);
  for (int row = 0; row < 32; ++row) {
    const std::string_view line = kPicture[31 - row];  // stored bottom row first
    for (int x = 0; x < 32; ++x) {
      const char c = line[static_cast<std::size_t>(x)];
      // With 32 pixels per row, row * 32 + x numbers pixels continuously. pixel / 2 picks the
      // image byte and pixel / 8 the mask byte, with no gap between rows.
      const std::size_t pixel = static_cast<std::size_t>(row * 32 + x);
      // Even x goes in the high nibble, odd x in the low one. For example, row 0 with x 5 is pixel
      // 5, which lands in the low nibble of byte 2.
      icon.image[pixel / 2] |= static_cast<std::uint8_t>(ColourIndex(c) << (x % 2 == 0 ? 4 : 0));
      // A set mask bit marks a transparent pixel, with the leftmost pixel in the top bit. For
      // example, x 9 sets 0x40 in byte pixel / 8.
      if (c == '.') icon.mask[pixel / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return icon;
}

}  // namespace mvn
