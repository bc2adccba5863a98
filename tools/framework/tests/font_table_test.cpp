// Fonts made for a point size, and the table that shares them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/host/application.h"
#include "tools/framework/font_table.h"

namespace mvn {
namespace {

class FontTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "tool_framework_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(PlatformInit(argc, argv, true));
  }
};

// The font made comes as close to the size asked for as whole pixels allow:
// never more than a point away, and exactly there for the usual sizes.
TEST_F(FontTableTest, MatchingComesClosestToThePointSize) {
  for (const char* face : {"Helv", "Tms Rmn", "Courier"}) {
    for (int points : {6, 8, 10, 12, 14, 18, 36, 72}) {
      SCOPED_TRACE(std::string(face) + " " + std::to_string(points));
      const auto made = CreateMatchingFont({face, points, 0});
      ASSERT_TRUE(made.has_value());
      EXPECT_LE(std::abs(made->points - points), 1);
      EXPECT_EQ(made->points, FontPointSize(made->font));
      TakeFont(made->font);
      ReleaseFont(made->font);
    }
  }
  const auto ten = CreateMatchingFont({"Helv", -10, kFontBold});
  ASSERT_TRUE(ten.has_value());
  EXPECT_EQ(ten->points, 10);
  TakeFont(ten->font);
  ReleaseFont(ten->font);
}

// A font lives while anyone holds it: a Font tool and two Logs each take a
// reference, and the last release deletes it.
TEST_F(FontTableTest, AFontLivesUntilItsLastUserReleasesIt) {
  const auto made = CreateMatchingFont({"Helv", 12, 0});
  ASSERT_TRUE(made.has_value());
  const HFONT font = made->font;
  TakeFont(font);  // the Font tool
  TakeFont(font);  // Log 1
  TakeFont(font);  // Log 2
  EXPECT_EQ(FontReferences(font), 3);
  ReleaseFont(font);  // the Font tool is closed
  ReleaseFont(font);  // Log 1 changes font
  EXPECT_EQ(FontReferences(font), 1);
  EXPECT_GT(FontPointSize(font), 0);
  ReleaseFont(font);  // Log 2 closes
  EXPECT_EQ(FontReferences(font), 0);
  ReleaseFont(0);  // nothing happens
}

TEST_F(FontTableTest, TheDefaultFontFallsBackToHelvEight) {
  ASSERT_TRUE(CreateDefaultFont("Tms Rmn-14/B"));
  EXPECT_EQ(FontPointSize(DefaultFont()), 14);
  EXPECT_EQ(FontOfNumber(0), DefaultFont());
  ASSERT_TRUE(CreateDefaultFont("no font here"));
  EXPECT_EQ(FontPointSize(DefaultFont()), 8);
  EXPECT_EQ(FontReferences(DefaultFont()), 1);
  DropDefaultFont();
  EXPECT_EQ(DefaultFont(), 0);
}

}  // namespace
}  // namespace mvn
