// The calendar of date-time values: 1 January 1900 (day 2) to 31 December
// 2099 (day 73050), day 0 being 30 December 1899 and also "a time without a
// date". Conversions between a date-time and its calendar parts, and the
// limiting of values to that range.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"

namespace mvn {

inline constexpr std::int32_t kFirstDay = 2;      // 1 January 1900
inline constexpr std::int32_t kLastDay = 73050;   // 31 December 2099
inline constexpr std::int32_t kSecondsPerDay = 86400;
inline constexpr std::int32_t kLastSecond = kSecondsPerDay - 1;

// The unpacked form of a date-time.
struct DateParts {
  int year = 1900;       // 1900..2099
  int month = 1;         // 1..12
  int day = 1;           // day of the month, 1..31
  int day_of_year = 1;   // 1..366
  int weekday = 1;       // 1 Monday .. 7 Sunday
  int hour = 0;          // 0..23
  int minute = 0;        // 0..59
  int second = 0;        // 0..59
};

// Every year of the range divisible by 4 is a leap year, except 1900.
bool IsLeapYear(int year);
// Days in `month` (1..12) of `year`.
int MonthLength(int year, int month);
// "January".."December" for 1..12, "Monday".."Sunday" for 1..7.
std::string_view MonthName(int month);
std::string_view WeekdayName(int weekday);

// Builds a date-time from parts that may lie outside their ranges: they roll
// over (month 13 is January of the next year, hour 25 one o'clock of the
// next day, negative parts count back) and the result is clamped. The parts
// are 64-bit so that sums of large amounts cannot overflow; callers that
// start from reals saturate them with SaturatedPart first.
DateTimePayload DateTimeFromParts(std::int64_t year, std::int64_t month, std::int64_t day,
                                  std::int64_t hour, std::int64_t minute, std::int64_t second);

// A real amount rounded to the nearest integer (halves away from zero) and
// limited to a size no calendar sum can overflow from; any amount that large
// clamps the result to an end of the calendar anyway. NaN counts as 0.
std::int64_t SaturatedPart(double amount);

// The parts of a clamped copy of `value`.
DateParts PartsFromDateTime(DateTimePayload value);

// Limits `value` to the calendar: a day below 2 becomes day 2 at second 0, a
// day above 73050 becomes day 73050 at second 86399, then the second is
// limited to 0..86399. Returns whether the value was already valid.
bool ClampDateTime(DateTimePayload& value);

}  // namespace mvn
