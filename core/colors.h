// Colours given by programs: a colour code 1..38 of the colour table, or red,
// green and blue components from 0.0 to 1.0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/value.h"

namespace mvn {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Rgb&) const = default;
};

inline constexpr int kColorCodeCount = 38;

// The colour of code 1..38 (_Black .. _BlueGreen).
Rgb ColorOfCode(int code);

// Reads a colour from one or three arguments: a colour code (real scalar), a
// real array of exactly three components, or three real scalars. Components
// must lie in 0.0..1.0 (1430) and become trunc(x * 255 + 0.5); any other
// form gives 1431.
std::optional<Rgb> GetColor(std::span<Value* const> arguments);

}  // namespace mvn
