/*
 * Does a Chart's arithmetic without a window: the padded ranges a plot brings, the x-axis implied
 * by all panes, the visible x window and scroll steps, text anchor codes, snapping of pane edges
 * and date lookup. RecomputeXAxis gathers the panes' element and numeric x extents and, whenever
 * the kind or range changes, calls ResetXView, which rebuilds total_count, view_count and scroll
 * from first_x and last_x. ScrollTarget and MaxScroll read those counts, so they reflect the last
 * view setting. DecodeTextPosition reads the negative bit-sum codes that TextPositionFromCodes
 * builds.
 */
#include "views/chart/chart_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/arguments.h"

namespace mvn {
namespace {

// Share of the span added beyond each end; kFlatPad is the fixed pad used when the span is zero.
constexpr double kPadShare = 0.05;
constexpr double kFlatPad = 0.005;

bool IsXY(PlotKind kind) { return kind == PlotKind::kXYLine || kind == PlotKind::kXYMark; }
bool IsLineKind(PlotKind kind) { return kind == PlotKind::kLine || kind == PlotKind::kXYLine; }

// Example: 10..30 has span 20, pad 1, giving 9..31; a flat 4..4 becomes 3.995..4.005.
void Pad(DataRange& r) {
  double pad = kFlatPad;
  if (r.high - r.low > 0) pad = (r.high - r.low) * kPadShare;
  else r.high = r.low;
  r.low -= pad;
  r.high += pad;
}

// The extremes of the values a condition lets through: a true condition
// counts its value; for lines a false one after a true one counts too (the
// line runs to it). False when no value counts.
bool ConditionedRange(const std::vector<double>& values, const std::vector<double>* condition, bool line,
                      DataRange& r) {
  bool any = false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Without a condition every value counts; with one, any non-zero entry turns its value on.
    const bool on = condition == nullptr || (*condition)[i] != 0.0;
    const bool previous_on = condition != nullptr && i > 0 && (*condition)[i - 1] != 0.0;
    // For a line with condition 1, 0, 0 values 0 and 1 count, since the line runs to value 1, but
    // value 2 does not.
    if (!on && !(line && previous_on)) continue;
    const double v = values[i];
    if (!std::isfinite(v)) {
      // Not a number or infinite: the range is no range.
      r = {v, v - v};
      // True with a NaN span makes the caller's Finite check fail, so a non-finite value gives
      // kOutOfRange rather than kNothingToPlot.
      return true;
    }
    // The first counted value seeds both ends.
    if (!any) r = {v, v};
    r.low = std::min(r.low, v);
    r.high = std::max(r.high, v);
    any = true;
  }
  return any;
}

// Both ends and the span between them are numbers.
bool Finite(const DataRange& r) { return std::isfinite(r.high - r.low); }

// A remainder that is never negative: FloorMod(-3, 10) is 7, where -3 % 10 is -3.
int FloorMod(int a, int c) { return ((a % c) + c) % c; }

}  // namespace

// Bars count every value of every slot with no condition, and seed the range from s[0][0], so the
// first slot must not be empty.
RangeOutcome PlotRanges(const Plot& plot, DataRange& y, DataRange& x) {
  const auto& s = plot.slots;
  if (plot.kind == PlotKind::kBar) {
    y = {s[0][0], s[0][0]};
    for (const auto& series : s)
      for (double v : series) {
        if (!std::isfinite(v)) return RangeOutcome::kOutOfRange;
        y.low = std::min(y.low, v);
        y.high = std::max(y.high, v);
      }
    if (!Finite(y)) return RangeOutcome::kOutOfRange;
    // An empty second slot means a single series.
    if (s[1].empty()) {
      // A single series stands on 0.0: the end away from zero is padded by
      // a share of the span including zero above it, of the data's own span
      // below it; the zero end is not padded.
      if (y.low > 0) {
        // Values 2..8 become 0..8.4: the span 8 includes zero and 5 % of it is 0.4.
        y.low = 0;
        y.high += (y.high - y.low) * kPadShare;
        return Finite(y) ? RangeOutcome::kOk : RangeOutcome::kOutOfRange;
      }
      if (y.high < 0) {
        // Values -8..-2 become -8.3..0: the data's own span is 6 and 5 % of it is 0.3.
        y.low -= (y.high - y.low) * kPadShare;
        y.high = 0;
        return Finite(y) ? RangeOutcome::kOk : RangeOutcome::kOutOfRange;
      }
    }
    // Several series, or one that straddles zero, are padded evenly at both ends.
    Pad(y);
    return Finite(y) ? RangeOutcome::kOk : RangeOutcome::kOutOfRange;
  }
  const bool xy = IsXY(plot.kind);
  // XY plots hold x in slot 0, y in slot 1 and the condition in slot 2; the others hold y in slot
  // 0 and the condition in slot 1.
  const std::vector<double>& values = xy ? s[1] : s[0];
  const std::vector<double>* condition = nullptr;
  const std::vector<double>& given_condition = xy ? s[2] : s[1];
  if (!given_condition.empty()) condition = &given_condition;
  const bool line = IsLineKind(plot.kind);
  if (xy) {
    // The x range uses the same condition as y; when no value counts, the plot has nothing to draw
    // and y is never computed.
    if (!ConditionedRange(s[0], condition, line, x)) return RangeOutcome::kNothingToPlot;
    Pad(x);
    if (!Finite(x)) return RangeOutcome::kOutOfRange;
  }
  if (!ConditionedRange(values, condition, line, y)) return RangeOutcome::kNothingToPlot;
  Pad(y);
  return Finite(y) ? RangeOutcome::kOk : RangeOutcome::kOutOfRange;
}

