// The sixteen standard display colours, in the order of a 4-bit icon's colour
// table. Icons of more colours are reduced to these.
#pragma once

#include <array>
#include <cstdint>

namespace mvn {

struct PaletteColour {
  std::uint8_t red, green, blue;
};

inline constexpr std::array<PaletteColour, 16> kStandardPalette = {{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128},   {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},     {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
}};

}  // namespace mvn
