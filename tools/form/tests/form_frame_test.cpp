#include <gtest/gtest.h>

#include "tools/form/form_frame.h"

namespace mvn {
namespace {

// A 100 x 60 frame with a 4-pixel band and 18-pixel corners.
FrameZone ZoneAt(int x, int y) { return FrameZoneAt({x, y}, 100, 60, 4, 18); }

TEST(FormFrameTest, ZonesOfTheBandAndTheCorners) {
  const struct {
    int x, y;
    bool left, top, right, bottom;
  } cases[] = {
      {50, 30, false, false, false, false},  // inner area: a move
      {1, 30, true, false, false, false},    // left edge
      {98, 30, false, false, true, false},   // right edge
      {50, 0, false, true, false, false},    // top edge
      {50, 59, false, false, false, true},   // bottom edge
      {2, 2, true, true, false, false},      // top left corner
      {10, 1, true, true, false, false},     // along the top, still the corner
      {1, 10, true, true, false, false},     // along the left, still the corner
      {30, 1, false, true, false, false},    // past the corner: the top edge
      {97, 58, false, false, true, true},    // bottom right corner
      {90, 59, false, false, true, true},
  };
  for (const auto& c : cases) {
    const FrameZone zone = ZoneAt(c.x, c.y);
    EXPECT_EQ(zone.left, c.left) << c.x << "," << c.y;
    EXPECT_EQ(zone.top, c.top) << c.x << "," << c.y;
    EXPECT_EQ(zone.right, c.right) << c.x << "," << c.y;
    EXPECT_EQ(zone.bottom, c.bottom) << c.x << "," << c.y;
  }
}

TEST(FormFrameTest, MovesAndSizesStayInsideTheForm) {
  const RECT frame{20, 20, 120, 80};
  const RECT area{0, 0, 300, 200};
  auto same = [](RECT a, RECT b) { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; };
  // A move by (10, 5), and one past the Form's top left corner.
  EXPECT_TRUE(same(DraggedFrame(frame, {}, 10, 5, area), {30, 25, 130, 85}));
  EXPECT_TRUE(same(DraggedFrame(frame, {}, -50, -50, area), {0, 0, 100, 60}));
  EXPECT_TRUE(same(DraggedFrame(frame, {}, 500, 500, area), {200, 140, 300, 200}));
  // The right edge out to the Form's edge at most; the left edge never
  // over the right one.
  EXPECT_TRUE(same(DraggedFrame(frame, {.right = true}, 400, 0, area), {20, 20, 300, 80}));
  EXPECT_TRUE(same(DraggedFrame(frame, {.left = true}, 400, 0, area), {119, 20, 120, 80}));
  // A corner moves both of its edges.
  EXPECT_TRUE(same(DraggedFrame(frame, {.top = true, .right = true}, 5, -5, area), {20, 15, 125, 80}));
}

}  // namespace
}  // namespace mvn
