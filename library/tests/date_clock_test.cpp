#include "library/date_clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "library/calendar.h"

namespace mvn {
namespace {

TEST(DateClockTest, FileStampUnpacksDateLowAndTimeHigh) {
  // 25 December 1991 13:45:10: date (11 << 9) | (12 << 5) | 25, time
  // (13 << 11) | (45 << 5) | 5.
  const std::uint32_t date = (11u << 9) | (12u << 5) | 25u;
  const std::uint32_t time = (13u << 11) | (45u << 5) | 5u;
  const DateTimePayload v = DateTimeFromFileStamp((time << 16) | date);
  EXPECT_EQ(v.day, 33597);
  EXPECT_EQ(v.second, 13 * 3600 + 45 * 60 + 10);
  // The largest packed year, 2107, lies beyond the calendar.
  EXPECT_EQ(DateTimeFromFileStamp(0x7Fu << 9 | 1u << 5 | 1u).day, kLastDay);
}

TEST(DateClockTest, CurrentDateTimeIsTheLocalDate) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const DateParts parts = PartsFromDateTime(CurrentDateTime());
  // Year and month only: they catch a wrong epoch or offset, and unlike the
  // day they do not change between the two readings except at a month end.
  EXPECT_EQ(parts.year, local.tm_year + 1900);
  EXPECT_EQ(parts.month, local.tm_mon + 1);
}

}  // namespace
}  // namespace mvn
