// Geometry of tiling, cascading and lining up icons.
#include "platform/user/mdi_arrange.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds the double square root, then steps it until root*root <= n < (root+1)*(root+1), so the
// result is the exact floor. For example, 10 gives 3 and 16 gives 4.
int WholeSquareRoot(int n) {
  int root = static_cast<int>(std::sqrt(static_cast<double>(n)));
  while (root * root > n) --root;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root;
}

// The edge of cell `i` of `cells` over [from, from + extent).
int Edge(int from, int extent, int i, int cells) { return from + (extent * i) / cells; }

}  // namespace

// Each edge comes from one Edge call, and cell i+1 starts where cell i ends. For example, with
// count 5: groups = 2, base = 2, longer = 1, so group 0 holds 2 cells and group 1 holds 3, which
// is 5 rectangles in all.
std::vector<RECT> TileRects(const RECT& area, int count, bool horizontal) {
  std::vector<RECT> out;
  if (count <= 0) return out;
  const int groups = std::max(1, WholeSquareRoot(count));
  const int base = count / groups;
  const int longer = count % groups;  // the last groups hold one more
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  for (int g = 0; g < groups; ++g) {
    // Only the last `longer` groups get the extra member. With groups 3 and longer 1, only g = 2
    // passes g >= 2.
    const int members = base + (g >= groups - longer ? 1 : 0);
    for (int m = 0; m < members; ++m) {
      RECT r;
      if (horizontal) {  // groups are columns, members rows
        r = RECT{Edge(area.left, width, g, groups), Edge(area.top, height, m, members),
                 Edge(area.left, width, g + 1, groups), Edge(area.top, height, m + 1, members)};
      } else {  // groups are rows, members columns
        r = RECT{Edge(area.left, width, m, members), Edge(area.top, height, g, groups),
                 Edge(area.left, width, m + 1, members), Edge(area.top, height, g + 1, groups)};
      }
      out.push_back(r);
    }
  }
  return out;
}

std::vector<RECT> CascadeRects(const RECT& area, int count, int dx, int dy) {
  std::vector<RECT> out;
  if (count <= 0) return out;
  // The steps are used as divisors below, so zero or negative steps are raised to 1.
  dx = std::max(dx, 1);
  dy = std::max(dy, 1);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // This is how many positions fit before a window shrinks past half the area. For example,
  // 600x400 with steps (30, 24) gives min(300/30, 200/24) + 1 = 9. Twelve windows then share 9
  // positions, each window 360x208, and windows 9 to 11 start again at k = 0, 1, 2.
  const int fit = std::max(1, std::min((width / 2) / dx, (height / 2) / dy) + 1);
  const int steps = std::min(count, fit);
  const int cx = std::max(width - (steps - 1) * dx, 1);
  const int cy = std::max(height - (steps - 1) * dy, 1);
  for (int i = 0; i < count; ++i) {
    const int k = i % steps;
    out.push_back(RECT{area.left + k * dx, area.top + k * dy, area.left + k * dx + cx,
                       area.top + k * dy + cy});
  }
  return out;
}

std::vector<POINT> IconPositions(const RECT& area, int count, int spacingX, int spacingY,
                                 int iconHeight) {
  std::vector<POINT> out;
  spacingX = std::max(spacingX, 1);
  spacingY = std::max(spacingY, 1);
  // At least one icon per row, so the modulo below never divides by zero, even when the area is
  // narrower than one spacing cell.
  const int perRow = std::max(1, (area.right - area.left) / spacingX);
  for (int i = 0; i < count; ++i) {
    const int column = i % perRow, row = i / perRow;
    // Rows count upward from area.bottom. Row 0's cell ends at the bottom, so its icon's top is
    // bottom - iconHeight.
    out.push_back(POINT{area.left + column * spacingX, area.bottom - row * spacingY - iconHeight});
  }
  return out;
}
