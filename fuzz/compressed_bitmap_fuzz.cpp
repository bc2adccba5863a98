// Fuzz target: a compressed bitmap (*.BM$) of the installer's disks. An
// expansion holds exactly the length its header gives, never more than
// the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "install/compressed_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string image;
  if (ExpandCompressedBitmap(std::string_view(reinterpret_cast<const char*>(data), size), &image) != 0) return 0;
  if (size < 4 || image.size() != (std::size_t{data[2]} << 8 | data[3]) || image.size() > kMaxBitmapBytes)
    std::abort();
  return 0;
}
