/*
 * Converts between date-time values (a day number and a second of the day) and their calendar
 * parts for 1900 to 2099. Within that range, years divisible by 4 are leap years, except 1900.
 * DateTimeFromParts rolls overflowing or negative parts over by floor division and clamps the
 * resulting day. PartsFromDateTime first clamps a copy, then unpacks it year by year and month by
 * month against the leap-year month table.
 */
#include "library/calendar.h"

#include <array>
#include <cmath>

namespace mvn {
namespace {

// Month lengths with a 29-day February; common years take one day off from
// March on.
constexpr std::array<int, 12> kLeapMonthLengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Far beyond any amount that can still land inside the calendar, yet small
// enough that (hours * 60 + minutes) * 60 + seconds and 365 * years stay far
// from the 64-bit limit.
constexpr double kPartLimit = 1e12;

// Rounds toward negative infinity, e.g. -1 / 86400 gives -1, so second -1 becomes 86399 of the day
// before.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Years counted from 1900: year 0 (1900) and those not divisible by 4 are common.
bool IsCommonOffset(std::int64_t y) { return y == 0 || y % 4 != 0; }

int YearLength(int y_offset) { return IsCommonOffset(y_offset) ? 365 : 366; }

}  // namespace

bool IsLeapYear(int year) { return !IsCommonOffset(year - 1900); }

int MonthLength(int year, int month) {
  if (month == 2 && !IsLeapYear(year)) return 28;
  return kLeapMonthLengths[month - 1];
}

// Indexes without a check: month must be 1..12, and weekday 1..7 below.
std::string_view MonthName(int month) { return kMonthNames[month - 1]; }

std::string_view WeekdayName(int weekday) { return kWeekdayNames[weekday - 1]; }

// std::round takes halves away from zero, e.g. 2.5 gives 3 and -2.5 gives -3.
std::int64_t SaturatedPart(double amount) {
  if (std::isnan(amount)) return 0;
  if (amount >= kPartLimit) return static_cast<std::int64_t>(kPartLimit);
  if (amount <= -kPartLimit) return -static_cast<std::int64_t>(kPartLimit);
  return static_cast<std::int64_t>(std::round(amount));
}

DateTimePayload DateTimeFromParts(std::int64_t year, std::int64_t month, std::int64_t day,
                                  std::int64_t hour, std::int64_t minute, std::int64_t second) {
  // Time parts become whole days plus a second of the day, and months become whole years plus
  // 0..11, before any day is counted. Example: 1900-03-01 gives y = 0, 60 - 1 = 59 for January and
  // a common February, plus kFirstDay = 61.
  std::int64_t seconds = (hour * 60 + minute) * 60 + second;
  std::int64_t days = FloorDivide(seconds, kSecondsPerDay);
  seconds -= days * kSecondsPerDay;

  std::int64_t months = month - 1;
  std::int64_t years_carried = FloorDivide(months, 12);
  months -= 12 * years_carried;

  std::int64_t y = year - 1900 + years_carried;
  std::int64_t number = days + 365 * y;
  // Counts the leap years before offset y: for 1905 (y = 5) 4 / 4 = 1 (1904), and for 1904 itself
  // 3 / 4 = 0.
  if (y != 0) number += (y - 1) / 4;
  // The table's February has 29 days, so a common year past February takes one back.
  if (IsCommonOffset(y) && months > 1) --number;
  for (int m = 0; m < months; ++m) number += kLeapMonthLengths[m];
  number += (day - 1) + kFirstDay;

  if (number < kFirstDay) return {kFirstDay, 0};
  if (number > kLastDay) return {kLastDay, kLastSecond};
  return {static_cast<std::int32_t>(number), static_cast<std::int32_t>(seconds)};
}

// A day out of range also fixes the second, then the second is limited on its own, so a valid day
// with second 90000 keeps its day.
bool ClampDateTime(DateTimePayload& value) {
  bool valid = true;
  if (value.day < kFirstDay) {
    value = {kFirstDay, 0};
    valid = false;
  } else if (value.day > kLastDay) {
    value = {kLastDay, kLastSecond};
    valid = false;
  }
  if (value.second < 0) {
    value.second = 0;
    valid = false;
  } else if (value.second > kLastSecond) {
    value.second = kLastSecond;
    valid = false;
  }
  return valid;
}

DateParts PartsFromDateTime(DateTimePayload value) {
  ClampDateTime(value);
  DateParts parts;
  // Day 2 (1 January 1900) is a Monday, so b % 7 + 1 gives 1 there.
  int b = value.day - kFirstDay;
  parts.weekday = b % 7 + 1;

  // No year is longer than 366 days, so b / 366 never passes the true year, and the loop only
  // moves forward. Example: b = 365 gives y = 0 and r = 365, which is one year's length, so the
  // result is 1901 with r = 0.
  int y = b / 366;
  int r = b - 365 * y - (y != 0 ? (y - 1) / 4 : 0);
  while (r >= YearLength(y)) {
    r -= YearLength(y);
    ++y;
  }
  parts.year = 1900 + y;
  parts.day_of_year = r + 1;

  // In a common year, day index 59 (1 March) is moved to 60 so that the leap table's February 29
  // is skipped.
  if (IsCommonOffset(y) && r > 58) ++r;
  int month = 0;
  while (r >= kLeapMonthLengths[month]) {
    r -= kLeapMonthLengths[month];
    ++month;
  }
  parts.month = month + 1;
  parts.day = r + 1;

  parts.second = value.second % 60;
  parts.minute = (value.second / 60) % 60;
  parts.hour = value.second / 3600;
  return parts;
}

}  // namespace mvn
