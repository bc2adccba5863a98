// Font descriptions and the font name strings that name them ("Helv-8",
// "Helv-8/B").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mvn {

// Style bits of a font description.
enum FontStyle : int {
  kFontBold = 1,
  kFontItalic = 2,
  kFontUnderline = 4,
  kFontStrikeout = 8,
};

inline constexpr std::size_t kMaxFaceName = 31;

struct FontDescription {
  std::string face;
  // Points; a negative size asks for the default output quality (its
  // absolute value is used), a positive one for proof quality.
  int points = 0;
  int style = 0;
};

// The face up to the first minus sign (at most 31 characters), the point
// size in decimal digits, and optionally a slash and style letters of any
// case: B bold, I italic, U underline, S strikeout (others are ignored).
// Nothing when there is no minus sign, the face is too long, or no digit
// follows the minus sign.
std::optional<FontDescription> ParseFontName(std::string_view name);

}  // namespace mvn
