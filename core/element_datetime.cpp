// The element routines of + - and the relational operators for date-times.
#include <cmath>

#include "core/element_engine.h"
#include "core/element_engine_internal.h"

namespace mvn {
namespace {

// Date-time arithmetic keeps its results between 1 January 1900 at
// midnight and 31 December 2099 at the last second.
inline constexpr std::int32_t kFirstDay = 2;
inline constexpr std::int32_t kLastDay = 73050;
inline constexpr std::int32_t kLastSecond = 86399;

DateTimePayload MoveDays(DateTimePayload date, double days) {
  // In doubles, so that no day count can overflow; a NaN count lands on the
  // lower limit like any other count that is not above it.
  const double day = static_cast<double>(date.day) + std::round(days);
  if (!(day >= kFirstDay)) return {kFirstDay, 0};
  if (day > kLastDay) return {kLastDay, kLastSecond};
  return {static_cast<std::int32_t>(day), date.second};
}

int CompareDates(const DateTimePayload& a, const DateTimePayload& b) {
  if (a.day != b.day) return a.day < b.day ? -1 : 1;
  if (a.second != b.second) return a.second < b.second ? -1 : 1;
  return 0;
}

}  // namespace

bool AddDays(ElementRequest& request, int date_operand, int days_operand, double sign) {
  const ElementCursor<const DateTimePayload> dates = OperandElements<const DateTimePayload>(request, date_operand);
  const ElementCursor<const double> days = OperandElements<const double>(request, days_operand);
  request.result->type = ElementType::kDateTime;
  DateTimePayload* out = ResultElements<DateTimePayload>(request);
  return ForEachElement(request, kDateChunk, [&](int k) { out[k] = MoveDays(dates[k], sign * days[k]); });
}

bool SubtractDates(ElementRequest& request) {
  const ElementCursor<const DateTimePayload> a = OperandElements<const DateTimePayload>(request, 0);
  const ElementCursor<const DateTimePayload> b = OperandElements<const DateTimePayload>(request, 1);
  double* out = ResultElements<double>(request);
  // Whole days only: the seconds of the day do not count.
  return ForEachElement(request, kDateChunk,
                        [&](int k) { out[k] = static_cast<double>(a[k].day) - static_cast<double>(b[k].day); });
}

bool CompareDateElements(ElementRequest& request) {
  const ElementCursor<const DateTimePayload> a = OperandElements<const DateTimePayload>(request, 0);
  const ElementCursor<const DateTimePayload> b = OperandElements<const DateTimePayload>(request, 1);
  double* out = ResultElements<double>(request);
  return ForEachElement(request, kDateChunk,
                        [&](int k) { out[k] = RelationHolds(request.code, CompareDates(a[k], b[k])) ? 1.0 : 0.0; });
}

}  // namespace mvn
