// Reading an application icon from a BMP or ICO file.
#pragma once

#include "runtime/application_file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace mvn {

// Turns the bytes of a 32 x 32 BMP file, or of an ICO file with a 32 x 32
// image, into an application icon. Images of 1 or 4 bits per pixel keep their
// colours; 8, 24 and 32 bits per pixel are reduced to the sixteen standard
// colours. An ICO file's mask, or a 32-bit image's alpha channel, gives the
// transparent pixels; a BMP without alpha is opaque. On failure says why.
std::optional<IconImage> ImportIcon(std::span<const std::uint8_t> bytes, std::string& why);

}  // namespace mvn
