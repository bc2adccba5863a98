#include "library/format_digits.h"

#include <array>
#include <charconv>
#include <cmath>

namespace mvn {

namespace {

// The powers of ten that a double holds exactly, which is what std::pow
// gives for them (its result is within about half a unit of the last place,
// so an exact result comes back exact): printing many numbers looks them up
// instead of computing each.
constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Large enough for any double in fixed notation with up to 400 decimals.
constexpr std::size_t kConversionRoom = 800;

std::string Convert(double x, std::chars_format style, int precision) {
  std::array<char, kConversionRoom> room;
  auto result = std::to_chars(room.data(), room.data() + room.size(), x, style, precision);
  if (result.ec != std::errc()) return "?";
  return std::string(room.data(), result.ptr);
}

std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string FixedText(double x, int decimals) {
  return Convert(x, std::chars_format::fixed, decimals);
}

std::string FixedText(double x, int decimals, int width) {
  return PadLeft(FixedText(x, decimals), width < 0 ? 0 : static_cast<std::size_t>(width));
}

std::string ScientificText(double x) {
  std::string text = Convert(x, std::chars_format::scientific, 6);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return PadLeft(text, 14);
}

std::string NonFiniteText(double x) {
  // to_chars gives "inf", "-inf", "nan" or "-nan": the fixed-point text has
  // neither blanks nor zeros to strip.
  return Convert(x, std::chars_format::fixed, 8);
}

std::string IntegerText(long long n) {
  std::array<char, 24> room;
  auto result = std::to_chars(room.data(), room.data() + room.size(), n);
  return std::string(room.data(), result.ptr);
}

int IntegerDigits(double x) {
  // Exports render a number per cell: counting against the exact powers is
  // much cheaper than log10 for the usual sizes.
  for (std::size_t digits = 1; digits < kExactPowers.size(); ++digits) {
    if (x < kExactPowers[digits]) return static_cast<int>(digits);
  }
  return static_cast<int>(std::floor(std::log10(x))) + 1;
}

double ScaleDown(double x, int power) {
  constexpr int kStep = 300;
  while (power > kStep) {
    x /= 1e300;
    power -= kStep;
  }
  while (power < -kStep) {
    x *= 1e300;
    power += kStep;
  }
  const int magnitude = power >= 0 ? power : -power;
  const double scale = magnitude < static_cast<int>(kExactPowers.size()) ? kExactPowers[magnitude]
                                                                         : std::pow(10.0, magnitude);
  return power >= 0 ? x / scale : x * scale;
}

}  // namespace mvn
