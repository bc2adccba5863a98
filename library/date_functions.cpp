#include "library/date_functions.h"

#include <cmath>
#include <cstdint>

#include "core/arguments.h"
#include "core/arrays.h"
#include "core/builtins.h"
#include "core/element_engine.h"
#include "core/strings.h"
#include "library/calendar.h"
#include "library/date_clock.h"
#include "library/date_parse.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int {
  kAddToDateSyntax = 1791,
  kAddToTimeSyntax = 1792,
  kDateInfoSyntax = 1793,
  kDayOfWeekSyntax = 1794,
  kDateToNumSyntax = 1795,
  kNumToDateSyntax = 1796,
};

// AddToDate and AddToTime convert every element to its calendar parts and
// back, so they check for a stop more often than the other date functions
// (kDateChunk).
constexpr int kCalendarChunk = 1000;

constexpr int kDateNum = 0;
constexpr int kTimeNum = 1;
constexpr int kDateInfoCount = 10;

bool IsDateTime(const Value* v) { return v->type == ElementType::kDateTime; }

// The engine has converted integer forms to reals already.
bool IsReal(const Value* v) { return v->type == ElementType::kReal; }

// The engine builds a real result; a date-time result has the same
// 8-byte elements, so the routines write through the same cursor.
DateTimePayload* DateTimeResult(ElementRequest& r) {
  r.result->type = ElementType::kDateTime;
  return ResultElements<DateTimePayload>(r);
}

// AddToDate (years, months, days, hours, minutes, seconds) and AddToTime
// (hours, minutes, seconds): each amount moves its own part and the value
// is rebuilt, so that months roll over by the calendar.
bool AddToParts(ElementRequest& r, int max_operands, int first_part, int syntax) {
  if (r.operand_count < 2 || r.operand_count > max_operands) return ReportError(syntax);
  if (!IsDateTime(r.operands[0])) return ReportError(syntax);
  for (int k = 1; k < r.operand_count; ++k) {
    if (!IsReal(r.operands[k])) return ReportError(syntax);
  }
  DateTimePayload* out = DateTimeResult(r);
  return ForEachElement(r, kCalendarChunk, [&](int i) {
    std::int64_t amount[6] = {};
    for (int k = 1; k < r.operand_count; ++k) {
      amount[first_part + k - 1] = SaturatedPart(OperandElements<double>(r, k)[i]);
    }
    const DateParts p = PartsFromDateTime(OperandElements<DateTimePayload>(r, 0)[i]);
    out[i] = DateTimeFromParts(p.year + amount[0], p.month + amount[1], p.day + amount[2],
                               p.hour + amount[3], p.minute + amount[4], p.second + amount[5]);
  });
}

bool AddToDate(ElementRequest& r) { return AddToParts(r, 7, 0, kAddToDateSyntax); }
bool AddToTime(ElementRequest& r) { return AddToParts(r, 4, 3, kAddToTimeSyntax); }

// The calendar parts of a clamped copy, but the value's own day number and
// second, so that a program can see what it really holds.
bool DateInfo(ElementRequest& r) {
  if (r.operand_count != 1 || !IsDateTime(r.operands[0]) || r.operands[0]->IsArray()) {
    return ReportError(kDateInfoSyntax);
  }
  const DateTimePayload value = r.operands[0]->date;
  const DateParts p = PartsFromDateTime(value);
  const double info[kDateInfoCount] = {
      double(p.year),  double(p.month),  double(p.day),    double(p.day_of_year),
      double(value.day), double(p.weekday), double(p.hour), double(p.minute),
      double(p.second), double(value.second)};
  DropResultElements(r);
  if (!MakeRealArray(r.result, kDateInfoCount)) return false;
  LockedElements<double> elements(r.result->array);
  for (int i = 0; i < kDateInfoCount; ++i) elements[i] = info[i];
  return true;
}

// _DateNum or _TimeNum, the real rounded halves away from zero; -1 for any
// other number, NaN included.
int PartChoice(double x) {
  if (x > -0.5 && x < 0.5) return kDateNum;
  if (x >= 0.5 && x < 1.5) return kTimeNum;
  return -1;
}

