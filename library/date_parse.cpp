/*
 * Reads one date, one time, or one of each (in either order) from text into a DateTimePayload.
 * DateTimeReader walks the text with a single position, reads a run of digits, and chooses the
 * item's form from the digit count and the character after it. Each form is recorded at most once,
 * through SetDate or SetTime. Accept then checks the ranges and joins the parts with
 * DateTimeFromParts. ParseDateTime clears the answer first, so a failure leaves it at {0, 0}.
 */
#include "library/date_parse.h"

#include <cctype>

#include "library/calendar.h"
#include "library/date_century_split.h"

namespace mvn {
namespace {

// Numbers longer than any accepted form are only counted, never summed, so
// a run of digits of any length cannot overflow.
constexpr int kLongestNumber = 6;

// Digit count and value of one run of digits; a run of 0 digits means no number was there.
struct Number {
  int digits = 0;
  int value = 0;
};

class DateTimeReader {
 public:
  explicit DateTimeReader(std::string_view text) : text_(text) {}

  bool Read() {
    for (;;) {
      SkipBlanks();
      // Text that is empty or all blanks sets neither part, so it fails.
      if (AtEnd()) return has_date_ || has_time_;
      const Number number = ReadNumber();
      if (!ReadItem(number)) return false;
    }
  }

  bool Accept(DateTimePayload& value) const {
    if (has_date_) {
      // The year is checked after YearWithCentury has turned a short year into a full one.
      if (year_ < 1900 || year_ > 2099) return false;
      if (month_ < 1 || month_ > 12) return false;
      if (day_ < 1 || day_ > MonthLength(year_, month_)) return false;
    }
    // The lower bounds need no check, because ReadNumber never gives a negative value.
    if (has_time_ && (hour_ > 23 || minute_ > 59 || second_ > 59)) return false;
    value = DateTimeFromParts(year_, month_, day_, hour_, minute_, second_);
    return true;
  }

 private:
  // Chooses the item's form from the number's length and what follows it.
  bool ReadItem(const Number& number) {
    // ReadNumber has already skipped the blanks after the number, so "3 / 4/99" reaches the '/'
    // check the same way as "3/4/99".
    const bool short_number = number.digits == 1 || number.digits == 2;
    const char next = AtEnd() ? '\0' : text_[pos_];
    if (short_number && next == '/') return ReadAmericanDate(number.value);
    if (short_number && next == '-') return ReadNamedMonthDate(number.value);
    if (short_number && next == ':') return ReadClockTime(number.value);
    // HHMM: 1430 gives hour 14, minute 30, second 0. The ranges are checked only in Accept, so
    // 2575 is read here and rejected there.
    if (number.digits == 4) return SetTime(number.value / 100, number.value % 100, 0);
    // YYMMDD: 991231 gives YearWithCentury(99), month 12, day 31. A run of 7 or more digits
    // reaches the final false.
    if (number.digits == 6) {
      return SetDate(YearWithCentury(number.value / 10000), number.value / 100 % 100,
                     number.value % 100);
    }
    return false;
  }

  // M/D/Y
  bool ReadAmericanDate(int month) {
    ++pos_;
    const Number day = ReadNumber();
    // The '/' must come right after the day and its trailing blanks.
    if (day.digits < 1 || day.digits > 2 || !Take('/')) return false;
    const Number year = ReadNumber();
    if (year.digits < 1 || year.digits > 4) return false;
    return SetDate(YearWithCentury(year.value), month, day.value);
  }

  // D-Mon-Y
  bool ReadNamedMonthDate(int day) {
    ++pos_;
    // The month name is everything up to the next dash, with no blanks skipped before it.
    const std::size_t dash = text_.find('-', pos_);
    if (dash == std::string_view::npos) return false;
    const int month = MonthFromName(text_.substr(pos_, dash - pos_));
    pos_ = dash + 1;
    const Number year = ReadNumber();
    // A name that MonthFromName does not recognize gives 0, which fails here together with a bad
    // year.
    if (month == 0 || year.digits < 1 || year.digits > 4) return false;
    return SetDate(YearWithCentury(year.value), month, day);
  }

