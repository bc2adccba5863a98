// Argument checks and conversions used by every built-in.
//
// A check returns true when the value qualifies; otherwise it reports its
// message, naming what it found (DescribeValue), and returns false. A
// conversion checks first and gives no value after reporting. Integer
// conversions round halves away from zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace mvn {

// The kinds mask of ExpectKinds and QVar (the constants _Defined, _Alpha,
// _Real, _DateTime, _Array and _Scalar).
enum KindMask : unsigned {
  kKindDefined = 1,
  kKindAlpha = 2,
  kKindReal = 4,
  kKindDateTime = 8,
  kKindArray = 16,
  kKindScalar = 32,
};

// A data value whose element type is one of the mask's types (when it names
// any; integer form counts as real) and whose shape is one of its shapes
// (when it names any).
bool MatchesKinds(const Value* value, unsigned mask);
// The words for a mask in "Expecting %s.": "a real scalar", "an alpha or
// date-time array", "an array", "data value".
std::string KindsText(unsigned mask);

bool ExpectData(const Value* value);         // 1415
bool ExpectScalar(const Value* value);       // 1416
bool ExpectArray(const Value* value);        // 1417
bool ExpectDateScalar(const Value* value);   // 1418
bool ExpectDateArray(const Value* value);    // 1419
bool ExpectReal(const Value* value);         // 1420
bool ExpectRealScalar(const Value* value);   // 1421
bool ExpectRealArray(const Value* value);    // 1422
bool ExpectAlpha(const Value* value);        // 1423
bool ExpectString(const Value* value);       // 1424
bool ExpectAlphaArray(const Value* value);   // 1425
// 1436 "Expecting %s.  Found %s.", reported only when `report` is set.
bool ExpectKinds(const Value* value, unsigned mask, bool report);

// The number of a real or integer-form scalar.
std::optional<double> GetReal(const Value* value);
// Rounded; numbers beyond the 32-bit range give its nearest end.
std::optional<std::int32_t> GetLong(const Value* value);
// Rounded and required to lie in low..high; otherwise 1426 naming `what`
// and the range (reported only while a program runs; it fails in any case).
std::optional<int> GetRangedInt(const Value* value, int low, int high, std::string_view what);
// -0.5 <= x < 65535.5, rounded; otherwise 1427.
std::optional<std::uint16_t> GetWord(const Value* value);
// -32768.5 < x < 32767.5, rounded; otherwise 1428.
std::optional<std::int16_t> GetShort(const Value* value);

// 1 <= n <= 8189; otherwise 1426 naming "Number of elements".
bool CheckElementCount(long n);

// The range text of message 1426, "%d..%d".
std::string RangeText(long low, long high);

// Positions and sizes of tools and Form items.
//
// A position value is a real carrying its unit; it is read into a 16-bit
// position code:
//   x < -128          0 (pixels)
//   -128 <= x < 0     a placement code, x rounded (_Left -1, _Right -2,
//                     _Top -4, _Bottom -8, _Center -16, _Default -64)
//   0 <= x < 1.1      a fraction f of the parent's extent, held as
//                     round(30000 f) - 31000 (at most fraction 1.0), so
//                     -31000 is 0.0 and -1000 is 1.0
//   1.1 <= x < 30000  pixels, rounded
//   x >= 30000        inches (x - 30000) in screen pixels, at most 32767
enum class Axis { kHorizontal, kVertical };

inline constexpr std::int16_t kPositionDefault = -64;
inline constexpr int kFractionBase = -31000;
inline constexpr int kFractionScale = 30000;

bool IsFractionCode(std::int16_t code);

// The screen's logical pixels per inch, used for positions given in inches
// (96 in each direction until the display layer sets them).
void SetScreenPixelsPerInch(int horizontal, int vertical);
int ScreenPixelsPerInch(Axis axis);

std::optional<std::int16_t> GetPosition(const Value* value, Axis axis);
// As GetPosition, but a value below 0 other than _Default (-64.5 < x <= -63.5)
// is refused with 1429.
std::optional<std::int16_t> GetSize(const Value* value, Axis axis);

}  // namespace mvn
