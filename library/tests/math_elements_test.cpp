/*
 * Checks the math built-ins through the numeric fixture's Function helper. A function is applied
 * to each element of a real array. A scalar operand stands for every element, and two arrays
 * combine over the intersection of their index ranges. Errors are reported once per run after
 * BeginMathErrorReporting(true) and make the call return null; otherwise they are only counted,
 * and the result holds inf or NaN. CallMathLibrary must leave the caller's floating-point flags as
 * it found them.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <numbers>

#include "library/math_library.h"
#include "library/numeric_ids.h"
#include "library/tests/numeric_fixture.h"
#include "runtime/math_errors.h"

namespace mvn {
namespace {

using MathElementsTest = NumericTest;

TEST_F(MathElementsTest, OneValuePerElement) {
  struct Case {
    int id;
    std::vector<double> a;
    double b;  // NaN: a one-operand function
    std::string expected;
  };
  // NaN cannot be a real second operand here, so it marks a one-operand function.
  const double none = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // Halves round away from zero; just below a half rounds down.
      {kRoundId, {2.5, -2.5, 0.4999, -0.5, 1.49999, 7}, none, "1..6: 3 -3 0 -1 1 7"},
      {kSgnId, {-3, 0, 0.001}, none, "1..3: -1 0 1"},
      {kBoolId, {0, -2, 0.5}, none, "1..3: 0 1 1"},
      {kAbsId, {-1.5, 0, 2}, none, "1..3: 1.5 0 2"},
      {kMaskId, {4, 5, 6}, 0, "1..3: 0 0 0"},
      {kMaskId, {4, 5, 6}, -1, "1..3: 4 5 6"},
      {kCeilId, {1.2, -1.2}, none, "1..2: 2 -1"},
      {kFloorId, {1.2, -1.2}, none, "1..2: 1 -2"},
      {kSqrId, {3, -4}, none, "1..2: 9 16"},
      {kSqrtId, {9, 2.25}, none, "1..2: 3 1.5"},
      {kExp10Id, {2, -1}, none, "1..2: 100 0.1"},
      {kLog10Id, {1000, 0.01}, none, "1..2: 3 -2"},
      {kExpId, {0, 1}, none, "1..2: 1 2.718281828"},
      {kLogId, {1, std::numbers::e}, none, "1..2: 0 1"},
      {kSinId, {0, std::numbers::pi / 2}, none, "1..2: 0 1"},
      {kCosId, {0, std::numbers::pi}, none, "1..2: 1 -1"},
      {kTanId, {std::numbers::pi / 4}, none, "1..1: 1"},
      {kAtnId, {1}, none, "1..1: 0.785398163"},
      {kAsinId, {1}, none, "1..1: 1.570796327"},
      {kAcosId, {1}, none, "1..1: 0"},
  };
  for (const Case& c : cases) {
    // The first operand is always an array starting at index 1. The result is checked as
    // "first..last:" followed by the values, with no messages.
    std::vector<Value*> operands = {Reals(1, c.a)};
    if (!std::isnan(c.b)) operands.push_back(Real(c.b));
    EXPECT_EQ(Rounded(Function(c.id, operands)), c.expected) << "function " << c.id;
    EXPECT_EQ(Messages(), "");
  }
}

TEST_F(MathElementsTest, Atan2TakesTheFirstArgumentAsX) {
  // Atan2's first argument is x and its second is y, so (0, 1) points straight up and gives pi/2.
  EXPECT_EQ(Function(kAtan2Id, {Real(0), Real(1)})->real, std::numbers::pi / 2);
  EXPECT_EQ(Function(kAtan2Id, {Real(1), Real(0)})->real, 0.0);
  EXPECT_EQ(Function(kAtan2Id, {Real(-1), Real(-1)})->real, -3 * std::numbers::pi / 4);
}

TEST_F(MathElementsTest, ScalarsStandForEveryElementOverTheIntersection) {
  // 2..5 and 3..5 intersect in 3..5. Elements 3 to 5 of the first array are 2, 3, 4, and the mask
  // zeroes the one facing 0, giving 0 3 4. The scalar 7 takes the mask's range 4..5. A scalar
  // result is shown without a range.
  EXPECT_EQ(Rounded(Function(kMaskId, {Reals(2, {1, 2, 3, 4}), Reals(3, {0, 1, 1, 9})})), "3..5: 0 3 4");
  EXPECT_EQ(Rounded(Function(kMaskId, {Real(7), Reals(4, {0, 1})})), "4..5: 0 7");
  EXPECT_EQ(Rounded(Function(kRoundId, {Real(-0.5)})), "-1");
}

TEST_F(MathElementsTest, MathErrorsNameTheLibraryRoutineWhenReported) {
  struct Case {
    int id;
    double a;
    const char* message;
  };
  const Case cases[] = {
      {kLogId, 0, "SINGULARITY error in log."},
      {kLogId, -1, "DOMAIN error in log."},
      {kLog10Id, -1, "DOMAIN error in log10."},
      {kSqrtId, -4, "DOMAIN error in sqrt."},
      {kAsinId, 2, "DOMAIN error in asin."},
      {kAcosId, -2, "DOMAIN error in acos."},
      {kExpId, 1000, "OVERFLOW in exp."},
      {kExp10Id, 400, "OVERFLOW in pow."},
      {kExpId, -1000, "UNDERFLOW in exp."},
  };
  for (const Case& c : cases) {
    // Reporting is started again for each case, so each case reports its own first error.
    BeginMathErrorReporting(true);
    // The bad value is the middle element, yet the whole call returns null. Exp10 reports its
    // error under the name pow.
    EXPECT_EQ(Function(c.id, {Reals(1, {1, c.a, 1})}), nullptr);
    EXPECT_EQ(Messages(), c.message);
  }
}

TEST_F(MathElementsTest, UnreportedErrorsAreCountedAndOverflowGivesInfinity) {
  BeginMathErrorReporting(false);
  const std::uint32_t before = MathErrorCount();
  EXPECT_EQ(Rounded(Function(kExpId, {Reals(1, {1000, 0})})), "1..2: inf 1");
  EXPECT_TRUE(std::isnan(Function(kLogId, {Real(-1)})->real));
  // One overflow and one domain error are counted, and no message is written.
  EXPECT_EQ(MathErrorCount(), before + 2);
  EXPECT_EQ(Messages(), "");
}

TEST_F(MathElementsTest, OnlyTheFirstErrorOfARunIsReported) {
  BeginMathErrorReporting(true);
  EXPECT_EQ(Function(kLogId, {Reals(1, {0, -1})}), nullptr);
  // The zero and the -1 are both errors in one call, but only the first one is reported.
  EXPECT_EQ(Messages(), "SINGULARITY error in log.");
  const std::uint32_t before = MathErrorCount();
  // Later errors in the same run are not reported: the call succeeds and its error is only
  // counted.
  EXPECT_NE(Function(kSqrtId, {Reals(1, {-1, 4})}), nullptr);
  EXPECT_EQ(MathErrorCount(), before + 1);
  EXPECT_EQ(Messages(), "");
}

TEST_F(MathElementsTest, TinyResultsAreNotErrors) {
  BeginMathErrorReporting(true);
  // Neither a subnormal argument nor the tiny result of exp(-708) is an error.
  EXPECT_NE(Function(kSinId, {Real(1e-310)}), nullptr);
  EXPECT_NE(Function(kExpId, {Real(-708)}), nullptr);
  EXPECT_EQ(Messages(), "");
}

TEST_F(MathElementsTest, LibraryCallsLeaveTheCallersFlagsAlone) {
  BeginMathErrorReporting(false);
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_TRUE(std::isnan(CallMathLibrary("log", [] { return std::log(-1.0); })));
  // The caller's pending overflow is still there; the call's own invalid
  // operation was handled by the call.
  EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
  EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
  // All flags are cleared so that the next test starts with none pending.
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace mvn
