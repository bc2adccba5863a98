#include "library/format_digits.h"

#include <array>
#include <charconv>
#include <cmath>

namespace mvn {

namespace {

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
  return power >= 0 ? x / std::pow(10.0, power) : x * std::pow(10.0, -power);
}

}  // namespace mvn
