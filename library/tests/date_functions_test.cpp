/*
 * Drives the date built-ins as element functions through the evaluation stack, and StrToDate
 * through the plain built-in call of BuiltinCallTest. Apply pushes each operand, scalar or array,
 * then applies the function to them. The result is read from the top of the stack, either as a
 * single date-time or as an array whose range is checked. The cases cover roll-over and clamping
 * in AddToDate and AddToTime, one result per array element, the limits of NumToDate, the parts
 * DateInfo gives, the clock, and the syntax line each malformed call reports.
 */
#include "library/date_functions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/arrays.h"
#include "core/element_engine.h"
#include "core/eval_stack.h"
#include "library/calendar.h"
#include "library/date_clock.h"
#include "library/tests/builtin_call_fixture.h"

namespace mvn {
namespace {

using ::testing::HasSubstr;

// Day numbers count from 2 for 1 January 1900: 31 January 1991 is 33269, a year later is 33634,
// and 29 February 1992 at 13:45:10 is day 33663, second 49510.
constexpr DateTimePayload kJan31st1991{33269, 0};
constexpr DateTimePayload kJan31st1992{33634, 0};
constexpr DateTimePayload kNewYear1991{33239, 0};
constexpr DateTimePayload kLeapDay1992Afternoon{33663, 13 * 3600 + 45 * 60 + 10};

// An operand: a real, a date-time, a string, or an array of reals or of
// date-times (valid range 1..n).
using Operand = std::variant<double, DateTimePayload, std::string, std::vector<double>,
                             std::vector<DateTimePayload>>;

class DateFunctionsTest : public BuiltinCallTest {
 protected:
  // The date functions are registered afresh for each test, on top of the fresh symbol table,
  // string heap and Error Log that the base fixture provides.
  void SetUp() override {
    BuiltinCallTest::SetUp();
    RegisterDateFunctions();
  }
  void TearDown() override {
    // The stack is emptied before the base teardown releases the rest, so no value left by the
    // last Apply outlives the test.
    CutStack(0);
    BuiltinCallTest::TearDown();
  }

  // Applies element function `id` to the operands; the result is left on
  // the stack (StackValue()). False when the call failed.
  bool Apply(int id, const std::vector<Operand>& operands) {
    // The stack and pending errors are cleared first, so a message read with TakeErrors afterwards
    // belongs to this call alone.
    CutStack(0);
    TakeErrors();
    for (const Operand& operand : operands) {
      // A push that fails ends the call as a failure before the function is applied.
      if (!Push(operand)) return false;
    }
    return ApplyOperator(kFunctionOperator, id, static_cast<int>(operands.size()));
  }

  // Expectations rather than assertions are used here, so a wrong type is reported and the payload
  // is still read.
  DateTimePayload DateResult() const {
    const Value* v = StackValue();
    EXPECT_EQ(v->type, ElementType::kDateTime);
    EXPECT_FALSE(v->IsArray());
    return v->date;
  }

  // first and last are the range the function gave its result; a result shaped like its array
  // operand has the range 1..n.
  template <typename T>
  std::vector<T> ArrayResult(std::int16_t first, std::int16_t last) const {
    const Value* v = StackValue();
    EXPECT_TRUE(v->IsArray());
    EXPECT_EQ(v->array.first, first);
    EXPECT_EQ(v->array.last, last);
    LockedElements<T> elements(v->array);
    std::vector<T> out;
    for (int i = 0; i < v->ElementCount(); ++i) out.push_back(elements[i]);
    return out;
  }

 private:
  // The alternative held by the variant decides how the operand is pushed; whatever is not matched
  // earlier is an array of date-times.
  static bool Push(const Operand& operand) {
    if (const double* x = std::get_if<double>(&operand)) return PushReal(*x);
    if (const auto* d = std::get_if<DateTimePayload>(&operand)) return PushDateTime(d->day, d->second);
    if (const auto* s = std::get_if<std::string>(&operand)) return PushString(*s);
    if (const auto* reals = std::get_if<std::vector<double>>(&operand)) {
      return PushArray(ElementType::kReal, *reals);
    }
    return PushArray(ElementType::kDateTime, std::get<std::vector<DateTimePayload>>(operand));
  }

