/*
 * Resolves position and size codes along one axis. Negative position codes pick an edge or the
 * centre, fraction codes give parts of the extent in 30000ths, and other values are pixels. The
 * size is worked out first because edge and centre placements depend on it; the clamp then pulls
 * the span in.
 */
#include "core/position_resolve.h"

#include <algorithm>
#include <cstdint>

#include "core/arguments.h"

namespace mvn {
namespace {

enum Placement : int {
  kLeft = -1,
  kRight = -2,
  kTop = -4,
  kBottom = -8,
  kCenter = -16,
};

// Fraction units of a fraction code (0..30000).
std::uint32_t FractionUnits(std::int16_t code) { return static_cast<std::uint32_t>(code - kFractionBase); }

// That many fraction units of the extent, rounded, in unsigned 32-bit
// arithmetic.
int FractionOf(std::uint32_t units, int extent) {
  // Adding half the divisor rounds to the nearest pixel: 15000 units of 800 pixels is 12,015,000 /
  // 30000 = 400.
  return static_cast<int>((units * static_cast<std::uint32_t>(extent) + 15000u) / 30000u);
}

}  // namespace

Span ResolveSpan(int extent, std::int16_t p, std::int16_t s, Clamp clamp) {
  Span span;
  if (IsFractionCode(s)) {
    span.size = FractionOf(FractionUnits(s), extent);
  } else {
    span.size = s < 0 ? extent : s;
  }
  switch (p) {
    case kCenter: span.position = (extent - span.size) / 2; break;
    case kRight:
    case kBottom: span.position = extent - span.size; break;
    case kLeft:
    case kTop: span.position = 0; break;
    default:
      if (IsFractionCode(p)) {
        // With extent 100 and both p and s at 10000 units, the position is 33 and the size is 67 -
        // 33 = 34 rather than 33, so a span starting at 20000 units begins exactly at 67.
        span.position = FractionOf(FractionUnits(p), extent);
        // Both fractions: round the right edge once, so that adjacent
        // fractions tile without gaps.
        if (IsFractionCode(s) && FractionUnits(p) + FractionUnits(s) <= 30000u)
          span.size = FractionOf(FractionUnits(p) + FractionUnits(s), extent) - span.position;
      } else {
        span.position = p >= 0 ? p : 0;
      }
  }
  if (clamp == Clamp::kKeepVisible) {
    // The position is capped at extent - 4 and the size raised to at least 4, so at least 4 pixels
    // stay inside the parent: extent 200 with position 250 gives 196.
    const int room = extent - 4;
    span.position = std::min(span.position, room);
    span.size = std::max(span.size, 4);
    if (span.position + span.size < 4) span.position = 4 - span.size;
  } else if (clamp == Clamp::kKeepInside) {
    span.size = std::min(span.size, extent);
    span.position = std::min(span.position, extent - span.size);
  }
  return span;
}

double PixelsToPositionValue(int pixels) {
  if (pixels <= 0) return 0.0;
  if (pixels == 1) return 1.1;
  if (pixels >= 30000) return 29999.999;
  return pixels;
}

}  // namespace mvn
