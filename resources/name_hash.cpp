/*
 * Implements the case-folding name hash and comparison; both clear bit 5 of every byte, so 'a'
 * (0x61) and 'A' (0x41) fold alike.
 */
#include "resources/name_hash.h"

namespace mvn {

namespace {
constexpr std::uint8_t kCaseBit = 0x20;

constexpr std::uint8_t Folded(char c) { return static_cast<std::uint8_t>(c) & ~kCaseBit & 0xFF; }
}  // namespace

std::uint16_t NameHash(std::string_view name) {
  std::uint16_t h = 0;
  for (char c : name) {
    const std::uint8_t folded = Folded(c);
    if (folded == 0) break;
    h = static_cast<std::uint16_t>((h << 1) | (h >> 15));
    h = static_cast<std::uint16_t>(h - folded);
  }
  // For the name "A": h rotates from 0 to 0, minus 0x41 gives 0xFFBF, and 0xFFBF ^ 0x00FF returns
  // 0xFF40.
  return static_cast<std::uint16_t>(h ^ (h >> 8));
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

}  // namespace mvn
