// Little-endian numbers in file bytes, with the bounds checked by the
// caller.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace mvn {

// Reads two bytes with the one at `at` as the low byte: bytes 0x34, 0x12 give 0x1234. The caller
// checks that at + 1 is in range.
inline std::uint16_t Word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}
// The word at `at` is the low half and the word at at + 2 the high half.
inline std::uint32_t DoubleWord(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(Word(bytes, at)) | static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16;
}
// Copies eight bytes into the double with no reordering.
inline double Double(std::string_view bytes, std::size_t at) {
  double x;
  std::memcpy(&x, bytes.data() + at, sizeof x);
  return x;
}

// Appends the low byte first, the inverse of Word.
inline void PutWord(std::string& out, std::uint16_t w) {
  out += static_cast<char>(w & 0xFF);
  out += static_cast<char>(w >> 8);
}
inline void PutDoubleWord(std::string& out, std::uint32_t d) {
  PutWord(out, static_cast<std::uint16_t>(d & 0xFFFF));
  PutWord(out, static_cast<std::uint16_t>(d >> 16));
}
inline void PutDouble(std::string& out, double x) {
  char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  out.append(bytes, sizeof bytes);
}

}  // namespace mvn