bool RecomputeXAxis(ChartRecord& chart) {
  XAxisKind kind = XAxisKind::kNone;
  int first = 0, last = 0;
  double low = 0, high = 0;
  bool any_index = false, any_xy = false;
  for (const Pane& pane : chart.panes) {
    if (pane.HasIndexPlots()) {
      first = any_index ? std::min(first, pane.first_element) : pane.first_element;
      last = any_index ? std::max(last, pane.last_element) : pane.last_element;
      any_index = true;
    }
    if (pane.has_numeric_x) {
      low = any_xy ? std::min(low, pane.numeric_x_min) : pane.numeric_x_min;
      high = any_xy ? std::max(high, pane.numeric_x_max) : pane.numeric_x_max;
      any_xy = true;
    }
  }
  // Index plots decide the axis kind whenever any pane has them, even if other panes have numeric
  // x.
  if (any_index) kind = XAxisKind::kIndex;
  else if (any_xy) kind = XAxisKind::kNumeric;
  // An explicit date-time axis is never recomputed here.
  if (chart.x_explicit && chart.x_kind == XAxisKind::kDateTime) return false;
  if (kind == XAxisKind::kIndex && !chart.x_explicit) {
    // Automatic index ranges that end by 50 start at 0. Otherwise both ends widen to multiples of
    // 10, or of 100 for 500 or more elements: 37..123 becomes 30..130, and 5..620 becomes 0..700.
    if (last <= 50) {
      first = 0;
    } else {
      const int c = last - first + 1 >= 500 ? 100 : 10;
      first -= FloorMod(first, c);
      last = (last + c - 1) - FloorMod(last + c - 1, c);
    }
  }
  // Ranges are compared only when the axis is not explicit, since an explicit range is kept as
  // set.
  bool changed = kind != chart.x_kind;
  if (!chart.x_explicit) {
    if (kind == XAxisKind::kIndex) changed = changed || first != chart.first_x || last != chart.last_x;
    if (kind == XAxisKind::kNumeric) changed = changed || low != chart.x.low || high != chart.x.high;
  }
  if (!changed) return false;
  chart.x_kind = kind;
  if (!chart.x_explicit) {
    if (kind == XAxisKind::kIndex) {
      chart.first_x = first;
      chart.last_x = last;
    }
    if (kind == XAxisKind::kNumeric) {
      chart.x.low = low;
      chart.x.high = high;
    }
  }
  // Any change shows the whole new range again.
  ResetXView(chart);
  return true;
}

void SetXViewRange(ChartRecord& chart, int first, int last) {
  // The whole range is recounted before the request is applied: first_x 0 and last_x 99 give 100
  // elements.
  chart.total_count = chart.last_x - chart.first_x + 1;
  chart.view_count = chart.total_count;
  chart.scroll = 0;
  // A numeric or absent axis always shows its whole range.
  if (chart.x_kind == XAxisKind::kNone || chart.x_kind == XAxisKind::kNumeric) return;
  first = std::clamp(first, chart.first_x, chart.last_x);
  last = std::clamp(last, chart.first_x, chart.last_x);
  const int n = last - first + 1;
  // With 100 elements, 20..39 gives view_count 20 and scroll 20; 5..5 or 0..99 leave the whole
  // range shown.
  if (n > 1 && n < chart.total_count) {
    chart.view_count = n;
    chart.scroll = first - chart.first_x;
  }
}

void ResetXView(ChartRecord& chart) { SetXViewRange(chart, chart.first_x, chart.last_x); }

int MaxScroll(const ChartRecord& chart) { return std::max(chart.total_count - chart.view_count, 0); }

