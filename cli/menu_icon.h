// Icons of menu items: the icon of an application file (.mva), or of an ICO
// or BMP file, as a PNG in the user's icon theme directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/application_file.h"

namespace mvn {

// The pixels of an icon (1 or 4 bits per pixel with its colour table, rows
// bottom up, as stored) as 0xAARRGGBB, top row first; the mask's pixels are
// transparent.
std::vector<std::uint32_t> IconPixels(const IconImage& icon);

// Writes the icon of `icon_file` (a host path) to `png_path`; false when the
// file holds no icon that can be read or the PNG cannot be written.
bool WriteMenuIcon(const std::string& icon_file, const std::string& png_path);

}  // namespace mvn
