/*
 * Keeps one find settings object for the whole runtime and turns escaped find and replace texts
 * into their bytes. It also searches a text byte by byte for a pattern within bounds, either
 * ignoring case or matching whole words.
 */
#include "tools/log/log_search.h"

#include <cctype>

namespace mvn {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool SameByte(char a, char b, bool case_sensitive) {
  // Ignoring bit 0x20 folds ASCII letters, but it also pairs some other bytes, such as '[' with
  // '{'.
  return case_sensitive ? a == b : (a | 0x20) == (b | 0x20);
}

// The first character of the pattern: a letter matches either case unless
// the search is case sensitive; anything else only itself.
bool FirstMatches(char c, char first, bool case_sensitive) {
  // A first character that is not a letter compares exactly, so "{" never matches "[".
  if (case_sensitive || !IsLetter(first)) return c == first;
  return (c | 0x20) == (first | 0x20);
}

}  // namespace

// A function-local static, made on first call; every caller gets the same object.
FindSettings& SharedFindSettings() {
  static FindSettings settings;
  return settings;
}

std::string DecodeFindText(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      decoded += text[i];
      continue;
    }
    // A trailing backslash is dropped: "end\" decodes to "end".
    if (++i == text.size()) break;
    switch (text[i]) {
      case 'n': decoded += "\r\n"; break;
      case 't': decoded += '\t'; break;
      default: decoded += text[i]; break;
    }
  }
  return decoded;
}

bool IsWordCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes above 127 are never word characters.
  if (u > 127) return false;
  return std::isalnum(u) || c == '!' || c == '$' || c == '%' || c == '?' || c == '@' || c == '_';
}

std::optional<std::size_t> FindInText(std::string_view text, std::string_view pattern, std::size_t start,
                                      std::size_t end, bool case_sensitive, bool by_word) {
  end = std::min(end, text.size());
  // The window must hold the pattern. For "abcabc" with pattern "abc", start 1 and end 5, only
  // positions 1 and 2 are tried, so the result is nullopt.
  if (pattern.empty() || start > end || pattern.size() > end - start) return std::nullopt;
  // Word boundaries are checked only at a pattern end that is itself a word character.
  const bool word_start = by_word && IsWordCharacter(pattern.front());
  const bool word_end = by_word && IsWordCharacter(pattern.back());
  for (std::size_t at = start; at + pattern.size() <= end; ++at) {
    if (!FirstMatches(text[at], pattern.front(), case_sensitive)) continue;
    bool same = true;
    for (std::size_t k = 1; k < pattern.size() && same; ++k) {
      same = SameByte(text[at + k], pattern[k], case_sensitive);
    }
    if (!same) continue;
    // The neighbours are taken from the whole text, not just between start and end.
    if (word_start && at > 0 && IsWordCharacter(text[at - 1])) continue;
    const std::size_t after = at + pattern.size();
    if (word_end && after < text.size() && IsWordCharacter(text[after])) continue;
    return at;
  }
  return std::nullopt;
}

}  // namespace mvn