  // H:M[:S][AM|PM]
  bool ReadClockTime(int hour) {
    ++pos_;
    const Number minute = ReadNumber();
    if (minute.digits < 1 || minute.digits > 2) return false;
    Number second;
    if (Take(':')) {
      second = ReadNumber();
      if (second.digits < 1 || second.digits > 2) return false;
    }
    // The trailing blanks were skipped when the minute or second was read, so "3:15 pm" matches
    // like "3:15pm".
    const int half = ReadHalfOfDay();
    if (half != kNoHalf) {
      if (hour < 1 || hour > 12) return false;
      // With AM or PM the hour must be 1 to 12: 12AM gives 0, 12PM gives 12, and 3PM gives 15.
      hour = hour % 12 + (half == kAfternoon ? 12 : 0);
    }
    return SetTime(hour, minute.value, second.value);
  }

  enum HalfOfDay { kNoHalf, kMorning, kAfternoon };

  HalfOfDay ReadHalfOfDay() {
    // The 'M' is checked first, so a lone 'A' or 'P' is left in place and fails the next ReadItem.
    if (pos_ + 1 >= text_.size() || std::toupper(static_cast<unsigned char>(text_[pos_ + 1])) != 'M') {
      return kNoHalf;
    }
    const int letter = std::toupper(static_cast<unsigned char>(text_[pos_]));
    if (letter != 'A' && letter != 'P') return kNoHalf;
    pos_ += 2;
    return letter == 'A' ? kMorning : kAfternoon;
  }

  // The month whose name starts with the text's first three letters, or 0.
  static int MonthFromName(std::string_view name) {
    // Only the first three letters count, so "Sep" and "September" both match, and "Se" does not.
    if (name.size() < 3) return 0;
    for (int month = 1; month <= 12; ++month) {
      const std::string_view known = MonthName(month);
      bool same = true;
      for (int i = 0; i < 3; ++i) {
        const int c = static_cast<unsigned char>(name[i]);
        // The first letter is upper-cased and the next two are lower-cased before each is compared
        // with MonthName.
        same = same && (i == 0 ? std::toupper(c) : std::tolower(c)) == known[i];
      }
      if (same) return month;
    }
    return 0;
  }

  bool SetDate(int year, int month, int day) {
    // A second date makes the whole parse fail, and SetTime treats a second time the same way.
    if (has_date_) return false;
    has_date_ = true;
    year_ = year;
    month_ = month;
    day_ = day;
    return true;
  }

  bool SetTime(int hour, int minute, int second) {
    if (has_time_) return false;
    has_time_ = true;
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    return true;
  }

  // A run of decimal digits with the blanks before and after it.
  Number ReadNumber() {
    SkipBlanks();
    Number number;
    while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // Digits past the sixth are still counted, which keeps the length test in ReadItem right,
      // but they no longer change the value.
      if (++number.digits <= kLongestNumber) number.value = number.value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    SkipBlanks();
    return number;
  }

  bool Take(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // Every character below code 33 separates items.
  void SkipBlanks() {
    while (!AtEnd() && static_cast<unsigned char>(text_[pos_]) < 33) ++pos_;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool has_date_ = false;
  bool has_time_ = false;
  // These defaults give 1 January 1900 when only a time is read, and midnight when only a date is
  // read.
  int year_ = 1900, month_ = 1, day_ = 1;
  int hour_ = 0, minute_ = 0, second_ = 0;
};

}  // namespace

bool ParseDateTime(std::string_view text, DateTimePayload& value) {
  value = {0, 0};
  DateTimeReader reader(text);
  return reader.Read() && reader.Accept(value);
}

}  // namespace mvn
