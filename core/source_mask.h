// The one-byte source mask.
//
// Protected program texts are held in memory with every byte combined with
// this mask by exclusive or, and so are the names of private variables and
// the command texts run for private procedures. Applying the mask twice gives
// the original bytes back.
//
// The mask has its high bit set: a masked text therefore begins with a byte
// of 128 or more, which is how a loaded text is recognised as protected, and
// a masked name character (always below 128) can never become a NUL or a
// blank, the two bytes that end a name for the name hash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mvn {

inline constexpr std::uint8_t kSourceMask = 0xA5;

// The first character of a private name as it is stored; no name character
// can begin a public name with it.
inline constexpr char kPrivateNamePrefix = '-';

inline char MaskByte(char c) {
  return static_cast<char>(static_cast<std::uint8_t>(c) ^ kSourceMask);
}

// The stored form of a private name: "-" followed by the masked characters.
inline std::string PrivateName(std::string_view plain) {
  std::string stored(1, kPrivateNamePrefix);
  for (char c : plain) stored += MaskByte(c);
  return stored;
}

// True when a stored name is in the private form.
inline bool IsPrivateName(std::string_view stored) {
  return !stored.empty() && stored.front() == kPrivateNamePrefix;
}

// The plain name of a stored name (a public name is returned unchanged).
inline std::string PlainName(std::string_view stored) {
  if (!IsPrivateName(stored)) return std::string(stored);
  std::string plain;
  for (char c : stored.substr(1)) plain += MaskByte(c);
  return plain;
}

}  // namespace mvn
