// Numeric pictures and P(n) fields.
#include <cmath>

#include "library/format_digits.h"
#include "library/format_render.h"

namespace mvn {

namespace {

// Beyond this many characters a number is written in exponent form, so that
// a huge value cannot produce an endless row of digits.
constexpr int kLongestPicture = 200;
constexpr int kLongestPower = 40;

// Integer positions x takes once rounded to `decimals` (the sign counted).
int NeededPositions(double x, int decimals, bool negative) {
  double rounded = x + ScaleDown(0.5, decimals);
  int needed = rounded >= 1 ? IntegerDigits(rounded) : 1;
  return negative ? needed + 1 : needed;
}

std::string NumberText(double signed_x, int needed, int decimals) {
  if (needed + decimals + 1 > kLongestPicture) return ScientificText(signed_x);
  return FixedText(signed_x, decimals, decimals > 0 ? needed + decimals + 1 : needed);
}

std::string ExponentText(int e, int chars) {
  int digits = chars - 2;
  std::string magnitude = IntegerText(e < 0 ? -static_cast<long long>(e) : e);
  if (static_cast<int>(magnitude.size()) > digits) return std::string(chars, '*');
  std::string text = e < 0 ? "E-" : "E+";
  text.append(digits - magnitude.size(), '0');
  return text + magnitude;
}

}  // namespace

std::string RenderPicture(const NumericPicture& picture, double value, bool explicit_format) {
  bool negative = value < 0;
  double x = std::fabs(value);
  int e = 0;
  int needed = 1;
  bool exponent = picture.exponent_chars > 0;
  if (x != 0) {
    if (exponent) {
      e = static_cast<int>(std::floor(std::log10(x))) + 1 - picture.integer_positions + (negative ? 1 : 0);
      x = ScaleDown(x, e);
    }
    needed = NeededPositions(x, picture.decimals, negative);
    // Rounding may carry into one more digit (or leave one fewer): the
    // exponent absorbs the difference.
    if (exponent && needed != picture.integer_positions) {
      int difference = needed - picture.integer_positions;
      e += difference;
      x = ScaleDown(x, difference);
      needed = picture.integer_positions;
    }
  }
  double signed_x = negative ? -x : x;
  std::string text;
  if (needed > picture.integer_positions) {
    if (!explicit_format) return NumberText(signed_x, needed, picture.decimals);
    int width = picture.integer_positions + picture.decimals + (picture.decimals > 0 ? 1 : 0) +
                (picture.lead != 0 ? 1 : 0) + (picture.floating != 0 ? 1 : 0) + picture.exponent_chars;
    return std::string(width, '*');
  }
  if (picture.lead != 0) text += picture.lead;
  text.append(picture.integer_positions - needed, picture.fill);
  if (picture.floating != 0) text += picture.floating;
  text += NumberText(signed_x, needed, picture.decimals);
  if (exponent) text += ExponentText(e, picture.exponent_chars);
  return text;
}

std::string RenderPower(int power, double value) {
  bool negative = value < 0;
  double unit = std::pow(10.0, power);
  double x = std::fabs(value) + unit / 2;
  x -= std::fmod(x, unit);
  double signed_x = negative ? -x : x;
  std::string text = FixedText(signed_x, power < 0 ? -power : 0);
  return static_cast<int>(text.size()) > kLongestPower ? ScientificText(signed_x) : text;
}

}  // namespace mvn
