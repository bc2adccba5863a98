// Case rules for names: file names, INI sections and keys, atoms.
//
// Names are Windows-1252 byte strings. Letters are folded as the system's
// upper/lower case tables do: ASCII letters, the accented letters
// 0xC0..0xDE / 0xE0..0xFE (except the signs 0xD7 and 0xF7), and the pairs
// 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E, 0x9F/0xFF.
#pragma once

#include <string>
#include <string_view>

char DosToLower(char c);
std::string DosLower(std::string_view s);
bool DosEqualNoCase(std::string_view a, std::string_view b);
