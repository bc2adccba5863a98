// Font name strings: face, point size and style letters.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/framework/font_description.h"

namespace mvn {
namespace {

TEST(FontDescriptionTest, NameStrings) {
  struct Case {
    const char* name;
    bool valid;
    const char* face;
    int points;
    int style;
  };
  const Case cases[] = {
      {"Helv-8", true, "Helv", 8, 0},
      {"Helv-8/B", true, "Helv", 8, kFontBold},
      {"Helv-8/bx", true, "Helv", 8, kFontBold},  // unknown letters are ignored
      {"Tms Rmn-12/IUS", true, "Tms Rmn", 12, kFontItalic | kFontUnderline | kFontStrikeout},
      {"-10", true, "", 10, 0},                     // an empty face is passed on
      {"Courier-10pt", true, "Courier", 10, 0},     // what follows the digits is not a style
      {"Helv8", false, "", 0, 0},                   // no minus sign
      {"Helv-", false, "", 0, 0},                   // no digit after it
      {"Helv-/B", false, "", 0, 0},
      {"A-Very-Long-1", false, "", 0, 0},           // the face ends at the first minus
      {"abcdefghijklmnopqrstuvwxyz01234-9", true, "abcdefghijklmnopqrstuvwxyz01234", 9, 0},
      {"abcdefghijklmnopqrstuvwxyz012345-9", false, "", 0, 0},  // a face of 32 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<FontDescription> font = ParseFontName(c.name);
    ASSERT_EQ(font.has_value(), c.valid);
    if (!font) continue;
    EXPECT_EQ(font->face, c.face);
    EXPECT_EQ(font->points, c.points);
    EXPECT_EQ(font->style, c.style);
  }
}

}  // namespace
}  // namespace mvn
