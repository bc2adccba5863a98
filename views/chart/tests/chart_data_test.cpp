// The Chart's bookkeeping without windows: plot ranges, the automatic
// x-axis, the x view and scrolling, text position codes and pane snapping.
#include "views/chart/chart_data.h"

#include <gtest/gtest.h>

#include "core/arguments.h"

#include <limits>
#include <vector>

namespace mvn {
namespace {

// Slots left unused stay empty vectors.
Plot MakePlot(PlotKind kind, std::vector<double> a, std::vector<double> b = {}, std::vector<double> c = {}) {
  Plot p;
  p.kind = kind;
  p.slots[0] = std::move(a);
  p.slots[1] = std::move(b);
  p.slots[2] = std::move(c);
  return p;
}

TEST(ChartData, PlotRangesArePaddedAsTheKindAsks) {
  struct Case {
    Plot plot;
    double low, high;
  };
  // The high-low bar spans 2..12, padded by 5 % of 10 at both ends to 1.5..12.5. The conditioned
  // line counts 10, 20, 30 and 40, so the span of 30 is padded by 1.5 to 8.5..41.5, and the 1000
  // never counts.
  const Case cases[] = {
      // A single bar series stands on zero.
      {MakePlot(PlotKind::kBar, {3, 5, 7}), 0.0, 7.35},
      {MakePlot(PlotKind::kBar, {-4, -2, -1}), -4.15, 0.0},
      // High and low: padded at both ends by 5 % of the span.
      {MakePlot(PlotKind::kBar, {10, 12}, {2, 4}), 1.5, 12.5},
      // A flat line is padded by 0.005.
      {MakePlot(PlotKind::kLine, {5, 5, 5}), 4.995, 5.005},
      // Conditions 1,1,0,0,1: the first three values count (the third
      // because the line runs to it) and the fifth.
      {MakePlot(PlotKind::kLine, {10, 20, 30, 1000, 40}, {1, 1, 0, 0, 1}), 8.5, 41.5},
      // Marks count only true conditions.
      {MakePlot(PlotKind::kMark, {10, 20, 30, 1000, 40}, {1, 1, 0, 0, 1}), 8.5, 41.5},
      {MakePlot(PlotKind::kMark, {10, 20, 1000, 40}, {1, 1, 0, 1}), 8.5, 41.5},
  };
  for (const Case& c : cases) {
    DataRange y, x;
    ASSERT_EQ(PlotRanges(c.plot, y, x), RangeOutcome::kOk);
    EXPECT_NEAR(y.low, c.low, 1e-12) << static_cast<int>(c.plot.kind);
    EXPECT_NEAR(y.high, c.high, 1e-12) << static_cast<int>(c.plot.kind);
  }
}

TEST(ChartData, XYPlotsHaveAPaddedXRangeAndNothingToPlotIsNoError) {
  DataRange y, x;
  // x 0..10 is padded by 0.5 and y 1..3 by 0.1, 5 % of each span.
  ASSERT_EQ(PlotRanges(MakePlot(PlotKind::kXYMark, {0, 10}, {1, 3}), y, x), RangeOutcome::kOk);
  EXPECT_DOUBLE_EQ(x.low, -0.5);
  EXPECT_DOUBLE_EQ(x.high, 10.5);
  EXPECT_DOUBLE_EQ(y.low, 0.9);
  EXPECT_DOUBLE_EQ(y.high, 3.1);
  // All conditions false: nothing to plot, which is a separate outcome from an error.
  EXPECT_EQ(PlotRanges(MakePlot(PlotKind::kLine, {1, 2}, {0, 0}), y, x), RangeOutcome::kNothingToPlot);
  // Values that are no numbers, and ranges too wide for numbers once
  // padded, are out of range wherever they stand.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Plot out_of_range[] = {
      MakePlot(PlotKind::kLine, {1, inf}),
      MakePlot(PlotKind::kLine, {1, nan, 3}),
      MakePlot(PlotKind::kBar, {1, 2}, {nan, 0}),
      MakePlot(PlotKind::kLine, {-0.9e308, 0.9e308}),
      MakePlot(PlotKind::kBar, {1.75e308}),
      MakePlot(PlotKind::kXYMark, {-0.9e308, 0.9e308}, {1, 2}),
  };
  for (const Plot& p : out_of_range) EXPECT_EQ(PlotRanges(p, y, x), RangeOutcome::kOutOfRange);
}

TEST(ChartData, AutomaticIndexAxisRoundsItsRange) {
  struct Case {
    int first, last;
    int x_first, x_last;
  };
  // For example, 1..137 rounds out to 0..140, and -5..60 to -10..60.
  const Case cases[] = {{1, 40, 0, 40}, {1, 137, 0, 140}, {3, 612, 0, 700}, {55, 72, 50, 80}, {-5, 60, -10, 60}};
  for (const Case& c : cases) {
    ChartRecord chart;
    chart.panes.resize(2);
    Plot plot = MakePlot(PlotKind::kLine, {1});
    chart.panes[1].plots.push_back(plot);
    chart.panes[1].first_element = c.first;
    chart.panes[1].last_element = c.last;
    EXPECT_TRUE(RecomputeXAxis(chart));
    EXPECT_EQ(chart.x_kind, XAxisKind::kIndex);
    EXPECT_EQ(chart.first_x, c.x_first) << c.first << ".." << c.last;
    EXPECT_EQ(chart.last_x, c.x_last) << c.first << ".." << c.last;
    // The view starts as the whole range, so 0..140 gives 141 elements.
    EXPECT_EQ(chart.view_count, c.x_last - c.x_first + 1);
    // A second call with nothing changed reports no change.
    EXPECT_FALSE(RecomputeXAxis(chart));
  }
}

TEST(ChartData, XViewKeepsRunsShorterThanTheRangeAndLongerThanOne) {
  ChartRecord chart;
  chart.x_kind = XAxisKind::kIndex;
  chart.first_x = 0;
  chart.last_x = 100;
  struct Case {
    int first, last;
    int view, scroll;
  };
  // A single element widens to the whole range; -20..9 clips to 0..9, which is 10 elements;
  // 90..200 clips to 90..100, which is 11 elements from 90.
  const Case cases[] = {{5, 5, 101, 0}, {10, 29, 20, 10}, {-20, 9, 10, 0}, {90, 200, 11, 90}, {0, 100, 101, 0}};
  for (const Case& c : cases) {
    SetXViewRange(chart, c.first, c.last);
    EXPECT_EQ(chart.view_count, c.view) << c.first << ".." << c.last;
    EXPECT_EQ(chart.scroll, c.scroll) << c.first << ".." << c.last;
  }
}

TEST(ChartData, ScrollStepsByLineAndPage) {
  ChartRecord chart;
  chart.x_kind = XAxisKind::kIndex;
  chart.first_x = 0;
  chart.last_x = 199;
  SetXViewRange(chart, 50, 89);  // 40 elements from 50
  // For a 40-element view a line is 4 elements and a page 30; the thumb clamps between 0 and 160,
  // which is 200 - 40.
  EXPECT_EQ(ScrollTarget(chart, ScrollRequest::kLineRight, 0), 54);
  EXPECT_EQ(ScrollTarget(chart, ScrollRequest::kLineLeft, 0), 46);
  EXPECT_EQ(ScrollTarget(chart, ScrollRequest::kPageRight, 0), 80);
  EXPECT_EQ(ScrollTarget(chart, ScrollRequest::kPageLeft, 0), 20);
  EXPECT_EQ(ScrollTarget(chart, ScrollRequest::kThumb, 500), 160);
  EXPECT_EQ(ScrollTarget(chart, ScrollRequest::kThumb, -3), 0);
  // A small view: a line is one element, a page at most view - 2.
  SetXViewRange(chart, 0, 2);
  EXPECT_EQ(ScrollTarget(chart, ScrollRequest::kLineRight, 0), 1);
  EXPECT_EQ(ScrollTarget(chart, ScrollRequest::kPageRight, 0), 1);
}

TEST(ChartData, TextPositionCodes) {
  struct Case {
    int code;
    bool valid;
    HAlign h;
    VAlign v;
  };
  // Both -9 and 0 decode as left and bottom.
  const Case cases[] = {
      {-9, true, HAlign::kLeft, VAlign::kBottom},    {0, true, HAlign::kLeft, VAlign::kBottom},
      {-6, true, HAlign::kRight, VAlign::kTop},      {-32, true, HAlign::kCenter, VAlign::kCenter},
      {-17, true, HAlign::kLeft, VAlign::kCenter},   {-20, true, HAlign::kCenter, VAlign::kTop},
      {-16, true, HAlign::kCenter, VAlign::kCenter}, {-64, true, HAlign::kLeft, VAlign::kBottom},
      {-3, false, {}, {}},                            {-12, false, {}, {}},
      {-21, false, {}, {}},                           {-33, false, {}, {}},
      {1, false, {}, {}},
  };
  for (const Case& c : cases) {
    const auto anchor = DecodeTextPosition(c.code);
    ASSERT_EQ(anchor.has_value(), c.valid) << c.code;
    if (!anchor) continue;
    EXPECT_EQ(anchor->horizontal, c.h) << c.code;
    EXPECT_EQ(anchor->vertical, c.v) << c.code;
  }
  EXPECT_EQ(TextPositionFromCodes(-2, -4), -6);
  EXPECT_EQ(TextPositionFromCodes(-16, -16), -32);
  // Non-negative pixel codes give the default position, -9.
  EXPECT_EQ(TextPositionFromCodes(40, 0), -9);
}

TEST(ChartData, PaneEdgesSnapToNeighboursAndEnds) {
  std::vector<Pane> panes(2);
  // Turns a fraction of the height into a size code.
  const auto fraction = [](double f) { return static_cast<std::int16_t>(kFractionBase + f * kFractionScale); };
  panes[0].top_code = fraction(0);
  panes[0].height_code = fraction(0.6);
  panes[1].top_code = static_cast<std::int16_t>(fraction(0.6) + 1);
  panes[1].height_code = static_cast<std::int16_t>(fraction(0.4) - 2);
  // A top one code below the neighbour's bottom and a height two codes short both snap to exactly
  // 0.6 and 0.4.
  SnapPane(panes, 1);
  EXPECT_EQ(panes[1].top_code, fraction(0.6));
  EXPECT_EQ(panes[1].height_code, fraction(0.4));
  // A neighbour without a y-axis does not pull.
  panes[0].side = YAxisSide::kNone;
  panes[1].top_code = static_cast<std::int16_t>(fraction(0.6) + 1);
  panes[1].height_code = fraction(0.2);
  SnapPane(panes, 1);
  EXPECT_EQ(panes[1].top_code, fraction(0.6) + 1);
}

TEST(ChartData, ElementOfADateTime) {
  // Searched from element 1: before the first date the result is 0, an exact match gives its own
  // element, a date between two gives the earlier one, and a date past the end gives the last.
  const std::vector<DateTimePayload> dates = {{100, 0}, {101, 0}, {103, 0}};
  EXPECT_EQ(ElementAtOrBefore(dates, 1, {99, 0}), 0);
  EXPECT_EQ(ElementAtOrBefore(dates, 1, {100, 0}), 1);
  EXPECT_EQ(ElementAtOrBefore(dates, 1, {102, 5}), 2);
  EXPECT_EQ(ElementAtOrBefore(dates, 1, {200, 0}), 3);
}

}  // namespace
}  // namespace mvn
