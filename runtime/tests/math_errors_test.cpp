/*
 * Tests math error reporting: which message number each math library type and floating-point
 * sub-code maps to, that only the first error of a run reaches the Error Log while the count takes
 * every error, the overflow-to-infinity switch, and how the IEEE flags are read and cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/math_errors.h"
#include "runtime/message_text.h"
#include "runtime/tests/report_fixture.h"

namespace mvn {
namespace {

class MathErrorsTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Reset after the host is installed, so counts such as 3u start from zero in each test.
    ResetMathErrors();
  }
  void TearDown() override {
    ResetMathErrors();
    ReportTest::TearDown();
  }
};

TEST_F(MathErrorsTest, MessagesOfTypesAndSubCodes) {
  struct Case {
    int code;
    int message;
  };
  // Library codes 1 to 6 map in order to 1356 to 1361; 0 and 7, outside that range, both fall to
  // 1362, the unknown-error text checked below.
  const Case library[] = {{1, 1356}, {2, 1357}, {3, 1358}, {4, 1359},
                          {5, 1360}, {6, 1361}, {0, 1362}, {7, 1362}};
  for (const Case& c : library) EXPECT_EQ(MathErrorMessage(c.code), c.message) << c.code;
  const Case fp[] = {{129, 1363}, {130, 1364}, {131, 1365}, {132, 1366}, {133, 1367},
                     {134, 1368}, {135, 1369}, {136, 1370}, {137, 1374}, {138, 1371},
                     {139, 1372}, {140, 1373}, {141, 1374}};
  for (const Case& c : fp) EXPECT_EQ(FloatingPointMessage(c.code), c.message) << c.code;
  EXPECT_EQ(FormatMessage(1362, "Exp", 9), "Unknown math error in Exp: 9.");
}

TEST_F(MathErrorsTest, OnlyTheFirstErrorOfARunIsReported) {
  BeginMathErrorReporting(true);
  MathLibraryError(kMathDomain, "Log", 0.0);
  FloatingPointError(kFpZeroDivide);
  MathLibraryError(kMathSingularity, "Pow", 0.0);
  EXPECT_EQ(ErrorLog(), "DOMAIN error in Log.\r\n");
  // All three errors are counted although only the first was logged.
  EXPECT_EQ(MathErrorCount(), 3u);
  BeginMathErrorReporting(true);  // the next run reports again
  FloatingPointError(200);
  EXPECT_EQ(ErrorLog(), "DOMAIN error in Log.\r\nUnknown floating-point error: 200.\r\n");
  // With reporting off, errors are still counted but nothing is logged.
  BeginMathErrorReporting(false);
  FloatingPointError(kFpOverflow);
  EXPECT_EQ(MathErrorCount(), 5u);
  EXPECT_EQ(ErrorLog(), "DOMAIN error in Log.\r\nUnknown floating-point error: 200.\r\n");
}

TEST_F(MathErrorsTest, OverflowBecomesInfinityOnlyWhenSwitchedOnAndNotReported) {
  const double inf = std::numeric_limits<double>::infinity();
  BeginMathErrorReporting(false);
  EXPECT_EQ(MathLibraryError(kMathOverflow, "Exp", 1.0), 1.0);
  SetOverflowToInfinity(true);
  EXPECT_EQ(MathLibraryError(kMathOverflow, "Exp", 1.0), inf);
  // Only overflow is switched to infinity; underflow returns the value it was given.
  EXPECT_EQ(MathLibraryError(kMathUnderflow, "Exp", 0.5), 0.5);
  BeginMathErrorReporting(true);
  EXPECT_EQ(MathLibraryError(kMathOverflow, "Exp", 1.0), 1.0);  // reported instead
  EXPECT_EQ(ErrorLog(), "OVERFLOW in Exp.\r\n");
}

TEST_F(MathErrorsTest, IeeeFlagsAreReadAfterOperations) {
  BeginMathErrorReporting(true);
  // volatile keeps the compiler from folding these operations, so they run at run time and raise
  // the flags.
  volatile double zero = 0.0;
  volatile double tiny = 1e-300;
  volatile double result = tiny * tiny;  // underflow and inexact: not errors
  EXPECT_TRUE(CheckFloatingPointFlags());
  result = 1.0 / zero;
  EXPECT_TRUE(std::isinf(result));
  EXPECT_FALSE(CheckFloatingPointFlags());
  EXPECT_EQ(ErrorLog(), "Floating-point division by zero error.\r\n");
  EXPECT_TRUE(CheckFloatingPointFlags());  // the flags were cleared
  EXPECT_EQ(MathErrorCount(), 1u);
}

}  // namespace
}  // namespace mvn
