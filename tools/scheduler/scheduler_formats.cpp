/*
 * Splits the runtime's date-time text into the Scheduler's five formats at each ")\D" boundary and
 * formats values with them. The split is redone on every call, so a change to the runtime text
 * takes effect at once.
 */
#include "tools/scheduler/scheduler_formats.h"

#include <string_view>

#include "library/format_text.h"
#include "runtime/runtime_state.h"

namespace mvn {

std::array<std::string, 5> SchedulerFormats() {
  std::array<std::string, 5> formats;
  const std::string_view text = Runtime().date_time_text;
  std::size_t start = 0;
  for (std::size_t n = 0; n < formats.size() && start <= text.size(); ++n) {
    // A format ends at ")" when a backslash and the next "D" follow.
    std::size_t end = text.find(")\\D", start);
    if (end == std::string_view::npos) {
      formats[n] = std::string(text.substr(start));
      // The last format takes the rest of the text; moving start past the end leaves any remaining
      // formats empty.
      start = text.size() + 1;
      continue;
    }
    formats[n] = std::string(text.substr(start, end + 1 - start));
    start = end + 2;
  }
  return formats;
}

std::string SchedulerText(SchedulerFormat format, DateTimePayload value) {
  char buffer[128];
  const int length = FormatDateTimeText(buffer, sizeof buffer, value, SchedulerFormats()[format]);
  return std::string(buffer, static_cast<std::size_t>(length));
}

bool ClockShowsSeconds() {
  const auto formats = SchedulerFormats();
  // "s1" in either clock format means the clock shows seconds.
  return formats[kClockDateFormat].find("s1") != std::string::npos ||
         formats[kClockTimeFormat].find("s1") != std::string::npos;
}

}  // namespace mvn
