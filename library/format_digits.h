// Decimal text of reals for the format language.
//
// The text must be the same whatever locale the user or Qt has set (the
// decimal point is always "."), so it is made with std::to_chars, which
// ignores the locale and rounds exactly as the C conversions do.
#pragma once

#include <string>

namespace mvn {

// "%.*f": the signed number with `decimals` digits after the point (none
// and no point for 0).
std::string FixedText(double x, int decimals);
// "%*.*f": FixedText padded on the left with blanks to `width`.
std::string FixedText(double x, int decimals, int width);
// "%14.6E": one digit, six decimals, "E", a sign and at least two exponent
// digits, padded on the left with blanks to 14 characters.
std::string ScientificText(double x);
// "%14.8f" of an infinity or not-a-number without the blanks around it.
std::string NonFiniteText(double x);
// Decimal digits of a non-negative integer.
std::string IntegerText(long long n);
// x * 10^-power, in steps that cannot overflow the power of ten; dividing
// by an exact power keeps the common cases exactly rounded.
double ScaleDown(double x, int power);
// The digits before the point of x >= 1: floor(log10(x)) + 1, exact below
// 1e22.
int IntegerDigits(double x);

}  // namespace mvn
