// Numeric pictures, P(n) fields and the number text that must not depend on
// the locale.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "library/format_digits.h"
#include "library/tests/format_fixture.h"

namespace mvn {
namespace {

using FormatNumericTest = FormatTest;

TEST_F(FormatNumericTest, PicturesWithPrefixesFillAndFloatingCharacters) {
  ExpectReals({
      {"######.####", 3.14159, "     3.1416"},
      {"###", 5, "  5"},
      {"###", -5, " -5"},
      {"###.##", 0, "  0.00"},
      {"$$###.##", 12.5, "  $12.50"},
      {"$###", 5, "$  5"},
      {"$**##.##", 1.5, "$***1.50"},
      {"**$###.##", 12.5, "***$12.50"},
      {"**##", 5, "***5"},
      {"*###", 5, "*  5"},
      {"$$###.##", -12.5, " $-12.50"},
      {"##.", 5, " 5"},
      {".##", 0.25, ". 0"},  // a field begins only at #, $ or *
      {"Total: ###", 42, "Total:  42"},
      {"_###", 5, "# 5"},
      {"##_", 5, " 5_"},
  });
}

TEST_F(FormatNumericTest, ExplicitPicturesOverflowAsAsterisksOverTheWholeField) {
  ExpectReals({
      {"##.##", 123.4, "*****"},
      {"##", -15, "**"},
      {"#.##", -0.001, "****"},  // the sign needs a position of its own
      {"$$###.##", 12345, "********"},
      {"**$###.##", 123456, "*********"},
      {"$###", 1234, "****"},
      {"##", 1e250, "**"},
      {"##", 99.4, "99"},
      {"##", 99.5, "**"},
  });
}

TEST_F(FormatNumericTest, ExponentFieldsRescaleAndMarkExponentsThatDoNotFit) {
  ExpectReals({
      {"##.####^^^^^", 12345.678, "12.3457E+003"},
      {"##.####^^^^^", -12345.678, "-1.2346E+004"},
      {"#.##^^^", 1e12, "1.00***"},
      {"#.##^^^^", 9.99999, "1.00E+01"},  // rounding carries into the exponent
      {"#.##^^^^", 0.00123, "1.23E-03"},
      {"#.##^^^^", 0, "0.00E+00"},
      {"#.##^^^^", 1e-200, "1.00****"},
      {"#.#^^^^^", 1e-320, "1.0E-320"},  // below the smallest normal double
      {"#.#^^^^^^", 1.5, "1.5E+000^"},   // more than five carets: the rest is text
      {"##.##^^", 1.5, " 1.50^^"},       // fewer than three: text
  });
}

TEST_F(FormatNumericTest, OwnFormatsShowOverflowAtNaturalWidth) {
  EXPECT_EQ(Default(3.14159), "     3.1416");
  EXPECT_EQ(Default(1234567.5), "1234567.5000");
  EXPECT_EQ(Default(-1234567.5), "-1234567.5000");
  EXPECT_EQ(Default(1e250), " 1.000000E+250");  // beyond 200 characters
  std::string long_picture = "#." + std::string(199, '#');
  EXPECT_EQ(Real(long_picture, 1.5), "  1.500000E+00");
}

TEST_F(FormatNumericTest, PowerFieldsRoundToMultiplesOfTenToTheN) {
  ExpectReals({
      {"P(2)", 1234.5, "1200"},
      {"P(-2)", 3.14159, "3.14"},
      {"P(0)", 2.5, "3"},
      {"P(0)", -2.5, "-3"},
      {"P(+1)", 15, "20"},
      {"P(-3)", 0.0005, "0.001"},
      {"<P(1)>", 44, "<40>"},
      {"P(3)", 1e50, "  1.000000E+50"},  // beyond 40 characters
      {"P(100)", 1, "?Format?"},
      {"P(-100)", 1, "?Format?"},
      {"P()", 1, "?Format?"},
      {"P(2", 1, "?Format?"},
  });
}

TEST_F(FormatNumericTest, InfinityAndNotANumberIgnoreTheLayout) {
  ExpectReals({
      {"######.####", kInfinity, "inf"},
      {"$$##", -kInfinity, "-inf"},
      {"P(2)", kInfinity, "inf"},
      {"F8(W3 N2/D2)", kInfinity, "inf"},
      {"[##]", kNaN, "[nan]"},
  });
}

// A locale whose decimal point is a comma: an installed one, or one built
// with localedef into a scratch directory when the system has none.
bool SetCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) return true;
  }
  std::string directory = ::testing::TempDir() + "format-locales";
  setenv("LOCPATH", directory.c_str(), 1);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return true;  // built by an earlier run
  std::string command = "localedef -i de_DE -f UTF-8 '" + directory + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(("mkdir -p '" + directory + "' && " + command).c_str()) != 0) return false;
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// The decimal point stays "." whatever locale the process has set.
TEST_F(FormatNumericTest, NumbersIgnoreTheLocale) {
  if (!SetCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma is available";
  ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
  std::string picture = Real("###.##", 3.14159);
  std::string power = Real("P(-3)", 2.71828);
  std::string fallback = Default(1e250);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(picture, "  3.14");
  EXPECT_EQ(power, "2.718");
  EXPECT_EQ(fallback, " 1.000000E+250");
}

// Scaling by a power of ten gives to the bit what dividing or multiplying by
// std::pow's power gives, on both sides of the powers a double holds exactly.
TEST(ScaleDownTest, EqualsScalingByPowersFromStdPow) {
  for (const double x : {0.5, 1.0, 3.0, 0.1, 123456.789, 2147483647.0, 1e-300, 1.7976931348623157e308}) {
    for (int power = -40; power <= 40; ++power) {
      const double expected = power >= 0 ? x / std::pow(10.0, power) : x * std::pow(10.0, -power);
      EXPECT_EQ(ScaleDown(x, power), expected) << x << " " << power;
    }
  }
}

// Digit counts at and just below every power of ten a double holds exactly,
// and beyond them.
TEST(IntegerDigitsTest, CountsDigitsBeforeThePoint) {
  EXPECT_EQ(IntegerDigits(1.0), 1);
  EXPECT_EQ(IntegerDigits(9.999), 1);
  for (int power = 1; power <= 22; ++power) {
    const double at = std::pow(10.0, power);
    EXPECT_EQ(IntegerDigits(at), power + 1) << power;
    EXPECT_EQ(IntegerDigits(std::nextafter(at, 0.0)), power) << power;
  }
  EXPECT_EQ(IntegerDigits(3e23), 24);
  EXPECT_EQ(IntegerDigits(1.7976931348623157e308), 309);
}

}  // namespace
}  // namespace mvn
