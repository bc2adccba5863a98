// Date-time fields: D(template).
#include <algorithm>

#include "library/calendar.h"
#include "library/format_digits.h"
#include "library/format_render.h"

namespace mvn {

namespace {

// The longest text a date-time field gives.
constexpr std::size_t kLongestDateTime = 255;

struct ClockParts {
  DateParts date;
  long hour = 0;  // above 23 only for durations (day 0)
};

ClockParts ClockFromDateTime(DateTimePayload value) {
  ClockParts parts;
  if (value.day != 0) {
    parts.date = PartsFromDateTime(value);
    parts.hour = parts.date.hour;
    return parts;
  }
  // A time without a date: shown on day 2, with whole days of a long
  // duration counted into the hours.
  parts.date = PartsFromDateTime({kFirstDay, 0});
  long seconds = std::max<long>(value.second, 0);
  parts.hour = seconds / 3600;
  parts.date.minute = static_cast<int>(seconds / 60 % 60);
  parts.date.second = static_cast<int>(seconds % 60);
  return parts;
}

std::string TwoDigits(long n) {
  std::string text = IntegerText(n);
  return text.size() < 2 ? "0" + text : text;
}

// "%d%.2s" with the suffix from "thstndrd": 1st, 2nd, 3rd, 4th .. 20th,
// then by the last digit (21st, 22nd, 23rd, 24th .. 31st).
std::string OrdinalDay(int day) {
  static constexpr std::string_view kSuffixes = "thstndrd";
  int index = day <= 20 ? day : day % 10;
  if (index > 3) index = 0;
  return IntegerText(day) + std::string(kSuffixes.substr(2 * index, 2));
}

long TwelveHour(long hour) {
  long h = hour % 12;
  return h == 0 ? 12 : h;
}

// The text of element letter+digit, or false when that is no element.
bool ElementText(char letter, char digit, const ClockParts& p, std::string& text) {
  const DateParts& d = p.date;
  switch (letter * 16 + (digit - '0')) {
    case 'D' * 16 + 1: text = TwoDigits(d.day); return true;
    case 'D' * 16 + 2: text = IntegerText(d.day); return true;
    case 'D' * 16 + 3: text = OrdinalDay(d.day); return true;
    case 'D' * 16 + 4: text = WeekdayName(d.weekday).substr(0, 3); return true;
    case 'D' * 16 + 5: text = WeekdayName(d.weekday); return true;
    case 'M' * 16 + 1: text = TwoDigits(d.month); return true;
    case 'M' * 16 + 2: text = IntegerText(d.month); return true;
    case 'M' * 16 + 3: text = MonthName(d.month).substr(0, 3); return true;
    case 'M' * 16 + 4: text = MonthName(d.month); return true;
    case 'Y' * 16 + 1: text = TwoDigits(d.year % 100); return true;
    case 'Y' * 16 + 2: {
      std::string year = IntegerText(d.year);
      text = std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year;
      return true;
    }
    case 'h' * 16 + 1: text = TwoDigits(p.hour); return true;
    case 'h' * 16 + 2: text = IntegerText(p.hour); return true;
    case 'h' * 16 + 3: text = TwoDigits(TwelveHour(p.hour)); return true;
    case 'h' * 16 + 4: text = IntegerText(TwelveHour(p.hour)); return true;
    case 'h' * 16 + 5: text = p.hour < 12 ? "AM" : "PM"; return true;
    case 'm' * 16 + 1: text = TwoDigits(d.minute); return true;
    case 's' * 16 + 1: text = TwoDigits(d.second); return true;
    default: return false;
  }
}

}  // namespace

std::string RenderDateTime(std::string_view pattern, DateTimePayload value) {
  ClockParts parts = ClockFromDateTime(value);
  std::string text;
  std::string element;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (c == '\\' && next != '\0') {
      text += next;
      ++i;
    } else if (next >= '0' && next <= '9' && ElementText(c, next, parts, element)) {
      text += element;
      ++i;
    } else {
      text += c;
    }
  }
  if (text.size() > kLongestDateTime) text.resize(kLongestDateTime);
  return text;
}

}  // namespace mvn
