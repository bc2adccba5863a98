// Compressed bitmaps of the distribution disks (files named *.BM$), which
// the copier expands into the bitmap they stand for (*.BMP).
//
// Layout: byte 1 is the offset H of a table of six fill bytes (H to H+5,
// numbered 1 to 6); bytes 2 and 3 are the expanded length, high byte first;
// byte 0 is not used. Codes follow the fill table until the expanded length
// is reached: a code below 32 is a count and the next byte the value to
// repeat; a code of 32 or more repeats fill byte code / 32, code % 32 times.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Neither a compressed file nor its expansion may exceed this many bytes.
inline constexpr std::size_t kMaxBitmapBytes = 61440;

// True for a name longer than four characters ending in ".BM$" (B and M in
// either case).
bool IsCompressedBitmapName(std::string_view name);

// Expands `packed` into `image`. Returns 0, or the copier's error code: 8
// when either size exceeds kMaxBitmapBytes, 30 when the data ends (or holds
// a code that never occurs) before the image is complete.
unsigned ExpandCompressedBitmap(std::string_view packed, std::string* image);
