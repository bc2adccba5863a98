// Series functions, extremes and rescaling. Expected values are worked out
// by hand or, for the regression lines, with Python's
// statistics.linear_regression.
#include <gtest/gtest.h>

#include "library/numeric_ids.h"
#include "library/tests/numeric_fixture.h"

namespace mvn {
namespace {

using StatSeriesTest = NumericTest;

// Each inner vector becomes a real array over 1..n. The arrays are pushed before the scalars, so
// the operand order is always arrays first.
struct SeriesCase {
  int id;
  std::vector<std::vector<double>> arrays;  // operands with the range 1..n
  std::vector<double> scalars;              // operands after the arrays
  std::string expected;
};

// ZeroFill carries the last nonzero value forward. StatSwitch's first array turns the state on and
// the second turns it off. StatNorm maps 2, 4, 6 onto 0..1 as 0, 0.5, 1. StatPercent divides by
// the total, 1/4, 1/4, 2/4. The data -1, 3, -2 sums to 0 and comes back unchanged. For StatRegress
// with y 1, 2, 4 on x 1..3, the slope is 1.5 and the mean is 7/3, which gives 0.8333 at x 1.
TEST_F(StatSeriesTest, SeriesCarryTheirStateAlongTheRange) {
  const SeriesCase cases[] = {
      {kZeroFillId, {{0, 3, 0, 0, 5, 0}}, {}, "1..6: 0 3 3 3 5 5"},
      {kRunTotId, {{1, 2, 3}}, {}, "1..3: 1 3 6"},
      {kRunTotId, {}, {4}, "4"},
      // Off wins over on when both are set.
      {kStatSwitchId, {{1, 0, 0, 1, 0}, {0, 0, 1, 1, 0}}, {}, "1..5: 1 1 0 0 0"},
      {kStatSwitchId, {{0, 1, 0, 0}}, {0}, "1..4: 0 1 1 1"},
      {kStatNormId, {{2, 4, 6}}, {0, 1}, "1..3: 0 0.5 1"},
      {kStatNormId, {{5, 5}}, {0, 1}, "1..2: 0 0"},
      // rsMin above rsMax turns the order round.
      {kStatNormId, {{1, 3, 2}}, {10, 0}, "1..3: 10 0 5"},
      {kStatPercentId, {{1, 1, 2}}, {}, "1..3: 0.25 0.25 0.5"},
      {kStatPercentId, {{0, 0}}, {}, "1..2: 0 0"},
      {kStatPercentId, {{-1, 3, -2}}, {}, "1..3: -1 3 -2"},
      {kStatPercentId, {}, {8}, "1"},
      {kStatPercentId, {}, {0}, "0"},
      {kStatRegressId, {{1, 2, 4}}, {}, "1..3: 0.833333333 2.333333333 3.833333333"},
      {kStatRegressId, {{42}}, {}, "1..1: 42"},
  };
  for (const SeriesCase& c : cases) {
    std::vector<Value*> operands;
    for (const auto& elements : c.arrays) operands.push_back(Reals(1, elements));
    for (double x : c.scalars) operands.push_back(Real(x));
    // Streaming the function id into the failure message names the failing case. Messages() is
    // checked after each call so that no case logs anything.
    EXPECT_EQ(Rounded(Function(c.id, operands)), c.expected) << "function " << c.id;
    EXPECT_EQ(Messages(), "");
  }
}

TEST_F(StatSeriesTest, RegressionUsesTheIndicesAsX) {
  // The x values are 3..7 with a mean of 5, and the y mean is 4.1. The slope is 12.5 / 10 = 1.25,
  // so the fitted value at x 3 is 4.1 - 2.5 = 1.6.
  EXPECT_EQ(Rounded(Function(kStatRegressId, {Reals(3, {2, 3.5, 1, 8, 6})})), "3..7: 1.6 2.85 4.1 5.35 6.6");
}

TEST_F(StatSeriesTest, StateStartsAtTheIntersection) {
  // The result covers only the intersection 2..4. The ON at index 1 lies outside it, so the state
  // starts OFF and stays OFF.
  EXPECT_EQ(Rounded(Function(kStatSwitchId, {Reals(1, {1, 0, 0, 0}), Reals(2, {0, 0, 0})})), "2..4: 0 0 0");
}

TEST_F(StatSeriesTest, ExtremesKeepTheShapeTheirOperandsAskFor) {
  struct Case {
    int id;
    std::vector<Value*> operands;
    std::string expected;
  };
  const Case cases[] = {
      {kMaxId, {Real(3), Real(7), Real(5)}, "7"},
      {kMinId, {Real(3), Real(7), Real(5)}, "3"},
      {kMaxId, {Reals(4, {2, 9, -1})}, "9"},
      {kMinId, {Reals(4, {2, 9, -1})}, "-1"},
      {kMaxId, {Reals(1, {-2, 3, -0.5})}, "3"},
      {kMaxId, {Reals(1, {-2, 3, -0.5}), Real(0)}, "1..3: 0 3 0"},
      {kMinId, {Real(1), Reals(2, {4, -3, 0}), Reals(1, {9, 9, 0.5})}, "2..3: 1 -3"},
      {kMaxId, {Real(-1)}, "-1"},
  };
  // One array reduces to a scalar extreme. Operands that mix scalars and arrays work element by
  // element over the arrays' common range. Worked for Min: the intersection is 2..3, which gives
  // min(1, 4, 9) = 1 and min(1, -3, 0.5) = -3.
  for (const Case& c : cases) EXPECT_EQ(Rounded(Function(c.id, c.operands)), c.expected);
  EXPECT_EQ(Messages(), "");
}

// Sixteen operands and zero operands both fail with the syntax message. Fifteen operands of i % 7
// for i from 0 to 14 give a maximum of 6.
TEST_F(StatSeriesTest, ExtremesTakeOneToFifteenOperands) {
  std::vector<Value*> sixteen;
  for (int i = 0; i < 16; ++i) sixteen.push_back(Real(i));
  EXPECT_EQ(Function(kMaxId, sixteen), nullptr);
  EXPECT_EQ(Messages(), "Syntax: rg = Max(rg1 [, .. rg15])");
  EXPECT_EQ(Function(kMinId, {}), nullptr);
  EXPECT_EQ(Messages(), "Syntax: rg = Min(rg1 [, .. rg15])");
  std::vector<Value*> fifteen;
  for (int i = 0; i < 15; ++i) fifteen.push_back(Real(i % 7));
  EXPECT_EQ(Rounded(Function(kMaxId, fifteen)), "6");
}

TEST_F(StatSeriesTest, ShapeErrorsGiveTheSyntax) {
  struct Case {
    int id;
    std::vector<Value*> operands;
    const char* message;
  };
  // Each call fails on the shape of its operands. Data must be an array and StatNorm's bounds must
  // be scalars. Counts may be an array for the moving functions, but scalar data still fails.
  const Case cases[] = {
      {kStatNormId, {Real(1), Real(0), Real(1)}, "Syntax: rv = StatNorm(rvData, rsMin, rsMax)"},
      {kStatNormId, {Reals(1, {1, 2}), Reals(1, {0, 0}), Real(1)}, "Syntax: rv = StatNorm(rvData, rsMin, rsMax)"},
      {kStatRegressId, {Real(3)}, "Syntax: rv = StatRegress(rv)"},
      {kStatMovAvgId, {Real(3), Real(1)}, "Syntax: rv = StatMovAvg(rvData, rgCounts)"},
      {kStatMovMaxId, {Real(3), Real(1)}, "Syntax: rv = StatMovMax(rvData, rgCounts)"},
      {kStatMovMinId, {Real(3), Real(1)}, "Syntax: rv = StatMovMin(rvData, rgCounts)"},
      {kStatMovTotId, {Real(3), Reals(1, {1})}, "Syntax: rv = StatMovTot(rvData, rgCounts)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Function(c.id, c.operands), nullptr);
    EXPECT_EQ(Messages(), c.message);
  }
}

TEST_F(StatSeriesTest, MovingWindowsCoverTheTrailingFullWindows) {
  struct Case {
    int id;
    Value* counts;
    std::string expected;
  };
  // The windows for data 4 8 6 2 10 end at each index. An average over 3 gives 6 (4, 8, 6), 16/3
  // (8, 6, 2) and 6 (6, 2, 10). With counts {1, 1, 4, 1, 2}, index 3 asks for 4 and drops indices
  // 1..3. The counts starting at 4 give 8 + 6 + 2 = 16, then 2 + 10 = 12.
  const std::vector<double> data = {4, 8, 6, 2, 10};
  const Case cases[] = {
      {kStatMovAvgId, Real(3), "3..5: 6 5.333333333 6"},
      {kStatMovTotId, Real(2), "2..5: 12 14 8 12"},
      {kStatMovMaxId, Real(3), "3..5: 8 8 10"},
      {kStatMovMinId, Real(3), "3..5: 4 2 2"},
      // Counts round halves away from zero; 0 and below count as 1.
      {kStatMovTotId, Real(1.5), "2..5: 12 14 8 12"},
      {kStatMovTotId, Real(-4), "1..5: 4 8 6 2 10"},
      {kStatMovTotId, Real(5), "5..5: 30"},
      // A window that does not fit discards what came before it.
      {kStatMovAvgId, Reals(1, {3, 3, 3, 9, 3}), "5..5: 6"},
      {kStatMovTotId, Reals(1, {1, 1, 4, 1, 2}), "4..5: 2 12"},
      // The counts' range cuts the result, but windows reach below it.
      {kStatMovTotId, Reals(4, {3, 2}), "4..5: 16 12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rounded(Function(c.id, {Reals(1, data), c.counts})), c.expected) << "function " << c.id;
    EXPECT_EQ(Messages(), "");
  }
}

TEST_F(StatSeriesTest, MovingWindowWithNoFullWindowFails) {
  // Two elements hold no full window of 3, so the result would have no elements and the count
  // check fails. The count 1e300 fails the same way.
  EXPECT_EQ(Function(kStatMovAvgId, {Reals(1, {1, 2}), Real(3)}), nullptr);
  EXPECT_EQ(Messages(), "Number of elements is out of range 1..8189.");
  EXPECT_EQ(Function(kStatMovAvgId, {Reals(1, {1, 2}), Real(1e300)}), nullptr);
  EXPECT_EQ(Messages(), "Number of elements is out of range 1..8189.");
}

}  // namespace
}  // namespace mvn
