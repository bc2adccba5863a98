// Turning position and size codes into pixels within a parent's extent, and
// pixels back into position values that read the same way again.
#pragma once

#include <cstdint>

namespace mvn {

enum class Clamp {
  kNone,         // may extend beyond the parent (tools in the workspace)
  kKeepVisible,  // at least a 4-pixel strip stays inside
  kKeepInside,   // entirely inside
};

struct Span {
  int position = 0;
  int size = 0;
};

// Resolves position code `p` and size code `s` (GetPosition / GetSize)
// along one axis of a parent `extent` pixels long.
Span ResolveSpan(int extent, std::int16_t p, std::int16_t s, Clamp clamp);

// A pixel count as a position value: 0 or less is 0.0, 1 is 1.1 (not the
// fraction 1.0), 30000 or more is 29999.999 (not inches).
double PixelsToPositionValue(int pixels);

}  // namespace mvn
