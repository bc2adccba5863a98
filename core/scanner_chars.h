// Character classes of the scanner.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mvn {

enum class CharClass : std::uint8_t {
  kEnd,      // NUL: the end of the line
  kSpace,    // codes 1..32 and 128..255 where a token is sought
  kSelf,     // starts a token by itself: " # ' ( ) * + , - . / : ; < = > [ \ ] ^ { }
  kName,     // letters, digits and ! $ % ? @ _
  kInvalid,  // & ` | ~ and code 127
};

namespace scanner_detail {
constexpr std::array<CharClass, 256> MakeCharClasses() {
  std::array<CharClass, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    classes[c] = c == 0 ? CharClass::kEnd : (c <= 32 || c >= 128) ? CharClass::kSpace : CharClass::kInvalid;
  }
  for (char c : std::string_view("\"#'()*+,-./:;<=>[\\]^{}")) classes[static_cast<unsigned char>(c)] = CharClass::kSelf;
  for (char c : std::string_view("!$%?@_0123456789")) classes[static_cast<unsigned char>(c)] = CharClass::kName;
  for (int c = 'A'; c <= 'Z'; ++c) {
    classes[c] = CharClass::kName;
    classes[c + ('a' - 'A')] = CharClass::kName;
  }
  return classes;
}
inline constexpr std::array<CharClass, 256> kCharClasses = MakeCharClasses();
}  // namespace scanner_detail

constexpr CharClass ClassOf(char c) { return scanner_detail::kCharClasses[static_cast<unsigned char>(c)]; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace mvn
