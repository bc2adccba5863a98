// Windows-1252 text at the boundary to Unicode.
//
// The language keeps its strings as Windows-1252 bytes; they become Unicode
// only where they meet Qt (drawing, the clipboard, dialogs). The five bytes
// that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the C1 control characters of the same value, so that every byte survives
// a round trip. Characters with no Windows-1252 form become '?'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The Unicode character of one byte.
char16_t CharFrom1252(unsigned char byte);

// The byte of one Unicode character, or '?' when Windows-1252 has none.
unsigned char CharTo1252(char32_t ch);

std::u16string Utf16From1252(std::string_view text);
std::string Utf8From1252(std::string_view text);

// Surrogate pairs and malformed UTF-8 sequences count as one character each.
std::string Utf16To1252(std::u16string_view text);
std::string Utf8To1252(std::string_view text);
