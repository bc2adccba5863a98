/*
 * Checks the conversions between year-month-day-time parts and the (day, second) payload. It
 * covers how out-of-range parts roll over, how results are clamped to the calendar's first and
 * last instant, and how fractional amounts are rounded. A day-by-day run compares the whole
 * calendar against Python's datetime. Throughout, day 2 is 1 January 1900, day 73050 is 31
 * December 2099, and seconds run 0..86399 within a day.
 */
#include "library/calendar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace mvn {
namespace {

// The parts are 64-bit so that amounts far beyond 32 bits reach DateTimeFromParts without wrapping
// first.
struct PartsCase {
  std::int64_t year, month, day, hour, minute, second;
  std::int32_t want_day, want_second;
};

// Out-of-range parts roll over into their neighbours before the result is limited. 31 February
// 1991 is 1 February (33270) plus 30 days, 33300, which is 3 March because February 1991 has 28
// days; in 1992 the same sum lands on 2 March. Anything before the calendar becomes (2, 0) and
// anything after it (73050, 86399).
TEST(CalendarTest, DateTimeFromPartsRollsOverAndClamps) {
  const PartsCase cases[] = {
      {1900, 1, 1, 0, 0, 0, 2, 0},
      {2000, 1, 1, 0, 0, 0, 36526, 0},
      {2099, 12, 31, 23, 59, 59, 73050, 86399},
      {1899, 12, 31, 0, 0, 0, 2, 0},              // before the calendar
      {2100, 1, 1, 0, 0, 0, 73050, 86399},        // after it
      {1990, 13, 1, 0, 0, 0, 33239, 0},           // month 13: January 1991
      {1991, 1, 32, 0, 0, 0, 33270, 0},           // 32 January: 1 February
      {1991, 2, 31, 0, 0, 0, 33300, 0},           // 31 February 1991: 3 March
      {1992, 2, 31, 0, 0, 0, 33665, 0},           // 31 February 1992: 2 March
      {1991, 1, 1, 0, 0, -1, 33238, 86399},       // one second before 1991
      {1991, 1, 1, 25, 0, 0, 33240, 3600},        // hour 25
      {1991, 0, 1, 0, 0, 0, 33208, 0},            // month 0: December 1990
      {1991, -11, 1, 0, 0, 0, 32874, 0},          // month -11: January 1990
      {1900, 3, 1, 0, 0, 0, 61, 0},               // 1900 is a common year
      {1904, 2, 29, 0, 0, 0, 1521, 0},
      {2000, 2, 29, 13, 45, 10, 36585, 49510},
      // Amounts far beyond 32 bits clamp instead of wrapping.
      {1000001991, 1, 1, 0, 0, 0, 73050, 86399},
      {-999998009, 1, 1, 0, 0, 0, 2, 0},
      {1991, 1, 1000000000000, 0, 0, 0, 73050, 86399},
      {1991, 1, 1, -1000000000000, 0, 0, 2, 0},
      {1991, 1, 1, 0, 0, 1000000000000, 73050, 86399},
  };
  for (const PartsCase& c : cases) {
    DateTimePayload v = DateTimeFromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(v.day, c.want_day) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(v.second, c.want_second) << c.year << "-" << c.month << "-" << c.day;
  }
}

// Amounts round halves away from zero and saturate at plus or minus 1e12; infinity saturates like
// any huge number and NaN gives 0.
TEST(CalendarTest, SaturatedPartRoundsHalvesAwayFromZeroAndLimits) {
  const struct {
    double amount;
    std::int64_t want;
  } cases[] = {
      {0.5, 1}, {-0.5, -1}, {1.49, 1}, {-2.5, -3}, {1e9, 1000000000},
      {1e300, 1000000000000}, {-1e300, -1000000000000},
      {std::numeric_limits<double>::infinity(), 1000000000000},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SaturatedPart(c.amount), c.want) << c.amount;
}

// A day outside 2..73050 snaps the whole value to the nearer end of the calendar and drops its
// second, so (0, 37800) becomes (2, 0). A second outside 0..86399 is only limited within its own
// day. The return is true only when nothing had to change.
TEST(CalendarTest, ClampDateTimeLimitsAndTellsWhetherValid) {
  const struct {
    DateTimePayload in, out;
    bool valid;
  } cases[] = {
      {{2, 0}, {2, 0}, true},
      {{73050, 86399}, {73050, 86399}, true},
      {{0, 37800}, {2, 0}, false},  // a time without a date
      {{-5, 10}, {2, 0}, false},
      {{73051, 0}, {73050, 86399}, false},
      {{100, -1}, {100, 0}, false},
      {{100, 86400}, {100, 86399}, false},
  };
  for (const auto& c : cases) {
    DateTimePayload v = c.in;
    EXPECT_EQ(ClampDateTime(v), c.valid) << c.in.day << " " << c.in.second;
    EXPECT_EQ(v.day, c.out.day);
    EXPECT_EQ(v.second, c.out.second);
  }
}

TEST(CalendarTest, PartsFromDateTimeOfClampedCopy) {
  DateParts p = PartsFromDateTime({33663, 49510});  // 29 February 1992
  EXPECT_EQ(p.year, 1992);
  EXPECT_EQ(p.month, 2);
  EXPECT_EQ(p.day, 29);
  EXPECT_EQ(p.day_of_year, 60);
  EXPECT_EQ(p.weekday, 6);
  EXPECT_EQ(p.hour, 13);
  EXPECT_EQ(p.minute, 45);
  EXPECT_EQ(p.second, 10);

  // PartsFromDateTime works on a clamped copy, so day 0 with second 37800 reads as 1 January 1900
  // at midnight, and day 90000 as the calendar's last second.
  DateParts low = PartsFromDateTime({0, 37800});
  EXPECT_EQ(low.year, 1900);
  EXPECT_EQ(low.day, 1);
  EXPECT_EQ(low.hour, 0);
  DateParts high = PartsFromDateTime({90000, 0});
  EXPECT_EQ(high.year, 2099);
  EXPECT_EQ(high.month, 12);
  EXPECT_EQ(high.day, 31);
  EXPECT_EQ(high.second, 59);
}

TEST(CalendarTest, NamesAndMonthLengths) {
  EXPECT_EQ(MonthName(1), "January");
  EXPECT_EQ(MonthName(12), "December");
  EXPECT_EQ(WeekdayName(1), "Monday");
  EXPECT_EQ(WeekdayName(7), "Sunday");
  EXPECT_EQ(MonthLength(1900, 2), 28);
  EXPECT_EQ(MonthLength(1992, 2), 29);
  EXPECT_EQ(MonthLength(2000, 2), 29);
  EXPECT_EQ(MonthLength(1991, 4), 30);
  // 1900 is not a leap year although it is divisible by 4, since a century year must be divisible
  // by 400, as 2000 is.
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2096));
}

