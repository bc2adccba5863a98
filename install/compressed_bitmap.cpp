/*
 * Recognises compressed bitmap names and expands their run codes into the bitmap, writing runs
 * until the length in the header is reached and failing when the data runs out first.
 */
#include "install/compressed_bitmap.h"

#include <algorithm>

#include "install/copy_error_codes.h"

bool IsCompressedBitmapName(std::string_view name) {
  if (name.size() <= 4) return false;
  const std::string_view ext = name.substr(name.size() - 4);
  return ext[0] == '.' && (ext[1] == 'B' || ext[1] == 'b') && (ext[2] == 'M' || ext[2] == 'm') &&
         ext[3] == '$';
}

unsigned ExpandCompressedBitmap(std::string_view packed, std::string* image) {
  if (packed.size() > kMaxBitmapBytes) return kCopyNoMemory;
  if (packed.size() < 4) return kCopyShortRead;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(packed[i]); };
  const std::size_t table = byte(1);
  const std::size_t length = static_cast<std::size_t>(byte(2)) << 8 | byte(3);
  if (length > kMaxBitmapBytes) return kCopyNoMemory;
  image->clear();
  if (length == 0) return 0;
  // The six fill bytes at table to table+5 must lie in the data; the codes start right after them.
  if (table + 6 > packed.size()) return kCopyShortRead;
  image->reserve(length);
  std::size_t at = table + 6;
  while (image->size() < length) {
    if (at >= packed.size()) return kCopyShortRead;
    const unsigned code = byte(at++);
    std::size_t count;
    char value;
    if (code < 32) {
      if (at >= packed.size()) return kCopyShortRead;
      count = code;
      value = packed[at++];
    } else if (code < 224) {
      count = code % 32;
      // For code 101, fill byte 101 / 32 = 3, at packed[table + 2], repeats 101 % 32 = 5 times; a
      // count of 0 adds nothing.
      value = packed[table + code / 32 - 1];
    } else {
      // A code of 224 or more would name fill byte 7, beyond the table.
      return kCopyShortRead;
    }
    // A run never writes past the length the header promises.
    image->append(std::min(count, length - image->size()), value);
  }
  return 0;
}
