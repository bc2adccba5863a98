// Fraction fields: Fden(template).
#include <cmath>
#include <numeric>

#include "library/format_digits.h"
#include "library/format_render.h"

namespace mvn {

namespace {

// A whole part with more digits than this is written in exponent form.
constexpr double kLongestWhole = 1e40;

// The value is split into a sign, a whole part and a numerator over the field's denominator. The
// reduced_ members hold the same fraction in lowest terms.
struct Fraction {
  bool negative = false;
  double whole = 0;
  long numerator = 0;
  long denominator = 1;
  long reduced_numerator = 0;
  long reduced_denominator = 1;
};

Fraction SplitFraction(double value, long denominator) {
  Fraction f;
  f.negative = value < 0;
  double x = std::fabs(value);
  f.whole = std::floor(x);
  // Adding half a step makes the truncation below round to the nearest step. With 2.3 over 8, part
  // is 0.3625, the numerator is 2 (2/8) and it reduces to 1/4. With 2.97 over 8, part reaches 1,
  // so the whole part becomes 3 and the numerator stays 0.
  double part = x - f.whole + 0.5 / static_cast<double>(denominator);
  if (part >= 1) {
    f.whole += 1;
  } else {
    f.numerator = static_cast<long>(part * static_cast<double>(denominator));
  }
  // A value that rounds to zero drops its minus sign, so "-0" is never shown.
  if (f.numerator == 0 && f.whole == 0) f.negative = false;
  f.denominator = denominator;
  // With g set to 1, a numerator of 0 or 1 or a denominator of 1 is left unreduced.
  long g = f.numerator < 2 || denominator < 2 ? 1 : std::gcd(f.numerator, denominator);
  f.reduced_numerator = f.numerator / g;
  f.reduced_denominator = denominator / g;
  return f;
}

std::string WholeText(double whole) {
  return whole >= kLongestWhole ? ScientificText(whole) : FixedText(whole, 0);
}

// N3: the numerator with leading zeros to the digit count of den - 1.
std::string PaddedNumerator(const Fraction& f) {
  std::string text = IntegerText(f.numerator);
  // The width comes from den - 1. With a denominator of 16 the width is 2, so numerator 3 shows as
  // "03".
  std::size_t width = IntegerText(f.denominator - 1).size();
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

bool IsElement(char letter, char digit) {
  switch (letter) {
    case 'W':
      return digit >= '1' && digit <= '3';
    case 'N':
      return digit >= '1' && digit <= '4';
    case 'D':
      return digit >= '1' && digit <= '2';
    default:
      return false;
  }
}

}  // namespace

std::string RenderFraction(int denominator, std::string_view pattern, double x) {
  Fraction f = SplitFraction(x, denominator);
  std::string text;
  // W2 and W3 with a zero whole part drop the literal text up to the next
  // element, so that "W2 N2/D2" shows 3/8 rather than " 3/8".
  bool skip_literal = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (!IsElement(c, next)) {
      // "_" makes the next character literal, while a final "_" stays as itself. While
      // skip_literal is set, literal text is dropped until the next element.
      if (c == '_' && i + 1 < pattern.size()) c = pattern[++i];
      if (!skip_literal) text += c;
      continue;
    }
    ++i;
    skip_literal = false;
    // The letter and digit are folded into one key so that a single switch can cover every
    // element.
    switch (c * 16 + (next - '0')) {
      case 'W' * 16 + 1:
        if (f.negative) text += '-';
        text += WholeText(f.whole);
        break;
      case 'W' * 16 + 2:
      case 'W' * 16 + 3: {
        // W3 with a zero numerator ends the output after the whole part. 3.0 with "W3 N2/D2" gives
        // "3", and 0.0 gives "0".
        bool stops = next == '3' && f.numerator == 0;
        if (f.negative) text += '-';
        if (f.whole != 0) {
          text += WholeText(f.whole);
        } else if (stops) {
          text += '0';
        } else {
          skip_literal = true;
        }
        if (stops) return text;
        break;
      }
      case 'N' * 16 + 1:
        text += IntegerText(f.numerator);
        break;
      case 'N' * 16 + 2:
        text += IntegerText(f.reduced_numerator);
        break;
      case 'N' * 16 + 3:
        text += PaddedNumerator(f);
        break;
      case 'N' * 16 + 4:
        // N4 ends the output when the numerator is zero, which drops the rest of the pattern.
        if (f.numerator == 0) return text;
        break;
      case 'D' * 16 + 1:
        text += IntegerText(f.denominator);
        break;
      case 'D' * 16 + 2:
        text += IntegerText(f.reduced_denominator);
        break;
    }
  }
  return text;
}

}  // namespace mvn
