// Names of the language: how they are hashed and compared.
//
// A name is significant to its first 16 characters and is compared with bit 5
// of every byte ignored, so letters match regardless of case. The same 16-bit
// hash serves the built-in names table (low 10 bits: 1024 buckets) and the
// symbol table (low 8 bits: 256 buckets); the scanner computes it once per
// name and hands it on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mvn {

inline constexpr std::size_t kSignificantNameLength = 16;
inline constexpr unsigned kNamesTableBuckets = 1024;
inline constexpr unsigned kSymbolBuckets = 256;

// The first 16 characters of a name; the rest never takes part in a lookup.
constexpr std::string_view SignificantName(std::string_view name) {
  return name.substr(0, name.size() < kSignificantNameLength ? name.size() : kSignificantNameLength);
}

// The name hash over the bytes of name, stopping early at a byte that is 0
// once bit 5 is cleared (a NUL or a space). Starting from h = 0, each byte
// rotates h left by one bit and then subtracts the byte with bit 5 cleared
// (16-bit arithmetic); the result is h ^ (h >> 8). The name is hashed as
// given: callers pass the significant part (or a symbol's stored form).
std::uint16_t NameHash(std::string_view name);

constexpr unsigned NamesTableBucket(std::uint16_t hash) { return hash & (kNamesTableBuckets - 1); }
constexpr unsigned SymbolBucket(std::uint16_t hash) { return hash & (kSymbolBuckets - 1); }

// True when both names have the same length and their bytes agree once bit 5
// is cleared from each.
bool SameName(std::string_view a, std::string_view b);

}  // namespace mvn