int ScrollTarget(const ChartRecord& chart, ScrollRequest request, int thumb) {
  const int view = chart.view_count;
  // A view of 40 elements scrolls 4 a line and min(30, 38) = 30 a page; a view of 2 scrolls 1 for
  // both.
  const int line = std::max(1, view / 10);
  const int page = std::max(1, std::min(view * 3 / 4, view - 2));
  int target = chart.scroll;
  switch (request) {
    case ScrollRequest::kLineLeft: target -= line; break;
    case ScrollRequest::kLineRight: target += line; break;
    case ScrollRequest::kPageLeft: target -= page; break;
    case ScrollRequest::kPageRight: target += page; break;
    case ScrollRequest::kThumb: target = thumb; break;
  }
  return std::clamp(target, 0, MaxScroll(chart));
}

// The code is minus the sum of 1 left, 2 right, 4 top, 8 bottom and 16 centre. -5 gives left and
// top; -17 gives left, centred vertically; -21 mixes centre with both sides and is invalid. 0 and
// the default -64 give left and bottom.
std::optional<TextAnchor> DecodeTextPosition(int code) {
  constexpr int kDefaultCode = -64;
  if (code == kDefaultCode) return TextAnchor{};
  if (code > 0 || code < -32) return std::nullopt;
  const int bits = -code;
  // -32 is its own code for a text centred both ways.
  if (bits == 32) return TextAnchor{HAlign::kCenter, VAlign::kCenter};
  const bool left = bits & 1, right = bits & 2, top = bits & 4, bottom = bits & 8, center = bits & 16;
  if ((left && right) || (top && bottom)) return std::nullopt;
  const bool has_h = left || right, has_v = top || bottom;
  if (center && has_h && has_v) return std::nullopt;
  TextAnchor anchor;
  anchor.horizontal = right ? HAlign::kRight : HAlign::kLeft;
  anchor.vertical = top ? VAlign::kTop : VAlign::kBottom;
  if (center) {
    if (!has_h) anchor.horizontal = HAlign::kCenter;
    if (!has_v) anchor.vertical = VAlign::kCenter;
  }
  return anchor;
}

// x -16 is centre and -2 right, any other x is left; y -16 is centre and -4 top, any other y is
// bottom. x -2 with y -4 gives -6, which DecodeTextPosition reads as right and top.
int TextPositionFromCodes(std::int16_t x_code, std::int16_t y_code) {
  constexpr int kLeft = -1, kRight = -2, kTop = -4, kBottom = -8, kCenter = -16;
  const int h = x_code == kCenter ? kCenter : x_code == kRight ? kRight : kLeft;
  const int v = y_code == kCenter ? kCenter : y_code == kTop ? kTop : kBottom;
  return h + v;
}

void SnapPane(std::vector<Pane>& panes, std::size_t index) {
  Pane& pane = panes[index];
  // Only panes whose top and height are both fraction codes are snapped.
  if (!IsFractionCode(pane.top_code) || !IsFractionCode(pane.height_code)) return;
  constexpr int kZero = kFractionBase;
  constexpr int kWhole = kFractionBase + kFractionScale;
  // Both codes count from kFractionBase; the bottom is in the same code.
  int top = pane.top_code;
  int bottom = top + (pane.height_code - kFractionBase);
  // An edge one code step from the top or the bottom of the Chart moves onto it.
  if (top == kZero + 1) top = kZero;
  if (bottom == kWhole - 1) bottom = kWhole;
  for (std::size_t i = 0; i < panes.size(); ++i) {
    const Pane& other = panes[i];
    if (i == index || other.side == YAxisSide::kNone) continue;
    if (!IsFractionCode(other.top_code) || !IsFractionCode(other.height_code)) continue;
    const int other_top = other.top_code;
    const int other_bottom = other_top + (other.height_code - kFractionBase);
    // Each other pane with a y-axis and fraction codes pulls an edge within one step onto its own
    // edge; when several are that close, the last pane in the vector wins.
    if (std::abs(top - other_bottom) <= 1) top = other_bottom;
    if (std::abs(other_top - bottom) <= 1) bottom = other_top;
  }
  pane.top_code = static_cast<std::int16_t>(top);
  // The height is rebuilt from both snapped edges, so both the top and the height may change.
  pane.height_code = static_cast<std::int16_t>(bottom - top + kFractionBase);
}

// The dates must be sorted by day, then second. With three dates, first_element 100 and `when`
// between the second and third, upper_bound stops at index 2 and 101 is returned; `when` before
// all dates gives 99.
int ElementAtOrBefore(const std::vector<DateTimePayload>& dates, int first_element, DateTimePayload when) {
  // The vector runs forward in time; the first element later than `when`
  // follows the one wanted.
  const auto later = std::upper_bound(dates.begin(), dates.end(), when, [](DateTimePayload a, DateTimePayload b) {
    return a.day != b.day ? a.day < b.day : a.second < b.second;
  });
  return first_element + static_cast<int>(later - dates.begin()) - 1;
}

}  // namespace mvn
