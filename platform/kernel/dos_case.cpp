/*
 * Folds Windows-1252 bytes to lower case one at a time. DosLower and DosEqualNoCase apply that
 * fold across whole strings. Bytes are compared as unsigned char, so values above 0x7F fall into
 * their ranges.
 */
#include "platform/kernel/dos_case.h"

#include <algorithm>

char DosToLower(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
  switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
  }
}

std::string DosLower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), DosToLower);
  return out;
}

bool DosEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return DosToLower(x) == DosToLower(y); });
}