  template <typename T>
  static bool PushArray(ElementType type, const std::vector<T>& items) {
    Value* v = NewScratch();
    if (!MakeArray(v, type, static_cast<int>(items.size()))) return false;
    {
      LockedElements<T> elements(v->array);
      for (std::size_t i = 0; i < items.size(); ++i) elements[static_cast<int>(i)] = items[i];
    }
    return PushValue(v);
  }
};

// Date-times compared and printed as (day, second).
using DaySecond = std::pair<std::int32_t, std::int32_t>;
DaySecond Pair(DateTimePayload d) { return {d.day, d.second}; }
std::vector<DaySecond> Pairs(const std::vector<DateTimePayload>& dates) {
  std::vector<DaySecond> out;
  for (const DateTimePayload& d : dates) out.push_back(Pair(d));
  return out;
}

// Out-of-range parts roll over as in DateTimeFromParts: 31 January plus a month is 31 February,
// which is 3 March in 1991 and 2 March in 1992. Fractional amounts round halves away from zero, so
// half a day adds a day and minus half a day takes one away. Huge amounts end at the calendar's
// limits. An invalid start at day 0 is clamped to (2, 0) before the day is added, giving day 3.
TEST_F(DateFunctionsTest, AddToDateAndAddToTimeRollOverAndClamp) {
  const struct {
    int id;
    std::vector<Operand> operands;
    DateTimePayload want;
  } cases[] = {
      {kAddToDate, {kJan31st1991, 0.0, 1.0}, {33300, 0}},  // 3 March 1991
      {kAddToDate, {kJan31st1992, 0.0, 1.0}, {33665, 0}},  // 2 March 1992
      {kAddToDate, {kNewYear1991, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0}, {33238, 86399}},
      {kAddToDate, {kNewYear1991, 1.0, -12.0, 0.0, 0.0, 0.0, 0.0}, kNewYear1991},
      {kAddToDate, {kNewYear1991, 0.0, 0.0, 0.5}, {33240, 0}},    // halves away from zero
      {kAddToDate, {kNewYear1991, 0.0, 0.0, -0.5}, {33238, 0}},
      {kAddToDate, {kNewYear1991, 200.0}, {kLastDay, kLastSecond}},
      {kAddToDate, {kNewYear1991, -200.0}, {kFirstDay, 0}},
      {kAddToDate, {kNewYear1991, 1e9}, {kLastDay, kLastSecond}},
      {kAddToDate, {kNewYear1991, -1e9}, {kFirstDay, 0}},
      {kAddToDate, {kNewYear1991, 0.0, 0.0, 1e300}, {kLastDay, kLastSecond}},
      {kAddToDate, {kNewYear1991, 0.0, 0.0, -1e300}, {kFirstDay, 0}},
      {kAddToDate, {kNewYear1991, 0.0, 1e300, 0.0, 0.0, 0.0, -1e300}, {kLastDay, kLastSecond}},
      {kAddToDate, {DateTimePayload{0, 37800}, 0.0, 0.0, 1.0}, {3, 0}},  // from the clamped value
      {kAddToTime, {kNewYear1991, 25.0}, {33240, 3600}},
      {kAddToTime, {kNewYear1991, 0.0, 90.0, 30.0}, {33239, 5430}},
      {kAddToTime, {kNewYear1991, 0.0, 0.0, 1e300}, {kLastDay, kLastSecond}},
      {kAddToTime, {kNewYear1991, -1e300}, {kFirstDay, 0}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Apply(c.id, c.operands)) << TakeErrors();
    EXPECT_EQ(Pair(DateResult()), Pair(c.want));
  }
}

// Array operands give an array with one result per element: months 1, 2 and 13 from 31 January
// 1991 give 3 March 1991, 31 March 1991 and 2 March 1992. DayOfWeek gives -1 outside the calendar
// and 1 (Monday) to 7 (Sunday) inside it. DateToNum gives the stored day, or the stored second,
// without clamping.
TEST_F(DateFunctionsTest, ArraysGiveOneResultPerElement) {
  ASSERT_TRUE(Apply(kAddToDate, {kJan31st1991, 0.0, std::vector<double>{1.0, 2.0, 13.0}}));
  EXPECT_THAT(Pairs(ArrayResult<DateTimePayload>(1, 3)),
              ::testing::ElementsAre(DaySecond{33300, 0}, DaySecond{33328, 0}, DaySecond{33665, 0}));

  const std::vector<DateTimePayload> days = {{0, 10}, {2, 0}, {8, 0}, {36526, 43200}};
  ASSERT_TRUE(Apply(kDayOfWeek, {days}));
  EXPECT_THAT(ArrayResult<double>(1, 4), ::testing::ElementsAre(-1, 1, 7, 6));
  ASSERT_TRUE(Apply(kDateToNum, {days}));
  EXPECT_THAT(ArrayResult<double>(1, 4), ::testing::ElementsAre(0, 2, 8, 36526));
  ASSERT_TRUE(Apply(kDateToNum, {days, 0.5}));  // rounds to _TimeNum
  EXPECT_THAT(ArrayResult<double>(1, 4), ::testing::ElementsAre(10, 0, 0, 43200));

  // NumToDate limits the day and the second separately. A day of 0.7 therefore still keeps second
  // 86399 out of 90000, where ClampDateTime would give (2, 0). An infinite day goes to the last
  // day, while negative and NaN days become day 2.
  ASSERT_TRUE(Apply(kNumToDate, {std::vector<double>{0.7, 36526.9, 1e300, -1e300, NAN}, 90000.0}));
  EXPECT_THAT(Pairs(ArrayResult<DateTimePayload>(1, 5)),
              ::testing::ElementsAre(DaySecond{2, 86399}, DaySecond{36526, 86399},
                                     DaySecond{kLastDay, 86399}, DaySecond{2, 86399},
                                     DaySecond{2, 86399}));
}

// Both amounts are truncated toward zero rather than rounded: 36526.9 is day 36526 and 3600.9 is
// second 3600. A day past 73050 becomes the last day but keeps second 0.
TEST_F(DateFunctionsTest, NumToDateTruncatesAndLimits) {
  const struct {
    std::vector<Operand> operands;
    DateTimePayload want;
  } cases[] = {
      {{0.7}, {2, 0}},
      {{36526.9, 90000.0}, {36526, 86399}},
      {{36526.9, -5.0}, {36526, 0}},
      {{36526.0, 3600.9}, {36526, 3600}},
      {{73051.0}, {kLastDay, 0}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Apply(kNumToDate, c.operands)) << TakeErrors();
    EXPECT_EQ(Pair(DateResult()), Pair(c.want));
  }
}

// The ten elements are year, month, day, day of the year, day number, weekday, hour, minute,
// second and second of the day. The calendar parts come from the clamped value, while the day
// number and the second of the day are the value's own, so (0, 37800) reads as 1 January 1900 at
// midnight with the numbers 0 and 37800.
TEST_F(DateFunctionsTest, DateInfoGivesCalendarPartsAndTheValuesOwnNumbers) {
  ASSERT_TRUE(Apply(kDateInfo, {kLeapDay1992Afternoon}));
  EXPECT_THAT(ArrayResult<double>(1, 10),
              ::testing::ElementsAre(1992, 2, 29, 60, 33663, 6, 13, 45, 10, 49510));
  ASSERT_TRUE(Apply(kDateInfo, {DateTimePayload{0, 37800}}));
  EXPECT_THAT(ArrayResult<double>(1, 10), ::testing::ElementsAre(1900, 1, 1, 1, 0, 1, 0, 0, 0, 37800));
}

// The clock's result is bracketed by readings taken before and after the call, so the check holds
// even across midnight.
TEST_F(DateFunctionsTest, QDateReadsTheClock) {
  const DateTimePayload before = CurrentDateTime();
  ASSERT_TRUE(Apply(kQDate, {}));
  const DateTimePayload now = DateResult();
  const DateTimePayload after = CurrentDateTime();
  EXPECT_GE(now.day, before.day);
  EXPECT_LE(now.day, after.day);
}

// Each malformed call fails and leaves its function's syntax line in the Error Log. The cases are
// missing or extra operands, a string or a date where a number is wanted, an array selector, and a
// DateToNum selector that rounds to neither accepted value, as 1.5, -0.5, 2 and NaN do.
TEST_F(DateFunctionsTest, WrongArgumentsReportTheSyntax) {
  const std::string add_to_date = "Syntax: dg = AddToDate(dg, rgY [,rgM [, rgD [, rgHr [,rgMin [, rgSec]]]]])";
  const std::string add_to_time = "Syntax: dg = AddToTime(dg, rgHr [,rgMin [, rgSec]])";
  const std::string date_info = "Syntax: rv = DateInfo(ds)";
  const std::string day_of_week = "Syntax: rg = DayOfWeek(dg)";
  const std::string date_to_num = "Syntax: rg = DateToNum(dg [, _DateNum | _TimeNum])";
  const std::string num_to_date = "Syntax: dg = NumToDate(rgDateNum [, rgTimeNum])";
  const DateTimePayload d = kNewYear1991;
  const struct {
    int id;
    std::vector<Operand> operands;
    const std::string& message;
  } cases[] = {
      {kAddToDate, {d}, add_to_date},
      {kAddToDate, {1.0, 1.0}, add_to_date},
      {kAddToDate, {d, std::string("1")}, add_to_date},
      {kAddToDate, {d, d}, add_to_date},
      {kAddToDate, {d, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, add_to_date},
      {kAddToTime, {d, 1.0, 1.0, 1.0, 1.0}, add_to_time},
      {kAddToTime, {std::string("x"), 1.0}, add_to_time},
      {kDateInfo, {1.0}, date_info},
      {kDateInfo, {std::vector<DateTimePayload>{d}}, date_info},
      {kDayOfWeek, {1.0}, day_of_week},
      {kDateToNum, {1.0}, date_to_num},
      {kDateToNum, {d, 2.0}, date_to_num},
      {kDateToNum, {d, 1.5}, date_to_num},
      {kDateToNum, {d, -0.5}, date_to_num},
      {kDateToNum, {d, NAN}, date_to_num},
      {kDateToNum, {d, std::vector<double>{1.0}}, date_to_num},
      {kDateToNum, {d, 1.0, 1.0}, date_to_num},
      {kNumToDate, {d}, num_to_date},
      {kNumToDate, {1.0, 2.0, 3.0}, num_to_date},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Apply(c.id, c.operands)) << c.message;
    EXPECT_THAT(TakeErrors(), HasSubstr(c.message)) << "function " << c.id;
  }
}

// StrToDate takes the text as its one parameter through the plain built-in call. Text that does
// not parse still succeeds, with the date-time (0, 0); only a parameter that is not a string makes
// the call fail.
TEST_F(DateFunctionsTest, StrToDateParsesAndGivesDayZeroForOtherText) {
  const struct {
    const char* text;
    DateTimePayload want;
  } cases[] = {
      {"12/25/91", {33597, 0}},
      {"25-dec-91 10:30 PM", {33597, 81000}},
      {"13/1/91", {0, 0}},
      {"2/29/1900", {0, 0}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(CallFunction(kStrToDate, {std::string(c.text)})) << c.text;
    EXPECT_EQ(result->type, ElementType::kDateTime);
    EXPECT_EQ(Pair(result->date), Pair(c.want)) << c.text;
  }
  EXPECT_FALSE(CallFunction(kStrToDate, {1.0}));
  EXPECT_THAT(TakeErrors(), HasSubstr("Expecting a string."));
}

}  // namespace
}  // namespace mvn
