// Resolving position and size codes within an extent.
#include <gtest/gtest.h>

#include <vector>

#include "core/arguments.h"
#include "core/position_resolve.h"

namespace mvn {
namespace {

// Codes at or above kFractionBase are fractions of the extent. In the rows below, Fraction(15000)
// of 1000 resolves to 500 (half) and Fraction(10000) resolves to 333 (a third).
constexpr std::int16_t Fraction(int units) { return static_cast<std::int16_t>(kFractionBase + units); }

struct SpanCase {
  int extent;
  std::int16_t p;
  std::int16_t s;
  Clamp clamp;
  int position;
  int size;
};

TEST(PositionResolveTest, PlacementsFractionsAndClamping) {
  // Clamping rows: kKeepVisible pulls position 2000 back to 996, so 4 of the 10 pixels stay inside
  // 1000, and widens a size of 2 to 4. kKeepInside moves 900+300 back to 700 and cuts a size of
  // 3000 down to the extent.
  const std::vector<SpanCase> cases = {
      {1000, 10, 200, Clamp::kNone, 10, 200},
      {1000, -16, 200, Clamp::kNone, 400, 200},           // _Center
      {1000, -2, 200, Clamp::kNone, 800, 200},            // _Right
      {1000, -8, 200, Clamp::kNone, 800, 200},            // _Bottom
      {1000, -1, kPositionDefault, Clamp::kNone, 0, 1000},  // _Default size takes the extent
      {1000, Fraction(15000), Fraction(15000), Clamp::kNone, 500, 500},
      // Three thirds of 1000 tile without a gap: edges 333, 667, 1000.
      {1000, Fraction(10000), Fraction(10000), Clamp::kNone, 333, 334},
      {1000, -100, 50, Clamp::kNone, 0, 50},              // unknown placement
      {1000, 2000, 10, Clamp::kKeepVisible, 996, 10},
      {1000, -1, 2, Clamp::kKeepVisible, 0, 4},
      {1000, 900, 300, Clamp::kKeepInside, 700, 300},
      {1000, 0, 3000, Clamp::kKeepInside, 0, 1000},
  };
  for (const SpanCase& c : cases) {
    // The row index names a failing case.
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases.data()));
    const Span span = ResolveSpan(c.extent, c.p, c.s, c.clamp);
    EXPECT_EQ(span.position, c.position);
    EXPECT_EQ(span.size, c.size);
  }
}

TEST(PositionResolveTest, PixelsReadBackAsThemselves) {
  // Negative pixels read as 0. Most counts read back as themselves, but 1 gives 1.1 and 30000
  // gives 29999.999 rather than the whole number.
  EXPECT_EQ(PixelsToPositionValue(-5), 0.0);
  EXPECT_EQ(PixelsToPositionValue(0), 0.0);
  EXPECT_EQ(PixelsToPositionValue(1), 1.1);
  EXPECT_EQ(PixelsToPositionValue(640), 640.0);
  EXPECT_EQ(PixelsToPositionValue(30000), 29999.999);
}

}  // namespace
}  // namespace mvn
