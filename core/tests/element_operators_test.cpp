// What each operator computes, element by element, for reals, alphas and
// date-times in scalar and array shapes.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>

#include "core/element_engine.h"
#include "core/tests/element_fixture.h"
#include "core/tokens.h"

namespace mvn {
namespace {

using ElementOperatorsTest = ElementTest;

// Turns a token into the integer operator code that ApplyOperator expects.
constexpr int Op(Token token) { return static_cast<int>(token); }

// One row of a table: a label for failure output, the operator code, a factory for the operands
// and the expected Show text ("failed" when Apply returns nullptr).
struct OperatorCase {
  const char* what;
  int code;
  // A factory rather than values, so that each case makes fresh scratches when it runs, after
  // CutStack(0) has cleared the previous case's stack.
  std::function<std::vector<Value*>()> operands;
  const char* expected;
};

// Runs each case through Apply and compares its Show text. CutStack(0) after every case empties
// the stack, so Apply's check that the stack grew by exactly one holds for the next case.
void CheckCases(ElementTest& test, const std::vector<OperatorCase>& cases) {
  for (const OperatorCase& c : cases) {
    Value* result = test.Apply(c.code, c.operands());
    EXPECT_EQ(ElementTest::Show(result), c.expected) << c.what;
    CutStack(0);
  }
}

TEST_F(ElementOperatorsTest, RealOperatorsOnScalars) {
  using T = ElementTest;
  // Each helper returns a factory, so Real is called only when the case runs, not when the table
  // is built.
  auto r = [](double a) { return [a] { return std::vector<Value*>{T::Real(a)}; }; };
  auto rr = [](double a, double b) { return [a, b] { return std::vector<Value*>{T::Real(a), T::Real(b)}; }; };
  CheckCases(*this, {
      {"NOT 0", Op(Token::kNot), r(0), "1"},
      {"NOT 2", Op(Token::kNot), r(2), "0"},
      {"2 IN", Op(Token::kIn), r(2), "30002"},
      {"25.4 MM", Op(Token::kMm), r(25.4), "30001"},
      {"0.7 PXL", Op(Token::kPxl), r(0.7), "1.1"},
      {"0.4 PXL", Op(Token::kPxl), r(0.4), "0"},
      {"500 PXL", Op(Token::kPxl), r(500), "500"},
      {"40000 PXL", Op(Token::kPxl), r(40000), "29999.999"},
      {"150 PCT", Op(Token::kPct), r(150), "1"},
      {"-3 PCT", Op(Token::kPct), r(-3), "0"},
      {"50 PCT", Op(Token::kPct), r(50), "0.5"},
      {"-x", Op(Token::kNegate), r(5), "-5"},
      {"+x", Op(Token::kUnaryPlus), r(5), "5"},
      {"2 ^ 10", Op(Token::kPower), rr(2, 10), "1024"},
      {"4 ^ 0.5", Op(Token::kPower), rr(4, 0.5), "2"},
      {"3 * 4", Op(Token::kMultiply), rr(3, 4), "12"},
      {"7 / 2", Op(Token::kDivide), rr(7, 2), "3.5"},
      {"7 \\ 2", Op(Token::kIntDivide), rr(7, 2), "3"},
      {"-7 \\ 2", Op(Token::kIntDivide), rr(-7, 2), "-3"},
      {"-7 MOD 2", Op(Token::kMod), rr(-7, 2), "-1"},
      {"7 MOD -2", Op(Token::kMod), rr(7, -2), "1"},
      {"7.5 MOD 2", Op(Token::kMod), rr(7.5, 2), "1.5"},
      {"1 + 2", Op(Token::kPlus), rr(1, 2), "3"},
      {"1 - 2", Op(Token::kMinus), rr(1, 2), "-1"},
      {"1 <> 2", Op(Token::kNotEqual), rr(1, 2), "1"},
      {"2 = 2", Op(Token::kEqual), rr(2, 2), "1"},
      {"2 > 3", Op(Token::kGreater), rr(2, 3), "0"},
      {"3 >= 3", Op(Token::kGreaterEqual), rr(3, 3), "1"},
      {"2 < 3", Op(Token::kLess), rr(2, 3), "1"},
      {"4 <= 3", Op(Token::kLessEqual), rr(4, 3), "0"},
      {"2 AND 0", Op(Token::kAnd), rr(2, 0), "0"},
      {"2 AND -1", Op(Token::kAnd), rr(2, -1), "1"},
      {"0 OR 0", Op(Token::kOr), rr(0, 0), "0"},
      {"0 OR 3", Op(Token::kOr), rr(0, 3), "1"},
      {"2 XOR 0", Op(Token::kXor), rr(2, 0), "1"},
      {"2 XOR 5", Op(Token::kXor), rr(2, 5), "0"},
      {"0 EQV 0", Op(Token::kEqv), rr(0, 0), "1"},
      {"2 EQV 0", Op(Token::kEqv), rr(2, 0), "0"},
      {"2 IMP 0", Op(Token::kImp), rr(2, 0), "0"},
      {"0 IMP 0", Op(Token::kImp), rr(0, 0), "1"},
      {"2 IMP 3", Op(Token::kImp), rr(2, 3), "1"},
  });
}

TEST_F(ElementOperatorsTest, IntegerFormsBecomeRealsAndVariablesKeepTheirForm) {
  using T = ElementTest;
  // Builds a pair of integer operands, which the engine converts to reals before it computes.
  auto ii = [](std::int32_t a, std::int32_t b) { return [a, b] { return std::vector<Value*>{T::Integer(a), T::Integer(b)}; }; };
  // The int32 minimum divided by -1 gives 2147483648, which only a real can hold, so no integer
  // overflow happens. The MOD of the same pair comes out as a negative zero. Show prints integers
  // as "int n", so plain numbers here show the results are reals.
  CheckCases(*this, {
      // Real arithmetic: no integer division trap for the one quotient
      // that does not fit 32 bits.
      {"min \\ -1", Op(Token::kIntDivide), ii(std::numeric_limits<std::int32_t>::min(), -1), "2147483648"},
      {"min MOD -1", Op(Token::kMod), ii(std::numeric_limits<std::int32_t>::min(), -1), "-0"},
      {"7 / 2", Op(Token::kDivide), ii(7, 2), "3.5"},
      {"int = real", Op(Token::kEqual), [] { return std::vector<Value*>{T::Integer(3), T::Real(3)}; }, "1"},
  });
  // A named global set to integer form by hand, to check that an operator leaves its operand
  // alone.
  Value* n = Global("n");
  n->type = ElementType::kInteger;
  n->flags |= kValueDefined;
  n->integer = 7;
  // The negated result on the stack is a real, since Show prints "-7" and not "int -7".
  EXPECT_EQ(Show(Apply(Op(Token::kNegate), {n})), "-7");
  // The variable keeps its integer type and its value after being used as an operand.
  EXPECT_EQ(n->type, ElementType::kInteger);
  EXPECT_EQ(n->integer, 7);
}

TEST_F(ElementOperatorsTest, ArraysLineUpByIndexAndScalarsStandForEveryElement) {
  using T = ElementTest;
  // The range of an array result is the intersection of the operands' ranges. Here 1..10 and 5..20
  // give 5..10, and element 5 is 5 + 500 = 505. A scalar takes part in every element and the
  // result takes the array's range (5 - x over 4..6 gives 4 3 2).
  CheckCases(*this, {
      {"x(1..10) + y(5..20)", Op(Token::kPlus),
       [] {
         std::vector<double> x, y;
         for (int i = 1; i <= 10; ++i) x.push_back(i);
         for (int i = 5; i <= 20; ++i) y.push_back(100 * i);
         // x holds i at index i and y holds 100 * i at index i, so matching indices can be checked
         // by eye.
         return std::vector<Value*>{T::Reals(1, x), T::Reals(5, y)};
       },
       "5..10: 505 606 707 808 909 1010"},
      {"5 - x", Op(Token::kMinus), [] { return std::vector<Value*>{T::Real(5), T::Reals(4, {1, 2, 3})}; },
       "4..6: 4 3 2"},
      {"x * 2", Op(Token::kMultiply), [] { return std::vector<Value*>{T::Reals(2, {1, 2}), T::Real(2)}; },
       "2..3: 2 4"},
      {"NOT x", Op(Token::kNot), [] { return std::vector<Value*>{T::Reals(1, {0, 2, -1})}; }, "1..3: 1 0 0"},
      {"x >= y", Op(Token::kGreaterEqual),
       [] { return std::vector<Value*>{T::Reals(1, {1, 5, 3}), T::Reals(2, {5, 4})}; }, "2..3: 1 0"},
      {"x ^ 2", Op(Token::kPower), [] { return std::vector<Value*>{T::Reals(7, {3, -2}), T::Real(2)}; },
       "7..8: 9 4"},
      {"int * x", Op(Token::kMultiply), [] { return std::vector<Value*>{T::Integer(3), T::Reals(1, {2})}; },
       "1..1: 6"},
  });
}

TEST_F(ElementOperatorsTest, AlphasCompareByteByByteUnderTheCaseMask) {
  using T = ElementTest;
  // Builds a pair of alpha scalars for the comparison cases.
  auto ss = [](const char* a, const char* b) { return [a, b] { return std::vector<Value*>{T::Text(a), T::Text(b)}; }; };
  // Run while comparisons are case sensitive. '@' and '`' differ only in the ASCII bit that
  // separates upper from lower case. A shorter prefix sorts first, and "\xE9" is above "z", so
  // bytes compare unsigned. Plus joins two alphas. The array cases line up over 2..3, the common
  // range.
  const std::vector<OperatorCase> cases = {
      {"abc = ABC", Op(Token::kEqual), ss("abc", "ABC"), "0"},
      {"@ = `", Op(Token::kEqual), ss("@", "`"), "0"},
      {"ab < abc", Op(Token::kLess), ss("ab", "abc"), "1"},
      {"abc > ab", Op(Token::kGreater), ss("abc", "ab"), "1"},
      {"b > abc", Op(Token::kGreater), ss("b", "abc"), "1"},
      {"e-acute > z", Op(Token::kGreater), ss("\xE9", "z"), "1"},
      {"empty = empty", Op(Token::kEqual), ss("", ""), "1"},
      {"x <> y", Op(Token::kNotEqual), ss("x", "y"), "1"},
      {"a <= a", Op(Token::kLessEqual), ss("a", "a"), "1"},
      {"b >= a", Op(Token::kGreaterEqual), ss("b", "a"), "1"},
      {"ab + cd", Op(Token::kPlus), ss("ab", "cd"), "\"abcd\""},
      {"array < b", Op(Token::kLess),
       [] { return std::vector<Value*>{T::Texts(2, {"a", "b", "c"}), T::Text("b")}; }, "2..4: 1 0 0"},
      {"array = array", Op(Token::kEqual),
       [] { return std::vector<Value*>{T::Texts(1, {"a", "B", "c"}), T::Texts(2, {"b", "d"})}; }, "2..3: 0 0"},
  };
  // The first pass runs with case sensitivity on, the state TearDown restores after every test.
  CheckCases(*this, cases);
  // Turning case sensitivity off masks the case bit on every byte, so '@' now equals '`' as well
  // as "abc" equalling "ABC". TearDown turns it back on.
  SetCaseSensitive(false);
  // With the mask, "B" matches "b" at index 2 of the array comparison, while "c" and "d" at index
  // 3 still differ.
  CheckCases(*this, {
      {"abc = ABC", Op(Token::kEqual), ss("abc", "ABC"), "1"},
      {"@ = `", Op(Token::kEqual), ss("@", "`"), "1"},
      {"ab < ABC", Op(Token::kLess), ss("ab", "ABC"), "1"},
      {"array = array", Op(Token::kEqual),
       [] { return std::vector<Value*>{T::Texts(1, {"a", "B", "c"}), T::Texts(2, {"b", "d"})}; }, "2..3: 1 0"},
  });
}

TEST_F(ElementOperatorsTest, DateTimeArithmeticRoundsDaysAndStaysWithinItsLimits) {
  using T = ElementTest;
  // A date-time plus a real, for the rounding and limit cases.
  auto dr = [](std::int32_t day, std::int32_t second, double x) {
    return [=] { return std::vector<Value*>{T::Date(day, second), T::Real(x)}; };
  };
  // Two date-times, for the difference and comparison cases.
  auto dd = [](std::int32_t d1, std::int32_t s1, std::int32_t d2, std::int32_t s2) {
    return [=] { return std::vector<Value*>{T::Date(d1, s1), T::Date(d2, s2)}; };
  };
  // The real is rounded to whole days with halves away from zero (0.5 adds one, -1.5 subtracts
  // two), and the second is kept. Results clamp to 2/0 and 73050/86399, and NaN lands on the low
  // end. A difference counts whole days only (105/0 - 100/86000 is 5). Comparisons use the day and
  // then the second. In the array case 73050/5 + 1 clamps to 73050/86399.
  CheckCases(*this, {
      {"d + 0.5", Op(Token::kPlus), dr(100, 3600, 0.5), "101/3600"},
      {"d + 0.4", Op(Token::kPlus), dr(100, 3600, 0.4), "100/3600"},
      {"d - 0.5", Op(Token::kMinus), dr(100, 3600, 0.5), "99/3600"},
      {"d + -1.5", Op(Token::kPlus), dr(100, 3600, -1.5), "98/3600"},
      {"0.5 + d", Op(Token::kPlus), [] { return std::vector<Value*>{T::Real(0.5), T::Date(100, 7)}; }, "101/7"},
      {"d + 100000", Op(Token::kPlus), dr(40000, 3600, 100000), "73050/86399"},
      {"d - 100000", Op(Token::kMinus), dr(40000, 3600, 100000), "2/0"},
      {"d + 1e300", Op(Token::kPlus), dr(40000, 3600, 1e300), "73050/86399"},
      {"d + NaN", Op(Token::kPlus), dr(40000, 3600, std::nan("")), "2/0"},
      {"same day", Op(Token::kMinus), dd(100, 10, 100, 80000), "0"},
      {"five days", Op(Token::kMinus), dd(105, 0, 100, 86000), "5"},
      {"earlier", Op(Token::kMinus), dd(100, 0, 105, 0), "-5"},
      {"same day, earlier second", Op(Token::kLess), dd(100, 10, 100, 20), "1"},
      {"later day, earlier second", Op(Token::kGreater), dd(101, 0, 100, 86399), "1"},
      {"equal", Op(Token::kEqual), dd(100, 10, 100, 10), "1"},
      {"not equal seconds", Op(Token::kNotEqual), dd(100, 10, 100, 11), "1"},
      {"<=", Op(Token::kLessEqual), dd(100, 11, 100, 10), "0"},
      {">=", Op(Token::kGreaterEqual), dd(99, 11, 100, 10), "0"},
      {"array + 1", Op(Token::kPlus),
       [] { return std::vector<Value*>{T::Dates(3, {{10, 1}, {73050, 5}}), T::Real(1)}; }, "3..4: 11/1 73050/86399"},
      {"array - array", Op(Token::kMinus),
       [] { return std::vector<Value*>{T::Dates(1, {{10, 1}, {20, 5}}), T::Dates(2, {{15, 0}})}; }, "2..2: 5"},
  });
}

TEST_F(ElementOperatorsTest, PowerErrorsAreMathErrors) {
  // Not reported: an overflow yields +infinity while elements are
  // evaluated; a domain error gives the library's NaN.
  Value* big = Apply(Op(Token::kPower), {Reals(1, {-10, 10}), Real(400)});
  // Without reporting, the operation still succeeds despite the overflow.
  ASSERT_NE(big, nullptr);
  // Both (-10)^400 and 10^400 overflow to infinity, the first since 400 is even.
  EXPECT_EQ(Show(big), "1..2: inf inf");
  CutStack(0);
  // A negative base with a fractional exponent is a domain error, and its NaN is left in the
  // result.
  Value* domain = Apply(Op(Token::kPower), {Real(-8), Real(1.0 / 3)});
  ASSERT_NE(domain, nullptr);
  EXPECT_TRUE(std::isnan(domain->real));
  CutStack(0);
  // The two overflows and the one domain error are counted even though none was reported.
  EXPECT_EQ(MathErrorCount(), 3u);
  EXPECT_FALSE(OverflowToInfinity());
  // pow's own IEEE flags are not left for the statement's check.
  EXPECT_TRUE(CheckFloatingPointFlags());

  // Reported: the first error of the run fails the operation.
  BeginMathErrorReporting(true);
  // With reporting on, 0 ^ -1 is a singularity, so Apply returns nullptr and cuts the stack back.
  EXPECT_EQ(Show(Apply(Op(Token::kPower), {Real(0), Real(-1)})), "failed");
  // Messages drops the "At line" location line and returns just the math error text.
  EXPECT_EQ(Messages(), "SINGULARITY error in pow.");
  // Apply cut the stack back to its starting height, which was zero.
  EXPECT_EQ(StackHeight(), 0);
}

}  // namespace
}  // namespace mvn
