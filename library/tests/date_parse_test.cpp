/*
 * Checks that ParseDateTime accepts each date and time form in either order and refuses the texts
 * it must refuse, and that the process-wide century split decides where two-digit years fall.
 */
#include "library/date_parse.h"

#include <gtest/gtest.h>

#include "library/calendar.h"
#include "library/date_century_split.h"

namespace mvn {
namespace {

constexpr std::int32_t kChristmas1991 = 33597;

struct ParseCase {
  const char* text;
  bool ok;
  std::int32_t day, second;
};

void ExpectParses(const ParseCase& c) {
  // Starting from (-1, -1) shows that a refused text writes (0, 0) rather than leaving the value
  // untouched.
  DateTimePayload v{-1, -1};
  EXPECT_EQ(ParseDateTime(c.text, v), c.ok) << '"' << c.text << '"';
  EXPECT_EQ(v.day, c.ok ? c.day : 0) << '"' << c.text << '"';
  EXPECT_EQ(v.second, c.ok ? c.second : 0) << '"' << c.text << '"';
}

class DateParseTest : public ::testing::Test {
 protected:
  // The century split is process-wide, so each test puts the default back for the tests that
  // follow.
  void TearDown() override { SetCenturySplit(kDefaultCenturySplit); }
};

// A time alone gives day 2, the calendar's first day. 12 AM is midnight and 12 PM is noon. Four
// digits read as a time and six digits as a year-month-day date.
TEST_F(DateParseTest, EveryFormAndOrder) {
  const ParseCase cases[] = {
      {"12/25/91", true, kChristmas1991, 0},
      {"12/25/1991", true, kChristmas1991, 0},
      {" 12 / 25 / 91 ", true, kChristmas1991, 0},
      {"25-dec-91", true, kChristmas1991, 0},
      {"25-DECEMBER-1991", true, kChristmas1991, 0},
      {"25-Dec- 91", true, kChristmas1991, 0},
      {"911225", true, kChristmas1991, 0},
      {"10:30 PM", true, 2, 22 * 3600 + 30 * 60},
      {"10:30pm", true, 2, 22 * 3600 + 30 * 60},
      {"12:15 AM", true, 2, 15 * 60},
      {"12:15 PM", true, 2, 12 * 3600 + 15 * 60},
      {"1:02:03", true, 2, 3723},
      {"23:59:59", true, 2, 86399},
      {"1030", true, 2, 10 * 3600 + 30 * 60},
      {"12/25/91 10:30", true, kChristmas1991, 37800},
      {"10:30 12/25/91", true, kChristmas1991, 37800},
      {"1030\t911225", true, kChristmas1991, 37800},
      {"2/29/92", true, 33663, 0},
      {"2/29/2000", true, 36585, 0},
      {"1/1/1900", true, 2, 0},
      {"12/31/2099 23:59:59", true, 73050, 86399},
  };
  for (const ParseCase& c : cases) ExpectParses(c);
}

// The refused texts include impossible days such as 29 February 1900 and 31 April, years outside
// 1900..2099, wrong digit counts, unknown or cut month names, out-of-range times, and AM or PM
// with an hour outside 1..12 or after four digits. Two dates or two times in one text are refused
// as well.
TEST_F(DateParseTest, RefusedTexts) {
  const char* refused[] = {
      "", "   ", "2/29/1900", "2/29/91", "13/1/91", "0/1/91", "1/32/91", "4/31/91",
      "1/1/1899", "1/1/2100", "1/1/999", "12/25", "123/1/91", "1/123/91", "1/1/12345",
      "25-xyz-91", "25-de-91", "25-dec", "24:00", "12:60", "1:02:60", "0:30 AM",
      "13:00 PM", "10:30 XM", "123", "12345", "1234567", "1030 1130", "911225 1/1/91",
      "12/25/91 x", "12.25.91", "1030 PM", "12:", "12:5:",
  };
  for (const char* text : refused) ExpectParses({text, false, 0, 0});
}

// Two-digit years below the split fall in the 2000s and the rest in the 1900s. With a split of 50,
// 49 is 2049 and 50 is 1950; a split of 0 keeps every year in the 1900s, and 100 moves every year
// into the 2000s.
TEST_F(DateParseTest, CenturySplitDecidesTwoDigitYears) {
  const struct {
    int split;
    const char* text;
    int year;
  } cases[] = {
      {50, "1/1/49", 2049}, {50, "1/1/50", 1950}, {50, "1/1/0", 2000},
      {0, "1/1/0", 1900},   {0, "1/1/49", 1949},  {100, "1/1/99", 2099},
      {50, "490101", 2049}, {50, "1-jan-50", 1950},
  };
  for (const auto& c : cases) {
    SetCenturySplit(c.split);
    DateTimePayload v{};
    ASSERT_TRUE(ParseDateTime(c.text, v)) << c.text;
    EXPECT_EQ(PartsFromDateTime(v).year, c.year) << c.split << " " << c.text;
  }
}

}  // namespace
}  // namespace mvn
