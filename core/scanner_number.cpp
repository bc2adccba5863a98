// Numbers: integer constants, real constants and the end of a number's text.
#include <locale.h>
#include <stdlib.h>

#include <string>

#include "core/scanner.h"
#include "core/scanner_chars.h"
#include "core/scanner_internal.h"

namespace mvn {

namespace {

constexpr std::uint64_t kFirstReal = std::uint64_t{1} << 31;  // 2^31 no longer fits

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// An exponent at `i`: E or e, an optional sign, then at least one digit.
// Returns the end of the exponent, or `i` when there is none.
std::size_t ExponentEnd(std::string_view text, std::size_t i) {
  if (i >= text.size() || (text[i] != 'E' && text[i] != 'e')) return i;
  std::size_t j = i + 1;
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
  const std::size_t digits_end = SkipDigits(text, j);
  return digits_end > j ? digits_end : i;
}

}  // namespace

std::size_t NumberEnd(std::string_view text, bool allow_sign) {
  std::size_t i = 0;
  if (allow_sign && i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t integer_start = i;
  i = SkipDigits(text, i);
  std::size_t digits = i - integer_start;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction_end = SkipDigits(text, i + 1);
    digits += fraction_end - (i + 1);
    i = fraction_end;
  }
  if (digits == 0) return 0;
  return ExponentEnd(text, i);
}

double DecimalToReal(std::string_view number) {
  // strtod follows the C library's locale; a "C" locale of its own keeps the
  // decimal point a period whatever the user's settings.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string text(number);
  return strtod_l(text.c_str(), nullptr, c_locale);
}

void ScanNumber(ScannerState& state, std::size_t position) {
  const std::string_view rest = state.Line().substr(position);
  // Digits accumulate exactly as long as the value can still be an integer
  // constant; a longer run of digits is a real whatever its value.
  std::uint64_t value = 0;
  std::size_t i = 0;
  for (; i < rest.size() && IsDigit(rest[i]); ++i) {
    if (value < kFirstReal) value = value * 10 + static_cast<std::uint64_t>(rest[i] - '0');
  }
  const bool fraction_follows = i < rest.size() && rest[i] == '.';
  const bool exponent_follows = ExponentEnd(rest, i) != i;
  if (i > 0 && !fraction_follows && !exponent_follows && value < kFirstReal) {
    state.token = Token::kInteger;
    state.integer = static_cast<std::int32_t>(value);
  } else {
    i = NumberEnd(rest);
    state.token = Token::kReal;
    state.real = DecimalToReal(rest.substr(0, i));
  }
  state.start = static_cast<std::uint16_t>(position);
  state.length = static_cast<std::uint16_t>(i);
}

}  // namespace mvn
