// Fraction, date-time and alpha fields.
#include <string>
#include <vector>

#include "library/calendar.h"
#include "library/tests/format_fixture.h"

namespace mvn {
namespace {

using FormatTemplatesTest = FormatTest;

// Each template is filled against the denominator after F. "F4(W2 N1/D1)" gives 0.5 as "2/4",
// while "F8(W3 N2/D2)" gives 0.375 as "3/8" and 1.25 as "1 1/4". The last four cases fail: a
// denominator outside 1..10000, a space before "(", or a missing ")".
TEST_F(FormatTemplatesTest, FractionFields) {
  ExpectReals({
      {"F8(W3 N2/D2)", 1.25, "1 1/4"},
      {"F8(W3 N2/D2)", 0.375, "3/8"},
      {"F8(W3 N2/D2)", 2, "2"},
      {"F8(W3 N2/D2)", 0, "0"},
      {"F8(W3 N2/D2)", -0.5, "-1/2"},
      {"F8(W3 N2/D2)", 1.0, "1"},
      {"F8(W3 N2/D2)", 0.125, "1/8"},
      {"F8(W3 N2/D2)", 2.9999, "3"},
      {"F8(W3 N2/D2)", -0.01, "0"},  // rounds to zero: no sign
      {"F32(W1-N3)", 1.5, "1-16"},
      {"F32(W1-N3)", 0.03125, "0-01"},
      {"F32(W1-N3)", -2.25, "-2-08"},
      {"F100(W1 N3/D1)", 0.03, "0 03/100"},
      {"F4(W2 N1/D1)", 0.5, "2/4"},
      {"F4(W2 N1/D1)", 1.5, "1 2/4"},
      {"F8(W2 N2/D2)", 0, "0/8"},
      {"F4(N1/D1 N4x)", 0.5, "2/4 x"},
      {"F4(N1/D1 N4x)", 1, "0/4 "},
      {"F8(N1)", -0.5, "4"},  // no W element: the sign is lost
      {"F1(W1 N1/D1)", 2.7, "3 0/1"},
      {"F16(W1_N2)", 1.5, "1N2"},
      {"F16(W4)", 1.5, "W4"},
      {"F8((W1))", 3, "(3)"},
      {"[F2(W1 N2/D2)]", 2.5, "[2 1/2]"},
      {"F0(W1)", 1, "?Format?"},
      {"F10001(W1)", 1, "?Format?"},
      {"F8 (W1)", 1, "?Format?"},
      {"F8(W1", 1, "?Format?"},
  });
}

TEST_F(FormatTemplatesTest, FractionWholePartsBeyondFortyDigitsUseExponents) {
  // 1e45 has more than forty digits before the point, so exponent text is used. 2^100 has 31
  // digits and is an exact double, so it is printed in full.
  EXPECT_EQ(Real("F2(W1)", 1e45), "  1.000000E+45");
  EXPECT_EQ(Real("F2(W1)", 1267650600228229401496703205376.0), "1267650600228229401496703205376");
}

struct DateCase {
  std::string format;
  DateTimePayload value;
  std::string expected;
};

// A payload holds a day and a second. {kFirstDay, 0} is Monday, 1 January 1900. On day 0 the hours
// are not wrapped, so 90000 seconds give "25:00". A backslash makes "D1" text, and "D9" is not an
// element, so it stays text.
TEST_F(FormatTemplatesTest, DateTimeElements) {
  DateTimePayload march5 = DateTimeFromParts(2024, 3, 5, 9, 7, 3);  // a Tuesday
  DateTimePayload afternoon = DateTimeFromParts(2005, 11, 23, 13, 5, 0);
  DateTimePayload midnight = DateTimeFromParts(2005, 11, 22, 0, 0, 0);
  DateTimePayload noon = DateTimeFromParts(2005, 11, 12, 12, 0, 0);
  const std::vector<DateCase> cases = {
      {"D(D3 M4 Y2)", {kFirstDay, 0}, "1st January 1900"},
      {"D(D4 D5)", {kFirstDay, 0}, "Mon Monday"},
      {"D(M1/D1/Y1)", march5, "03/05/24"},
      {"D(M2/D2/Y2)", march5, "3/5/2024"},
      {"D(D5, M3 D3)", march5, "Tuesday, Mar 5th"},
      {"D(h1:m1:s1)", march5, "09:07:03"},
      {"D(h2 h4 h5)", march5, "9 9 AM"},
      {"D(h3:m1 h5)", afternoon, "01:05 PM"},
      {"D(h4 D3)", afternoon, "1 23rd"},
      {"D(h3 h5 D3)", midnight, "12 AM 22nd"},
      {"D(h3 h5 D3)", noon, "12 PM 12th"},
      {"D(Y1)", DateTimeFromParts(2005, 1, 1, 0, 0, 0), "05"},
      {"D(h1:m1)", {0, 90000}, "25:00"},  // a duration on day 0
      {"D(h2:m1:s1 D2)", {0, 3 * 86400 + 61}, "72:01:01 1"},
      {"D(\\D1 D1)", march5, "D1 05"},
      {"D(D9 x)", march5, "D9 x"},
      {"D((D2))", march5, "(5)"},
      {"on D(D2_))", march5, "on 5_)"},  // "_" hides a ")" from the end search only
      {"D(D2", march5, "?Format?"},
      {"##", march5, "?Format?"},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(Date(c.format, c.value.day, c.value.second), c.expected) << c.format;
  }
}

TEST_F(FormatTemplatesTest, OrdinalSuffixes) {
  const std::vector<std::pair<int, std::string>> days = {
      {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"},
      {13, "13th"}, {20, "20th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {31, "31st"}};
  for (const auto& [day, expected] : days) {
    DateTimePayload value = DateTimeFromParts(2005, 1, day, 0, 0, 0);
    EXPECT_EQ(Date("D(D3)", value.day, value.second), expected);
  }
}

TEST_F(FormatTemplatesTest, DateTimeTextIsCutAt255Characters) {
  std::string format = "D(";
  std::string names;
  for (int i = 0; i < 50; ++i) {
    format += "D5";
    names += "Monday";
  }
  format += ")";
  // 50 day names of 6 characters make 300, and only the first 255 are kept.
  EXPECT_EQ(Date(format, kFirstDay, 0), names.substr(0, 255));
}

struct AlphaCase {
  std::string format;
  std::string text;
  std::string expected;
};

TEST_F(FormatTemplatesTest, AlphaFields) {
  // A NUL in the text is shown as 0x7f. "!" gives the first character, or a blank when the text is
  // empty. A backslash field keeps as many characters as it is wide, backslashes included, and
  // pads short text with blanks. Text with no field is followed by the mark.
  const std::vector<AlphaCase> cases = {
      {"&", "hello", "hello"},
      {"<&>", "hello", "<hello>"},
      {"&", std::string("a\0b", 3), "a\x7f" "b"},
      {"!", "hello", "h"},
      {"!", "", " "},
      {"\\  \\", "hello", "hell"},
      {"\\  \\|", "ab", "ab  |"},
      {"\\", "hello", "he"},
      {"\\x", "hello", "hel"},
      {"##", "hello", "?Format?"},
      {"text only", "hello", "text only?Format?"},
  };
  for (const AlphaCase& c : cases) {
    Value* value = StringValue(c.text);
    EXPECT_EQ(Text(value, c.format), c.expected) << c.format;
    ReleaseValue(value);
  }
}

}  // namespace
}  // namespace mvn
