// Sum, Product, StartValid, EndValid, Index, VectSet and Rnd.
#include <gtest/gtest.h>

#include "library/numeric_ids.h"
#include "library/random_generator.h"
#include "library/tests/numeric_fixture.h"

namespace mvn {
namespace {

using NumericArraysTest = NumericTest;

// Each case calls Sum or Product as a function on one operand and compares the shown result.
// Worked: 1.5 + 2 - 4 gives -0.5 and 1.5 * 2 * -4 gives -12. An alpha scalar makes Builtin return
// nullptr and logs one type message.
TEST_F(NumericArraysTest, SumAndProduct) {
  struct Case {
    int id;
    Value* argument;
    std::string expected;
  };
  const Case cases[] = {
      {kSumId, Reals(3, {1.5, 2, -4}), "-0.5"},
      {kProductId, Reals(3, {1.5, 2, -4}), "-12"},
      {kSumId, Reals(1, {7}), "7"},
      // A scalar comes back as it is, in integer form too.
      {kSumId, Integer(5), "int 5"},
      {kProductId, Real(2.5), "2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(Builtin(c.id, true, {c.argument})), c.expected);
  EXPECT_EQ(Builtin(kSumId, true, {Text("x")}), nullptr);
  EXPECT_EQ(Messages(), "Expecting a real scalar or array.  Found alpha scalar.");
}

// StartValid and EndValid give the ends of a value's valid range. Reals(3, ...) with five elements
// spans 3..7, and the one-element text array spans 2..2. A real scalar and an undefined global
// both give 0 for each end, and no message is logged.
TEST_F(NumericArraysTest, ValidRangeEnds) {
  Value* undefined = Global("nothing");
  struct Case {
    Value* value;
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      {Reals(3, {1, 2, 3, 4, 5}), "int 3", "int 7"},
      {Texts(2, {"a"}), "int 2", "int 2"},
      {Real(4), "int 0", "int 0"},
      {undefined, "int 0", "int 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Builtin(kStartValidId, true, {c.value})), c.start);
    EXPECT_EQ(Show(Builtin(kEndValidId, true, {c.value})), c.end);
  }
  EXPECT_EQ(Messages(), "");
}

TEST_F(NumericArraysTest, Generators) {
  struct Case {
    int id;
    std::vector<double> arguments;
    std::string expected;
  };
  // VectSet(2, 3, 8) sets position 2 and then every third one after it, so positions 2, 5 and 8
  // are 1. A start of 5 beyond the length 3 leaves every element 0. 40000 fails the 16-bit integer
  // check before the element count is checked.
  const Case cases[] = {
      {kIndexId, {4}, "1..4: 1 2 3 4"},
      {kVectSetId, {2, 3, 8}, "1..8: 0 1 0 0 1 0 0 1"},
      {kVectSetId, {1, 1, 3}, "1..3: 1 1 1"},
      {kVectSetId, {5, 2, 3}, "1..3: 0 0 0"},
      {kIndexId, {0}, "Number of elements is out of range 1..8189."},
      {kIndexId, {8190}, "Number of elements is out of range 1..8189."},
      {kRndId, {0}, "Number of elements is out of range 1..8189."},
      {kVectSetId, {0, 1, 1}, "VectSet: All 3 parameters must be > 0."},
      {kVectSetId, {1, -1, 1}, "VectSet: All 3 parameters must be > 0."},
      {kIndexId, {40000}, "Number is out of range -32768..32767."},
      {kRndId, {1, 2}, "Syntax: rg = Rnd [(rsVecSize)]"},
  };
  for (const Case& c : cases) {
    std::vector<Value*> arguments;
    for (double x : c.arguments) arguments.push_back(Real(x));
    Value* v = Builtin(c.id, true, arguments);
    // Messages() is read only when the call returned nullptr, so a success case expects the shown
    // array and a failure case expects the logged text.
    EXPECT_EQ(v != nullptr ? Show(v) : Messages(), c.expected);
  }
}

TEST_F(NumericArraysTest, RandomNumbersFollowTheGenerator) {
  RestartRandom();
  // After RestartRandom the first draws are fixed integers divided by 32767, so each real lies in
  // 0..1.
  EXPECT_EQ(Builtin(kRndId, true, {})->real, 41 / 32767.0);
  EXPECT_EQ(Builtin(kRndId, true, {})->real, 18467 / 32767.0);
  EXPECT_EQ(Builtin(kRndId, true, {})->real, 6334 / 32767.0);

  // The seed's 16-bit pattern becomes the state: -1 and 65535 alike.
  SeedRandom(-1);
  const int after_minus_one = DrawRandom();
  SeedRandom(static_cast<std::int16_t>(0xFFFF));
  EXPECT_EQ(DrawRandom(), after_minus_one);
  // The expected draw is one linear congruential step from state 65535. The state is multiplied
  // and incremented, then shifted right by 16, and 15 bits are kept.
  EXPECT_EQ(after_minus_one, static_cast<int>(((65535u * 214013u + 2531011u) >> 16) & 0x7FFF));

  RestartRandom();
  // Rnd(3) after a restart returns the same three draws as an array over 1..3, in element order.
  Value* drawn = Builtin(kRndId, true, {Real(3)});
  EXPECT_EQ(Show(drawn), Show(Reals(1, {41 / 32767.0, 18467 / 32767.0, 6334 / 32767.0})));
}

TEST_F(NumericArraysTest, SystemValueFunctionsRefuseModifiers) {
  // Passing 1 makes only the first argument a parameter and the second a modifier, which Index
  // rejects.
  EXPECT_EQ(Builtin(kIndexId, true, {Real(2), Real(1)}, 1), nullptr);
  EXPECT_EQ(Messages(), "Unknown modifier(s).");
}

}  // namespace
}  // namespace mvn
