/*
 * Builds date-times from the local wall clock and from packed DOS file stamps. Both go through
 * DateTimeFromParts, so fields that are out of range roll over and the result is clamped.
 */
#include "library/date_clock.h"

#include <ctime>

#include "library/calendar.h"
#include "platform/user/timer.h"

namespace mvn {

DateTimePayload CurrentDateTime() {
  const auto now = static_cast<std::time_t>(WallClockSeconds());
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, hence the adjustments below.
  localtime_r(&now, &local);
  return DateTimeFromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec);
}

DateTimePayload DateTimeFromFileStamp(std::uint32_t stamp) {
  const std::uint32_t date = stamp & 0xFFFF;
  const std::uint32_t time = stamp >> 16;
  // A zero month or day in a stamp rolls back by the calendar, e.g. day 0 becomes the last day of
  // the previous month, and seconds are stored halved.
  return DateTimeFromParts(1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F, time >> 11,
                           (time >> 5) & 0x3F, (time & 0x1F) * 2);
}

}  // namespace mvn
