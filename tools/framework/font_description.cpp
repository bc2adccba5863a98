/*
 * Parses a font name string into a FontDescription: the face before the first minus sign, a
 * decimal point size, then optional style letters after a slash.
 */
#include "tools/framework/font_description.h"

#include <cctype>

namespace mvn {

std::optional<FontDescription> ParseFontName(std::string_view name) {
  const std::size_t minus = name.find('-');
  // minus is also the face's length, so a minus at index 31 still allows a 31-character face,
  // while one at index 32 fails.
  if (minus == std::string_view::npos || minus > kMaxFaceName) return std::nullopt;
  FontDescription font;
  font.face = std::string(name.substr(0, minus));
  std::size_t at = minus + 1;
  if (at >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return std::nullopt;
  // Sizes beyond any real font are cut rather than overflowing.
  for (; at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])); ++at) {
    // Once points reaches 100000, further digits are read but no longer added: "Helv-1234567"
    // gives 123456.
    if (font.points < 100000) font.points = font.points * 10 + (name[at] - '0');
  }
  // Anything other than a slash after the digits ends the parse with no style, as in
  // "Courier-10pt".
  if (at < name.size() && name[at] == '/') {
    for (++at; at < name.size(); ++at) {
      switch (std::toupper(static_cast<unsigned char>(name[at]))) {
        case 'B': font.style |= kFontBold; break;
        case 'I': font.style |= kFontItalic; break;
        case 'U': font.style |= kFontUnderline; break;
        case 'S': font.style |= kFontStrikeout; break;
        default: break;
      }
    }
  }
  return font;
}

}  // namespace mvn
