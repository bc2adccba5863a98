// Fuzz target: the bytes of a bitmap file (Form bitmaps). Whatever is
// taken holds exactly the pixel bytes its header describes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gdi/bmp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image = ParseBmpFile(std::span<const std::uint8_t>(data, size));
  if (!image) return 0;
  const BITMAPINFOHEADER& header = image->header();
  const std::uint64_t row = (static_cast<std::uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  if (image->pixels.size() != row * static_cast<std::uint64_t>(header.biHeight)) std::abort();
  if (image->pixels.size() > size || image->info.size() < sizeof(BITMAPINFOHEADER)) std::abort();
  return 0;
}
