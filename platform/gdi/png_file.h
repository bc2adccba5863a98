// Writing a picture as a PNG file (menu icons of installed applications).
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes `width` x `height` pixels, 0xAARRGGBB each, top row first, to the
// host path. False when the pixels do not fill the picture or the file
// cannot be written.
bool WritePngFile(const std::string& host_path, int width, int height, std::span<const std::uint32_t> argb);
