// Splitting raster operations into a per-pixel part and a Qt composition mode.
#include "platform/gdi/gdi_rop_qt.h"

#include <array>

namespace {

// The destination functions Qt can apply to X: for X = 0 and X = 1, the
// result as a function of D coded 0 (zero), 1 (one), 2 (D), 3 (NOT D).
struct Combiner {
  QPainter::CompositionMode mode;
  int whenZero;
  int whenOne;
};

constexpr std::array<Combiner, 6> kCombiners{{
    {QPainter::CompositionMode_SourceOver, 0, 1},
    {QPainter::RasterOp_SourceAndDestination, 0, 2},
    {QPainter::RasterOp_SourceOrDestination, 2, 1},
    {QPainter::RasterOp_SourceXorDestination, 2, 3},
    {QPainter::RasterOp_SourceAndNotDestination, 0, 3},
    {QPainter::RasterOp_SourceOrNotDestination, 3, 1},
}};

int Bit(DWORD table, int index) { return static_cast<int>((table >> index) & 1); }

}  // namespace

RopPlan PlanRop3(DWORD rop) {
  const DWORD table = (rop >> 16) & 0xFF;
  RopPlan plan;
  if (table == 0xAA) {
    plan.ok = plan.nop = true;
    return plan;
  }
  for (const Combiner& combiner : kCombiners) {
    std::uint8_t h = 0;
    bool fits = true;
    for (int ps = 0; ps < 4 && fits; ++ps) {
      // The result for this pattern and source bit, as a function of D.
      const int d0 = Bit(table, ps << 1);
      const int d1 = Bit(table, (ps << 1) | 1);
      const int kind = d0 == d1 ? d0 : (d1 ? 2 : 3);
      if (kind == combiner.whenOne) {
        h = static_cast<std::uint8_t>(h | (1 << ps));
      } else if (kind != combiner.whenZero) {
        fits = false;
      }
    }
    if (fits) {
      plan.ok = true;
      plan.mode = combiner.mode;
      plan.h = h;
      return plan;
    }
  }
  return plan;
}

RopPlan PlanRop2(int rop2) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return RopPlan{};
  // A ROP2 table has bit (P << 1 | D); spread it over the source bit.
  const DWORD table2 = static_cast<DWORD>(rop2 - 1);
  DWORD table3 = 0;
  for (int index = 0; index < 8; ++index) {
    const int p = (index >> 2) & 1;
    const int d = index & 1;
    table3 |= static_cast<DWORD>(Bit(table2, (p << 1) | d)) << index;
  }
  return PlanRop3(table3 << 16);
}

bool RopUsesPattern(DWORD rop) {
  const DWORD t = (rop >> 16) & 0xFF;
  return ((t >> 4) & 0x0F) != (t & 0x0F);
}

bool RopUsesSource(DWORD rop) {
  const DWORD t = (rop >> 16) & 0xFF;
  return ((t >> 2) & 0x33) != (t & 0x33);
}

QRgb RopX(const RopPlan& plan, QRgb pattern, QRgb source) {
  std::uint32_t x = 0;
  for (int ps = 0; ps < 4; ++ps) {
    if (!((plan.h >> ps) & 1)) continue;
    const std::uint32_t p = (ps & 2) ? pattern : ~pattern;
    const std::uint32_t s = (ps & 1) ? source : ~source;
    x |= p & s;
  }
  return x | 0xFF000000u;
}
