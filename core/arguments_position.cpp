// Position values: reals that carry their unit, read into position codes.
#include <cmath>

#include "core/arguments.h"
#include "runtime/reporting.h"

namespace mvn {

namespace {

// Index 0 is horizontal and index 1 is vertical, as ScreenPixelsPerInch reads them; every position
// read in inches shares these values.
int g_pixels_per_inch[2] = {96, 96};

// The bands are tested in rising order, so each test needs only its upper bound. x = 0.5 gives
// 15000 - 31000 = -16000. Any x from 1.0 up to 1.1 is clamped to -1000. x = 30001.5 at 96 per inch
// gives 144 pixels.
std::int16_t PositionCode(double x, Axis axis) {
  if (x < -128) return 0;  // far below the placement codes
  // Values from -128 up to 0 round to the nearest placement code.
  if (x < 0) return static_cast<std::int16_t>(std::round(x));
  if (x < 1.1) {
    const double fraction = std::trunc(0.5 + kFractionScale * x);
    return static_cast<std::int16_t>(std::fmin(fraction, kFractionScale) + kFractionBase);
  }
  if (x < 30000) return static_cast<std::int16_t>(std::trunc(x + 0.5));
  const double pixels = (x - 30000) * ScreenPixelsPerInch(axis);
  // Clamped before the cast, since the product can pass the 16-bit range.
  if (pixels > 32766.5) return 32767;
  return static_cast<std::int16_t>(std::trunc(pixels + 0.5));
}

// A position value's real; not a number is refused as the 16-bit range
// checks refuse it (1428).
std::optional<double> PositionReal(const Value* value) {
  const std::optional<double> x = GetReal(value);
  if (x && std::isnan(*x)) {
    ReportError(1428);
    return std::nullopt;
  }
  return x;
}

}  // namespace

// True for -31000..-1000 inclusive; placement codes (-128..-1) and pixel counts fall outside.
bool IsFractionCode(std::int16_t code) {
  return code >= kFractionBase && code <= kFractionBase + kFractionScale;
}

void SetScreenPixelsPerInch(int horizontal, int vertical) {
  g_pixels_per_inch[0] = horizontal;
  g_pixels_per_inch[1] = vertical;
}

int ScreenPixelsPerInch(Axis axis) { return g_pixels_per_inch[axis == Axis::kHorizontal ? 0 : 1]; }

std::optional<std::int16_t> GetPosition(const Value* value, Axis axis) {
  const std::optional<double> x = PositionReal(value);
  if (!x) return std::nullopt;
  return PositionCode(*x, axis);
}

std::optional<std::int16_t> GetSize(const Value* value, Axis axis) {
  const std::optional<double> x = PositionReal(value);
  if (!x) return std::nullopt;
  // Only values that round to _Default are allowed below zero.
  if (*x < 0) {
    if (*x > -64.5 && *x <= -63.5) return kPositionDefault;
    ReportError(1429);
    return std::nullopt;
  }
  return PositionCode(*x, axis);
}

}  // namespace mvn
