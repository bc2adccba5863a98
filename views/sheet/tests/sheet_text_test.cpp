// What users type into real cells, how real cells fit their text, and where
// a dragged split ends up.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "views/sheet/sheet_columns.h"
#include "views/sheet/sheet_layout.h"
#include "views/sheet/sheet_write.h"

namespace mvn {
namespace {

TEST(ParseCellNumber, ReadsTheNumberInTypedText) {
  const struct {
    const char* typed;
    std::optional<double> number;
  } cases[] = {
      {"$12.50", 12.5},     {"12", 12.0},        {"-3.25", -3.25},   {".5", 0.5},
      {"abc", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"$.", std::nullopt},
      {"1,234", 1.0},        {"a1b", 1.0},       {"2e3x", 2000.0},    {"2e", 2.0},
      {"1e-2", 0.01},        {"12.5.6", 12.5},   {"- 4", std::nullopt},      {"0x1A", 0.0},
      {"inf", std::nullopt}, {"-nan", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCellNumber(c.typed), c.number) << c.typed;
}

TEST(FitRealText, HashesWhenTheTextDoesNotFit) {
  constexpr int kChar = 8;
  const std::string most(40, '#');
  const struct {
    const char* text;
    int width;
    const char* shown;
  } cases[] = {
      {"    12.5000", 10 * kChar, "12.5000"},
      {"123456789012345", 10 * kChar, "##########"},
      // Half a character of room still counts as a character.
      {"12345678901", 10 * kChar + kChar / 2, "12345678901"},
      {"1234567890", 10 * kChar, "1234567890"},
      {"12345678901234567890123456789012345678901234567890", 45 * kChar, most.c_str()},
      {"5", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FitRealText(c.text, c.width, kChar), c.shown) << c.text;
}

TEST(SnapSplit, SnapsWithinTenPixelsAndRemovesBeyond) {
  const struct {
    int position;
    int snapped;
  } cases[] = {
      {150, 150}, {100, 100}, {400, 400},  // within the limits
      {95, 100},  {90, 100},  {405, 400}, {410, 400},  // up to 10 beyond: the limit
      {89, 0},    {415, 0},   {0, 0},                  // farther: no split
  };
  for (const auto& c : cases) EXPECT_EQ(SnapSplit(c.position, 100, 400), c.snapped) << c.position;
  // No room for a split at all.
  EXPECT_EQ(SnapSplit(150, 200, 100), 0);
}

}  // namespace
}  // namespace mvn
