// Reading bitmap files (.bmp): a 14-byte file header beginning "BM" whose
// last four bytes give the offset of the pixel data, a 40-byte information
// header, a colour table (biClrUsed entries, or when that is 0 two, 16 or
// 256 for 1, 4 and 8 bits per pixel, none for more), then the pixel rows.
// The image size is always recomputed from the width, the height and the
// bits per pixel, whatever the header says. The bytes come from outside:
// every field is checked, and a file that does not hold what it claims is
// refused, never read past.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"

// The largest width or height taken, and the largest image in bytes.
inline constexpr std::int32_t kMaxBmpSide = 16384;
inline constexpr std::uint32_t kMaxBmpImageBytes = 64u * 1024 * 1024;

struct BmpImage {
  // The information header followed by the colour table, as a BITMAPINFO.
  std::vector<std::uint8_t> info;
  std::vector<std::uint8_t> pixels;
  const BITMAPINFOHEADER& header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(info.data()); }
};

// Nothing when the bytes are not such a file: not "BM", an information
// header of another size, no width or height or absurd ones, other planes
// than 1, bits per pixel other than 1, 4, 8, 24 or 32, compression, more
// colours than the bits can index, or a colour table or pixel data that
// does not lie inside the file.
std::optional<BmpImage> ParseBmpFile(std::span<const std::uint8_t> bytes);
