// The axis choice with the numbers the Chart's design gives: tick counts by
// fill ratio, zero-crossing axes, increments, exact mode, minor ticks and
// the last-digit exponent behind exact labels.
#include "views/chart/chart_axis.h"

#include <gtest/gtest.h>

#include <vector>

namespace mvn {
namespace {

TEST(ChartAxis, AutomaticChoiceTakesTheHighestFillRatio) {
  // Data 0.0..7.35 with 6 down to 3 ticks: the candidates are tried from
  // 6 down and the fullest wins.
  double best_fill = 0;
  int best_n = 0;
  for (int n = 6; n >= 3; --n) {
    const AxisChoice c = AutomaticCandidate(0.0, 7.35, n);
    EXPECT_LE(c.start, 0.0) << n;
    EXPECT_GE(c.end, 7.35) << n;
    if (c.fill > best_fill) best_fill = c.fill, best_n = n;
  }
  const AxisChoice chosen = ChooseAxis(0.0, 7.35, 6, 3, AxisMode::kAutomatic, 0);
  EXPECT_EQ(chosen.label_count, best_n);
  EXPECT_DOUBLE_EQ(chosen.fill, best_fill);
  // 0..8 in steps of 2 (5 ticks) fills 7.35 / 8 of the axis: nothing beats it.
  EXPECT_EQ(chosen.label_count, 5);
  EXPECT_DOUBLE_EQ(chosen.start, 0.0);
  EXPECT_DOUBLE_EQ(chosen.end, 8.0);
  EXPECT_DOUBLE_EQ(chosen.step, 2.0);
}

TEST(ChartAxis, CandidatesCoverTheDataWithNiceSteps) {
  struct Case {
    double lo, hi;
    int n;
    double start, end, step;
    int precision;
  };
  const Case cases[] = {
      // The span is centred on the data, then moved to a multiple of the step.
      {0.0, 7.35, 6, -2, 8, 2, 0},
      {0.0, 7.35, 5, 0, 8, 2, 0},
      {0.0, 7.35, 4, -5, 10, 5, 0},
      {0.0, 7.35, 3, 0, 10, 5, 0},
      {4.995, 5.005, 3, 4.995, 5.005, 0.005, -3},
      {-4.15, 0.0, 5, -6, 2, 2, 0},
      {0, 140, 8, 0, 140, 20, 1},
  };
  for (const Case& c : cases) {
    const AxisChoice a = AutomaticCandidate(c.lo, c.hi, c.n);
    EXPECT_NEAR(a.start, c.start, 1e-9) << c.lo << ".." << c.hi << " n=" << c.n;
    EXPECT_NEAR(a.end, c.end, 1e-9) << c.lo << ".." << c.hi << " n=" << c.n;
    EXPECT_NEAR(a.step, c.step, 1e-9) << c.lo << ".." << c.hi << " n=" << c.n;
    EXPECT_EQ(a.precision, c.precision) << c.lo << ".." << c.hi << " n=" << c.n;
  }
}

TEST(ChartAxis, TwoTicksAcrossZeroStraddleItWithTheWholeSpan) {
  // A pane two label heights high: two labels, one each side of zero.
  const AxisChoice a = ChooseAxis(-3, 5, 2, 1, AxisMode::kAutomatic, 0);
  EXPECT_EQ(a.label_count, 2);
  EXPECT_LT(a.start, 0);
  EXPECT_GT(a.end, 0);
  EXPECT_DOUBLE_EQ(a.step, a.end - a.start);
  EXPECT_DOUBLE_EQ(a.start, -5);
  EXPECT_DOUBLE_EQ(a.end, 5);
  EXPECT_EQ(a.subdivisions, (std::vector<int>{10, 4, 2}));
}

TEST(ChartAxis, ATickCountThatCannotCoverTheDataNeverWins) {
  // 99..108.9 with two ticks: none of 1, 2, 5, 10, 20, 50 covers it.
  const AxisChoice a = ChooseAxis(99, 108.9, 5, 2, AxisMode::kAutomatic, 0);
  EXPECT_LE(a.start, 99);
  EXPECT_GE(a.end, 108.9);
  EXPECT_GT(a.label_count, 2);
  const AxisChoice two = AutomaticCandidate(99, 108.9, 2);
  EXPECT_LE(two.start, 99);
  EXPECT_GE(two.end, 108.9);
}

TEST(ChartAxis, ExactModePlacesLabelsOnWholeMultiples) {
  // ChartSetYAxis(0, 100; "", 25, 3) in a pane high enough for 5 labels.
  const AxisChoice a = ChooseAxis(0, 100, 5, 2, AxisMode::kExact, 25);
  EXPECT_EQ(a.label_count, 5);
  EXPECT_DOUBLE_EQ(a.start, 0);
  EXPECT_DOUBLE_EQ(a.end, 100);
  EXPECT_DOUBLE_EQ(a.step, 25);
  EXPECT_EQ(a.subdivisions, (std::vector<int>{1}));
  EXPECT_EQ(MinorTicks(a.subdivisions, 60, 5), 0);
  // Not enough room: the count falls back to the ends alone.
  const AxisChoice ends = ChooseAxis(0, 100, 3, 2, AxisMode::kExact, 30);
  EXPECT_EQ(ends.label_count, 2);
  EXPECT_DOUBLE_EQ(ends.step, 100);
  // k = 20 subdivides as 20, 10, 5, 1.
  const AxisChoice twenty = ChooseAxis(0, 40, 3, 2, AxisMode::kExact, 1);
  EXPECT_EQ(twenty.subdivisions, (std::vector<int>{20, 10, 5, 1}));
}

TEST(ChartAxis, IncrementModesGrowTheStepFromTheIncrement) {
  struct Case {
    AxisMode mode;
    double increment;
    double lo, hi;
    int max;
    double step;
    int precision;
  };
  const Case cases[] = {
      {AxisMode::kIncrement, 10, 0, 37, 6, 10, 0},
      {AxisMode::kDecimal, 3, 0, 100, 6, 30, 0},
      {AxisMode::kBinary, 0.25, 0, 0.9, 4, 0.5, -2},
      {AxisMode::kDecimal, 0.25, 0, 1.8, 6, 0.5, -1},
  };
  for (const Case& c : cases) {
    const AxisChoice a = ChooseAxis(c.lo, c.hi, c.max, 2, c.mode, c.increment);
    EXPECT_NEAR(a.step, c.step, 1e-9) << static_cast<int>(c.mode) << " " << c.increment;
    EXPECT_EQ(a.precision, c.precision) << static_cast<int>(c.mode) << " " << c.increment;
    EXPECT_LE(a.start, c.lo);
    EXPECT_GE(a.end, c.hi);
  }
  // Below an increment of 1, steps stop growing past 0.5: 0..3 cannot be
  // covered from 0.25 in four labels and the automatic choice is used.
  const AxisChoice stopped = ChooseAxis(0, 3, 4, 2, AxisMode::kBinary, 0.25);
  EXPECT_DOUBLE_EQ(stopped.step, ChooseAxis(0, 3, 4, 2, AxisMode::kAutomatic, 0).step);
  // Mode 0 with an increment too small for the labels falls back to the
  // automatic choice.
  const AxisChoice fallback = ChooseAxis(0, 100, 4, 2, AxisMode::kIncrement, 1);
  const AxisChoice automatic = ChooseAxis(0, 100, 4, 2, AxisMode::kAutomatic, 0);
  EXPECT_DOUBLE_EQ(fallback.step, automatic.step);
}

TEST(ChartAxis, MinorTicksTakeTheFirstSubdivisionThatFits) {
  const std::vector<int> list{10, 5, 2};
  struct Case {
    int pixels, spacing, minor;
  };
  const Case cases[] = {{60, 6, 9}, {59, 6, 4}, {30, 6, 4}, {29, 6, 1}, {12, 6, 1}, {11, 6, 0}};
  for (const Case& c : cases) EXPECT_EQ(MinorTicks(list, c.pixels, c.spacing), c.minor) << c.pixels;
}

TEST(ChartAxis, LastDigitExponent) {
  struct Case {
    double x;
    int exponent;
  };
  const Case cases[] = {{0, 32767}, {7.35, -2}, {100, 2}, {25, 0}, {0.125, -3}, {-40, 1}, {1e6, 6}};
  for (const Case& c : cases) EXPECT_EQ(LastDigitExponent(c.x), c.exponent) << c.x;
}

TEST(ChartAxis, Rounding) {
  EXPECT_EQ(RoundHalfTowardZero(2.5), 2);
  EXPECT_EQ(RoundHalfTowardZero(-2.5), -2);
  EXPECT_EQ(RoundHalfTowardZero(2.6), 3);
  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(PrecisionFormat(-2), "P(-2)");
}

}  // namespace
}  // namespace mvn
