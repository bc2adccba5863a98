// The colour table and the reading of colour arguments.
#include "core/colors.h"

#include <array>
#include <cmath>

#include "core/arguments.h"
#include "core/arrays.h"
#include "runtime/reporting.h"

namespace mvn {

namespace {

// Colour codes 1..38, in order.
constexpr std::array<Rgb, kColorCodeCount> kColorTable = {{
    {0, 0, 0},        // _Black
    {255, 255, 255},  // _White
    {128, 128, 128},  // _Gray
    {255, 0, 0},      // _Red
    {0, 255, 0},      // _Green
    {0, 0, 255},      // _Blue
    {0, 255, 255},    // _Cyan
    {255, 0, 255},    // _Magenta
    {255, 255, 0},    // _Yellow
    {128, 0, 0},      // _Brick
    {0, 128, 0},      // _Evergreen
    {0, 0, 128},      // _MediumBlue
    {128, 0, 128},    // _Purple
    {0, 128, 128},    // _Turquoise
    {128, 128, 0},    // _Brown
    {255, 128, 128},  // _Pale
    {255, 255, 232},  // _Cream
    {128, 255, 128},  // _GreenYellow
    {0, 255, 128},    // _MediumGreen
    {128, 255, 255},  // _PowderBlue
    {255, 255, 128},  // _LightYellow
    {128, 255, 0},    // _LimeGreen
    {0, 255, 64},     // _LightGreen
    {64, 64, 128},    // _Maroon
    {255, 0, 128},    // _Pink
    {255, 128, 0},    // _Orange
    {0, 128, 64},     // _LightEvergreen
    {64, 0, 0},       // _DarkBrown
    {128, 64, 0},     // _MediumBrown
    {64, 64, 0},      // _DarkGreen
    {0, 64, 64},      // _DarkGreenBlue
    {0, 0, 64},       // _NavyBlue
    {64, 0, 128},     // _DarkPurple
    {128, 128, 64},   // _Tan
    {64, 128, 128},   // _GrayGreen
    {192, 192, 192},  // _LightGray
    {128, 0, 255},    // _Violet
    {0, 128, 255},    // _BlueGreen
}};

// 1431 means the arguments match none of the three accepted colour forms.
int ReportBadForm() { return ReportError(1431); }

// One component 0.0..1.0 as 0..255.
std::optional<std::uint8_t> Component(double x) {
  // The test is written negated so that a NaN also fails the range check and reports 1430.
  if (!(x >= 0.0 && x <= 1.0)) {
    ReportError(1430);
    return std::nullopt;
  }
  // Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.0, so 128; 1.0 gives 255.5, truncated
  // to 255.
  return static_cast<std::uint8_t>(std::trunc(x * 255 + 0.5));
}

// Converts in red, green, blue order and stops at the first component out of range, so only that
// one is reported.
std::optional<Rgb> FromComponents(const std::array<double, 3>& x) {
  const auto r = Component(x[0]);
  if (!r) return std::nullopt;
  const auto g = Component(x[1]);
  if (!g) return std::nullopt;
  const auto b = Component(x[2]);
  if (!b) return std::nullopt;
  return Rgb{*r, *g, *b};
}

}  // namespace

// Codes are 1-based, and at() throws std::out_of_range for a code outside 1..38 rather than
// reading past the table.
Rgb ColorOfCode(int code) { return kColorTable.at(static_cast<std::size_t>(code - 1)); }

std::optional<Rgb> GetColor(std::span<Value* const> arguments) {
  std::array<double, 3> x{};
  // A single real scalar is a colour code, and it is range-checked to 1..38 before the table is
  // read.
  if (arguments.size() == 1 && MatchesKinds(arguments[0], kKindReal | kKindScalar)) {
    const auto code = GetRangedInt(arguments[0], 1, kColorCodeCount, "Color code");
    if (!code) return std::nullopt;
    return ColorOfCode(*code);
  }
  if (arguments.size() == 1 && MatchesKinds(arguments[0], kKindReal | kKindArray) &&
      arguments[0]->ElementCount() == 3) {
    // The element block is locked before it is read; when the lock yields nothing, no colour is
    // returned.
    const LockedElements<double> elements(arguments[0]->array);
    if (!elements) return std::nullopt;
    for (int i = 0; i < 3; ++i) x[i] = elements[i];
    return FromComponents(x);
  }
  if (arguments.size() == 3) {
    for (int i = 0; i < 3; ++i) {
      // Any argument that is not a real scalar rejects the whole form with 1431, even after
      // earlier arguments were read.
      if (!MatchesKinds(arguments[i], kKindReal | kKindScalar)) {
        ReportBadForm();
        return std::nullopt;
      }
      x[i] = *GetReal(arguments[i]);
    }
    return FromComponents(x);
  }
  // Reached by any other argument count, by a single argument of another kind, or by a real array
  // whose length is not 3.
  ReportBadForm();
  return std::nullopt;
}

}  // namespace mvn