// Every day of the calendar against Python's datetime, an implementation
// nobody here wrote.
TEST(CalendarTest, EveryDayAgreesWithPythonDatetime) {
  // Day number, year, month, day, ISO weekday (1 Monday) and day of the
  // year of every day, written in one piece.
  const char* script =
      "python3 -c \"import datetime as t\n"
      "o=t.date(1899,12,30).toordinal(); rows=[]\n"
      "for n in range(2,73051):\n"
      " d=t.date.fromordinal(o+n)\n"
      " rows.append('%d %d %d %d %d %d'%(n,d.year,d.month,d.day,d.isoweekday(),o+n-t.date(d.year,1,1).toordinal()+1))\n"
      "print(chr(10).join(rows))\"";
  // The script prints one row per day number from 2 to 73050, taking each day as that many days
  // after 30 December 1899, so row 2 is 1 January 1900; popen runs it through the shell, so
  // python3 must be on the path.
  FILE* pipe = popen(script, "r");
  ASSERT_NE(pipe, nullptr);
  int number, year, month, day, weekday, day_of_year;
  int rows = 0;
  int mismatches = 0;
  while (std::fscanf(pipe, "%d %d %d %d %d %d", &number, &year, &month, &day, &weekday,
                     &day_of_year) == 6) {
    ++rows;
    // Each row is checked in both directions: parts to day number, and day number back to year,
    // month, day, weekday and day of the year.
    DateTimePayload v = DateTimeFromParts(year, month, day, 0, 0, 0);
    DateParts p = PartsFromDateTime({number, 0});
    bool same = v.day == number && v.second == 0 && p.year == year && p.month == month &&
                p.day == day && p.weekday == weekday && p.day_of_year == day_of_year;
    // Only the first five mismatches are reported, so a systematic error does not flood the
    // output.
    if (!same && ++mismatches <= 5) ADD_FAILURE() << "day " << number << ": " << year << "-" << month << "-" << day;
  }
  EXPECT_EQ(pclose(pipe), 0);
  // The row count shows that Python printed the whole range of 73049 days; if the script never
  // ran, zero rows are read.
  EXPECT_EQ(rows, kLastDay - kFirstDay + 1);
}

}  // namespace
}  // namespace mvn