bool DateToNum(ElementRequest& r) {
  if (r.operand_count < 1 || r.operand_count > 2 || !IsDateTime(r.operands[0])) {
    return ReportError(kDateToNumSyntax);
  }
  int part = kDateNum;
  if (r.operand_count == 2) {
    const Value* choice = r.operands[1];
    if (!IsReal(choice) || choice->IsArray()) return ReportError(kDateToNumSyntax);
    part = PartChoice(choice->real);
    if (part < 0) return ReportError(kDateToNumSyntax);
  }
  const ElementCursor<DateTimePayload> dates = OperandElements<DateTimePayload>(r, 0);
  double* out = ResultElements<double>(r);
  return ForEachElement(r, kDateChunk, [&](int i) {
    const DateTimePayload& d = dates[i];
    out[i] = part == kDateNum ? d.day : d.second;
  });
}

// Monday is 1; the remainder keeps the sign of the day count, so day 0 (a
// time without a date) gives -1.
bool DayOfWeek(ElementRequest& r) {
  if (r.operand_count != 1 || !IsDateTime(r.operands[0])) return ReportError(kDayOfWeekSyntax);
  const ElementCursor<DateTimePayload> dates = OperandElements<DateTimePayload>(r, 0);
  double* out = ResultElements<double>(r);
  return ForEachElement(r, kDateChunk, [&](int i) {
    const std::int64_t days = std::int64_t{dates[i].day} - kFirstDay;
    out[i] = static_cast<double>(days % 7 + 1);
  });
}

// Truncated toward zero and limited to low..high; NaN gives low, since it
// names no day or second at all.
std::int32_t TruncatedInRange(double x, std::int32_t low, std::int32_t high) {
  if (!(x >= low)) return low;
  if (x > high) return high;
  return static_cast<std::int32_t>(std::trunc(x));
}

bool NumToDate(ElementRequest& r) {
  if (r.operand_count < 1 || r.operand_count > 2) return ReportError(kNumToDateSyntax);
  for (int k = 0; k < r.operand_count; ++k) {
    if (!IsReal(r.operands[k])) return ReportError(kNumToDateSyntax);
  }
  const bool has_time = r.operand_count == 2;
  const ElementCursor<double> days = OperandElements<double>(r, 0);
  const ElementCursor<double> seconds = OperandElements<double>(r, has_time ? 1 : 0);
  DateTimePayload* out = DateTimeResult(r);
  return ForEachElement(r, kDateChunk, [&](int i) {
    const std::int32_t day = TruncatedInRange(days[i], kFirstDay, kLastDay);
    const std::int32_t second = has_time ? TruncatedInRange(seconds[i], 0, kLastSecond) : 0;
    out[i] = {day, second};
  });
}

bool QDate(ElementRequest& r) {
  const DateTimePayload now = CurrentDateTime();
  r.result->SetDateTime(now.day, now.second);
  return true;
}

// A text that is no date or time is not an error: it gives day 0, second 0.
bool StrToDate(const BuiltinCall& call) {
  if (!ExpectString(call.Parameter(0))) return false;
  DateTimePayload value;
  ParseDateTime(StringText(call.Parameter(0)->string), value);
  call.result->SetDateTime(value.day, value.second);
  return true;
}

}  // namespace

void RegisterDateFunctions() {
  RegisterElementFunction(kAddToDate, AddToDate);
  RegisterElementFunction(kAddToTime, AddToTime);
  RegisterElementFunction(kDateInfo, DateInfo);
  RegisterElementFunction(kDateToNum, DateToNum);
  RegisterElementFunction(kDayOfWeek, DayOfWeek);
  RegisterElementFunction(kNumToDate, NumToDate);
  RegisterElementFunction(kQDate, QDate);
  RegisterBuiltins(kStrToDate, kStrToDate, StrToDate, BuiltinKind::kFunction);
}

}  // namespace mvn
