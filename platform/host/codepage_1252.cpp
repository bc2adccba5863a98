// Windows-1252 <-> Unicode.
#include "platform/host/codepage_1252.h"

#include <array>

namespace {

// Unicode of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
// The five bytes Windows-1252 leaves undefined keep their C1 value.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t ch) {
  // Code points below 0x80 are one byte. The callers here only pass values from CharFrom1252,
  // which are at most 0xFFFF, so the longest sequence needed is three bytes.
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // Two-byte form for U+0080..U+07FF. For example, U+00E9 becomes 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    // Three-byte form. For example, U+20AC becomes 0xE2 0x82 0xAC.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

char16_t CharFrom1252(unsigned char byte) {
  // Only 0x80..0x9F go through the table. For example, 0x80 gives kHigh[0] = U+20AC, while 0xE9
  // stays U+00E9.
  return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : static_cast<char16_t>(byte);
}

unsigned char CharTo1252(char32_t ch) {
  // ASCII and 0xA0..0xFF map to themselves. Anything else needs a linear search of kHigh, so the
  // five C1 values kept there return to their bytes, while other C1 code points such as U+0080
  // become '?'.
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<unsigned char>(ch);
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == ch) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

std::u16string Utf16From1252(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out += CharFrom1252(static_cast<unsigned char>(c));
  return out;
}

std::string Utf8From1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, CharFrom1252(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf16To1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A surrogate pair is one character outside the code page.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      ++i;
    out += static_cast<char>(CharTo1252(c));
  }
  return out;
}

std::string Utf8To1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte fixes the length. For example, 0xC3 >> 5 == 0x06 gives 2. A stray continuation
    // byte (0x80..0xBF) or 0xF8 and above gives 0, which marks the sequence invalid.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x06 ? 2 : (lead >> 4) == 0x0E ? 3
                                       : (lead >> 3) == 0x1E ? 4 : 0;
    bool valid = length > 0 && i + length <= text.size();
    char32_t ch = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      ch = (ch << 6) | (next & 0x3F);
    }
    // A malformed sequence counts as one unknown character.
    out += valid ? static_cast<char>(CharTo1252(ch)) : '?';
    // After an invalid sequence only the lead byte is skipped, so decoding resynchronises at the
    // next byte.
    i += valid ? static_cast<size_t>(length) : 1;
  }
  return out;
}
