// Finding text in a Log: the find settings shared by every Log, the escapes
// of find and replace texts, and the search itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mvn {

enum class FindScope : int {
  kEntireText = 0,
  kFromCaret = -1,
  kSelection = -2,
};

inline constexpr std::size_t kMaxFindText = 100;

// One set for the whole runtime, kept between uses.
struct FindSettings {
  std::string find;
  std::string replace;
  FindScope scope = FindScope::kEntireText;
  bool case_sensitive = false;
  bool by_word = false;
  bool confirm = false;
};
FindSettings& SharedFindSettings();

// "\n" a line end (CR LF), "\t" a tab, a backslash and any other character
// that character; a backslash at the very end ends the text.
std::string DecodeFindText(std::string_view text);

// Letters, digits and ! $ % ? @ _ (the characters of the language's names).
bool IsWordCharacter(char c);

// The first match of `pattern` (decoded) that starts at or after `start`
// and ends at or before `end`. Without case sensitivity bytes compare with
// bit 0x20 ignored. By word, a pattern that starts (ends) with a word
// character must not have one just before (after) the match.
std::optional<std::size_t> FindInText(std::string_view text, std::string_view pattern, std::size_t start,
                                      std::size_t end, bool case_sensitive, bool by_word);

}  // namespace mvn
