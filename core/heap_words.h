// Little-endian 16-bit words inside memory blocks. The string heap's free
// lists and the alpha array layout are made of such words, and the alpha
// array layout is also a file format, so the byte order is fixed here rather
// than left to the host.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mvn {

inline std::uint16_t ReadWord(const std::byte* base, std::size_t offset) {
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(base[offset]) |
                                    (std::to_integer<unsigned>(base[offset + 1]) << 8));
}

inline void WriteWord(std::byte* base, std::size_t offset, unsigned value) {
  base[offset] = static_cast<std::byte>(value & 0xFF);
  base[offset + 1] = static_cast<std::byte>((value >> 8) & 0xFF);
}

}  // namespace mvn
