/*
 * Checks the argument helpers that the runtime uses to read values. It covers the kind checks and
 * the messages they log, the integer, position, size and colour conversions with their range
 * limits, and array creation and resizing. Each test reads the messages through the fixture's
 * TakeErrors, which also clears the log. Every message ends in "\r\n". While a program runs, a
 * message is preceded by a blank line and an "At line N in" line naming the program.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "core/arguments.h"
#include "core/arrays.h"
#include "core/colors.h"
#include "core/position_resolve.h"
#include "core/tests/symbol_fixture.h"

namespace mvn {
namespace {

using ArgumentsTest = SymbolTest;

// Each check returns true and logs nothing when it accepts. When it refuses, it logs "Expecting
// <kinds>.  Found <what>." The found part is the value's type and shape, "NULL" for a null
// pointer, or the symbol's name for a global that is not data.
TEST_F(ArgumentsTest, ChecksReportWhatTheyExpectedAndWhatTheyFound) {
  Value* number = RealScratch(1);
  Value* text = NewScratch();
  ASSERT_TRUE(SetString(*text, "a", -1));
  struct Case {
    std::function<bool(const Value*)> check;
    const Value* value;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {ExpectData, Global("u"), "Expecting data value(s).  Found u."},
      {ExpectScalar, number, nullptr},
      {ExpectArray, number, "Expecting an array.  Found real scalar."},
      {ExpectDateScalar, number, "Expecting a date-time scalar.  Found real scalar."},
      {ExpectDateArray, text, "Expecting a date-time array.  Found alpha scalar."},
      {ExpectReal, text, "Expecting a real scalar or array.  Found alpha scalar."},
      {ExpectRealScalar, nullptr, "Expecting a real scalar.  Found NULL."},
      {ExpectRealArray, number, "Expecting a real array.  Found real scalar."},
      {ExpectAlpha, number, "Expecting a string or an alpha array.  Found real scalar."},
      {ExpectString, text, nullptr},
      {ExpectAlphaArray, text, "Expecting an alpha array.  Found alpha scalar."},
  };
  for (const Case& c : cases) {
    // Taking the errors after every case clears the log, so each case is compared only with its
    // own message.
    EXPECT_EQ(c.check(c.value), c.message == nullptr);
    EXPECT_EQ(TakeErrors(), c.message ? std::string(c.message) + "\r\n" : "");
  }
}

// KindsText turns the mask into "a"/"an", the element kinds joined by "or", then "scalar" or
// "array". With all three element kinds, the kinds are left out ("a scalar"). Scalar and array
// together, or kKindDefined alone, give "data value".
TEST_F(ArgumentsTest, ExpectKindsBuildsItsExpectation) {
  struct Case {
    unsigned mask;
    const char* text;
  };
  const Case cases[] = {
      {kKindReal | kKindScalar, "a real scalar"},
      {kKindAlpha | kKindDateTime | kKindArray, "an alpha or date-time array"},
      {kKindArray, "an array"},
      {kKindScalar, "a scalar"},
      {kKindReal | kKindDateTime, "a real or date-time"},
      {kKindAlpha | kKindReal | kKindDateTime | kKindScalar, "a scalar"},
      {kKindArray | kKindScalar, "data value"},
      {kKindDefined, "data value"},
  };
  Value* alpha = NewScratch();
  ASSERT_TRUE(SetString(*alpha, "x", -1));
  for (const Case& c : cases) {
    EXPECT_EQ(KindsText(c.mask), c.text);
    // The alpha scalar passes some masks, so only the masks it fails are checked against a message
    // built from the same text.
    const bool ok = ExpectKinds(alpha, c.mask, true);
    if (!ok) {
      EXPECT_EQ(TakeErrors(), "Expecting " + std::string(c.text) + ".  Found alpha scalar.\r\n");
    }
  }
  // With the last argument false, the check still fails but logs nothing.
  EXPECT_FALSE(ExpectKinds(alpha, kKindReal, false));
  EXPECT_EQ(TakeErrors(), "");
}

// GetWord allows 0..65535 and GetShort allows -32768..32767, both after rounding to the nearest
// integer. At the edges the two differ: -0.5 reads as 0 as a word but -1 as a short. 32767.5 is
// the word 32768 and out of range as a short.
TEST_F(ArgumentsTest, IntegerConversionsKeepTheirBoundaries) {
  struct Case {
    double x;
    std::optional<int> word;
    std::optional<int> shortv;
  };
  const Case cases[] = {
      {65535.49, 65535, std::nullopt}, {65535.5, std::nullopt, std::nullopt}, {-0.5, 0, -1},
      {-0.51, std::nullopt, -1},       {32767.49, 32767, 32767},              {32767.5, 32768, std::nullopt},
      {-32768.49, std::nullopt, -32768}, {-32768.5, std::nullopt, std::nullopt}, {2.5, 3, 3},
  };
  for (const Case& c : cases) {
    Value* v = RealScratch(c.x);
    const auto word = GetWord(v);
    EXPECT_EQ(word.has_value(), c.word.has_value()) << c.x;
    if (word && c.word) {
      EXPECT_EQ(*word, *c.word) << c.x;
    }
    EXPECT_EQ(TakeErrors(), c.word ? "" : "Number is out of range 0..65535.\r\n") << c.x;
    const auto shortv = GetShort(v);
    EXPECT_EQ(shortv.has_value(), c.shortv.has_value()) << c.x;
    if (shortv && c.shortv) {
      EXPECT_EQ(*shortv, *c.shortv) << c.x;
    }
    EXPECT_EQ(TakeErrors(), c.shortv ? "" : "Number is out of range -32768..32767.\r\n") << c.x;
  }
}

// GetLong rounds halves away from zero and clamps to the int32 limits instead of reporting: 1e12
// gives 2147483647. An element of integer type is read as stored, by both GetLong and GetReal.
TEST_F(ArgumentsTest, LongsRoundHalvesAwayFromZeroAndSaturate) {
  const std::pair<double, std::int32_t> cases[] = {
      {2.5, 3}, {-2.5, -3}, {-2.4, -2}, {1e12, 2147483647}, {-1e12, -2147483648.0}};
  for (auto [x, expected] : cases) EXPECT_EQ(*GetLong(RealScratch(x)), expected) << x;
  Value* integer = NewScratch();
  integer->type = ElementType::kInteger;
  integer->flags |= kValueDefined;
  integer->integer = -7;
  EXPECT_EQ(*GetLong(integer), -7);
  EXPECT_EQ(*GetReal(integer), -7.0);
}

// 10.5 rounds to 11. That is refused for 1..10 and accepted for 1..11. The refusal is logged only
// once RunProgram has set a running program, with its line and name in front.
TEST_F(ArgumentsTest, RangedIntegersReportOnlyWhileAProgramRuns) {
  Value* v = RealScratch(10.5);
  EXPECT_FALSE(GetRangedInt(v, 1, 10, "rsCount"));
  EXPECT_EQ(TakeErrors(), "");
  RunProgram(3, "MAIN");
  EXPECT_FALSE(GetRangedInt(v, 1, 10, "rsCount"));
  EXPECT_EQ(TakeErrors(), "\r\nAt line 3 in \"MAIN\"\r\nrsCount is out of range 1..10.\r\n");
  EXPECT_EQ(*GetRangedInt(v, 1, 11, "rsCount"), 11);
}

// The screen density is 96 pixels per inch horizontally and 72 vertically. From the cases: 1.1 and
// up round to pixel counts (250.5 gives 251). 30001 gives one inch in pixels for the axis. 30500
// clamps to 32767. 0, 0.5 and 1.05 give -31000, -16000 and -1000. GetSize refuses negatives except
// those that round to -64.
TEST_F(ArgumentsTest, PositionValuesBecomePositionCodes) {
  SetScreenPixelsPerInch(96, 72);
  struct Case {
    double x;
    Axis axis;
    int position;
    std::optional<int> size;
  };
  const Case cases[] = {
      {-200, Axis::kHorizontal, 0, std::nullopt},
      {-1.5, Axis::kHorizontal, -2, std::nullopt},
      {-64.4, Axis::kVertical, -64, -64},
      {-63.5, Axis::kVertical, -64, -64},
      {-63.4, Axis::kVertical, -63, std::nullopt},
      {0, Axis::kHorizontal, -31000, -31000},
      {0.5, Axis::kHorizontal, -16000, -16000},
      {1.05, Axis::kHorizontal, -1000, -1000},
      {1.1, Axis::kHorizontal, 1, 1},
      {250.5, Axis::kHorizontal, 251, 251},
      {30001, Axis::kHorizontal, 96, 96},
      {30001, Axis::kVertical, 72, 72},
      {30500, Axis::kHorizontal, 32767, 32767},
  };
  for (const Case& c : cases) {
    Value* v = RealScratch(c.x);
    EXPECT_EQ(*GetPosition(v, c.axis), c.position) << c.x;
    const auto size = GetSize(v, c.axis);
    EXPECT_EQ(size.has_value(), c.size.has_value()) << c.x;
    if (size && c.size) {
      EXPECT_EQ(*size, *c.size) << c.x;
    }
    EXPECT_EQ(TakeErrors(), c.size ? "" : "Unable to use a number less than zero as a width or height.\r\n");
  }
  // The density goes back to 96 on both axes so later tests see the same value on each axis.
  SetScreenPixelsPerInch(96, 96);
}

// A pixel count given back to a program reads as the same count again: 0 is
// the fraction 0, 1 is 1.1 (not the fraction 1.0), counts from 30000 on
// become 29999.999 (not inches), which reads as 30000.
TEST_F(ArgumentsTest, PixelCountsGivenBackReadTheSameWay) {
  const struct {
    int pixels;
    int read_back;
  } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {640, 640}, {29999, 29999}, {30000, 30000}, {32767, 30000}};
  for (const auto& c : cases) {
    Value* v = RealScratch(PixelsToPositionValue(c.pixels));
    const auto size = GetSize(v, Axis::kHorizontal);
    ASSERT_TRUE(size.has_value()) << c.pixels;
    // The size and the position are each resolved through ResolveSpan with Clamp::kNone, so both
    // codes are shown to come back as the same count. -3 comes back as 0 and 32767 as 30000.
    EXPECT_EQ(ResolveSpan(1000, 0, *size, Clamp::kNone).size, c.read_back) << c.pixels;
    const auto position = GetPosition(v, Axis::kHorizontal);
    EXPECT_EQ(ResolveSpan(1000, *position, 10, Clamp::kNone).position, c.read_back) << c.pixels;
  }
  EXPECT_EQ(TakeErrors(), "");
}

// Not a number is no position and no size: it is refused as the 16-bit range
// checks refuse it.
TEST_F(ArgumentsTest, NotANumberIsNoPositionValue) {
  Value* v = RealScratch(std::nan(""));
  EXPECT_FALSE(GetPosition(v, Axis::kHorizontal));
  EXPECT_EQ(TakeErrors(), "Number is out of range -32768..32767.\r\n");
  // The size check reports the 16-bit range message, not the message about numbers less than zero.
  EXPECT_FALSE(GetSize(v, Axis::kVertical));
  EXPECT_EQ(TakeErrors(), "Number is out of range -32768..32767.\r\n");
}

// GetColor accepts three forms: one real array of three components in 0..1, one colour code in
// 1..38, or three separate components. Each component is multiplied by 255 and rounded.
TEST_F(ArgumentsTest, ColoursFromACodeAnArrayOrThreeComponents) {
  Value* rgb = NewScratch();
  ASSERT_TRUE(MakeRealArray(rgb, 3));
  {
    // The braces end the locked view before GetColor reads the array.
    LockedElements<double> e(rgb->array);
    e[0] = 1;
    e[1] = 0.5;
    e[2] = 0;
  }
  Value* const array_args[] = {rgb};
  // 0.5 × 255 = 127.5, which rounds to 128.
  EXPECT_EQ(*GetColor(array_args), (Rgb{255, 128, 0}));

  Value* const code_args[] = {RealScratch(38)};
  EXPECT_EQ(*GetColor(code_args), (Rgb{0, 128, 255}));
  EXPECT_EQ(ColorOfCode(17), (Rgb{255, 255, 232}));

  Value* const three[] = {RealScratch(0), RealScratch(1), RealScratch(0.2)};
  // 0.2 × 255 = 51.
  EXPECT_EQ(*GetColor(three), (Rgb{0, 255, 51}));
  EXPECT_EQ(TakeErrors(), "");

  Value* const too_bright[] = {RealScratch(0), RealScratch(1.01), RealScratch(0)};
  EXPECT_FALSE(GetColor(too_bright));
  EXPECT_EQ(TakeErrors(), "RGB color value out of range 0.0..1.0.\r\n");

  Value* four = NewScratch();
  ASSERT_TRUE(MakeRealArray(four, 4));
  Value* const bad_array[] = {four};
  Value* const two[] = {RealScratch(0), RealScratch(0)};
  // An array of four elements and a list of two arguments both fit none of the three forms, so
  // both get the same usage message.
  for (auto args : {std::span<Value* const>(bad_array), std::span<Value* const>(two)}) {
    EXPECT_FALSE(GetColor(args));
    EXPECT_EQ(TakeErrors(), "Expecting rsColor | rvRGB (with 3 elements) | rsR, rsG, rsB.\r\n");
  }

  RunProgram(1, "C");
  Value* const bad_code[] = {RealScratch(39)};
  EXPECT_FALSE(GetColor(bad_code));
  EXPECT_EQ(TakeErrors(), "\r\nAt line 1 in \"C\"\r\nColor code is out of range 1..38.\r\n");
}

// The element count must be in 1..8189. A refused count leaves the symbol undefined. A made array
// is indexed from 1, and its block holds 8 bytes per real: 8189 × 8 = 65512.
TEST_F(ArgumentsTest, ArraysHoldAtMost8189Elements) {
  Value* v = Global("v");
  for (int n : {0, 8190}) {
    EXPECT_FALSE(MakeRealArray(v, n));
    EXPECT_EQ(TakeErrors(), "Number of elements is out of range 1..8189.\r\n");
    EXPECT_FALSE(v->IsDefined());
  }
  ASSERT_TRUE(MakeRealArray(v, 8189));
  EXPECT_EQ(v->array.first, 1);
  EXPECT_EQ(v->array.last, 8189);
  EXPECT_EQ(BlockSize(v->array.block), 8189u * 8);
}

TEST_F(ArgumentsTest, ResizingKeepsTheFirstIndex) {
  for (ElementType type : {ElementType::kReal, ElementType::kAlpha}) {
    Value* v = Global("v");
    ASSERT_TRUE(MakeArray(v, type, 4));
    v->array.first = 32760 - 3;  // the block holds elements first..first+3
    v->array.last = 32760;
    // Resizing keeps the first index and sets last = first + count - 1: 32757 + 10 - 1 = 32766.
    EXPECT_TRUE(ResizeArray(v, 10));
    EXPECT_EQ(v->array.first, 32757);
    EXPECT_EQ(v->array.last, 32766);
    EXPECT_TRUE(ResizeArray(v, 2));
    EXPECT_EQ(v->array.last, 32758);
    // The last index stays a signed 16-bit number.
    EXPECT_FALSE(ResizeArray(v, 12));
    // The allowed count is worked out from the first index: 32767 - 32757 + 1 = 11. The refused
    // resize leaves last unchanged.
    EXPECT_EQ(TakeErrors(), "Number of elements is out of range 1..11.\r\n");
    EXPECT_EQ(v->array.last, 32758);
    // The global is freed so the next element type starts from a fresh symbol.
    FreeSymbol(v);
  }
}

}  // namespace
}  // namespace mvn
