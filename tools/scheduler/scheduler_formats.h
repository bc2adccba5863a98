// The five date-time formats of the Scheduler, taken from the runtime's
// date-time text (one format after another, separated by a backslash before
// each "D("): the clock's date and time, the date headings, the item times
// and the intervals.
#pragma once

#include <array>
#include <string>

#include "core/value.h"

namespace mvn {

enum SchedulerFormat : int {
  kClockDateFormat = 0,
  kClockTimeFormat = 1,
  kHeadingFormat = 2,
  kItemTimeFormat = 3,
  kIntervalFormat = 4,
};

std::array<std::string, 5> SchedulerFormats();
// A date-time (an interval: its seconds as a time of day, whole days
// beyond) in one of the formats.
std::string SchedulerText(SchedulerFormat format, DateTimePayload value);
// The clock shows seconds: refreshed every second, else every minute.
bool ClockShowsSeconds();

}  // namespace mvn
