// ChartSetXAxis, ChartSetXAxis2, ChartSetXView and ChartSetYAxis.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/arguments.h"
#include "core/arrays.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_calls.h"
#include "views/chart/chart_calls_internal.h"
#include "views/chart/chart_data.h"

namespace mvn {
namespace {

// Date-time scalars let ChartSetXView pick elements by date.
bool IsDateScalar(const Value* v) { return v && v->IsDataScalar() && v->type == ElementType::kDateTime; }

// The whole x view and one label row: what every form of ChartSetXAxis
// ends with.
void FinishXAxis(const CurrentChart& chart) {
  ChartRecord& record = chart.record();
  record.label_rows = 1;
  ResetXView(record);
  RelayoutChart(chart.window);
}

// (dtVec, fmt, int1 .. intN)
bool SetDateTimeAxis(const BuiltinCall& call, const CurrentChart& chart) {
  // Every argument is checked before any field of the record changes, so a bad argument leaves the
  // chart as it was.
  if (!ExpectDateArray(call.Parameter(0))) return ReportFailure(kSetXAxisSyntax);
  const auto format = GetChartFormat(call.Parameter(1), ElementType::kDateTime);
  if (!format) return ReportFailure(kSetXAxisSyntax);
  const auto intervals = GetIntervals(call, 2);
  if (!intervals) return ReportFailure(kSetXAxisSyntax);
  const Value* dates = call.Parameter(0);
  ChartRecord& record = chart.record();
  record.x_kind = XAxisKind::kDateTime;
  record.x_explicit = true;
  // The x element range is the date array's own valid range.
  record.first_x = dates->array.first;
  record.last_x = dates->array.last;
  record.dates.assign(static_cast<std::size_t>(dates->ElementCount()), {});
  LockedElements<DateTimePayload> elements(dates->array);
  // record.dates[i] holds the date of element first_x + i.
  for (int i = 0; i < dates->ElementCount(); ++i) record.dates[static_cast<std::size_t>(i)] = elements[i];
  record.rows[0].format = *format;
  record.rows[0].user_intervals = *intervals;
  FinishXAxis(chart);
  return true;
}

}  // namespace

// ChartSetXAxis[(st, end)] OR (dtVec, fmt, int1, .. intN)
bool SetXAxisCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  ChartRecord& record = chart->record();
  const int n = call.parameters;
  // With no parameters the axis is computed from the data again. The explicit flag, dates and kind
  // are cleared before RecomputeXAxis runs.
  if (n == 0) {
    record.x_explicit = false;
    record.dates.clear();
    record.x_kind = XAxisKind::kNone;
    RecomputeXAxis(record);
    FinishXAxis(*chart);
    return true;
  }
  if (n == 2) {
    const auto start = GetReal(call.Parameter(0));
    if (!start) return ReportFailure(kSetXAxisSyntax);
    const auto end = GetReal(call.Parameter(1));
    if (!end) return ReportFailure(kSetXAxisSyntax);
    // end must be strictly above start, and the span must then be finite. For example,
    // -1e308..1e308 is refused because its span overflows to infinity.
    if (*end <= *start) return ReportFailure(kEndNotAboveStart);
    if (!std::isfinite(*end - *start)) {
      ReportError(kDataOutOfRange);
      return ReportFailure(kSetXAxisSyntax);
    }
    record.x_explicit = true;
    record.x.low = *start;
    record.x.high = *end;
    // Element numbers are 16-bit: a range beyond them ends at their limits.
    const auto element = [](double x) { return RoundHalfAway(std::clamp(x, -32768.0, 32767.0)); };
    record.first_x = element(*start);
    // last is at least first + 1. For example, 3.2..3.4 rounds to 3 and 3, so last becomes 4.
    record.last_x = std::max(element(*end), record.first_x + 1);
    record.dates.clear();
    // The kind comes from the data again; the range stays as given.
    record.x_kind = XAxisKind::kNone;
    RecomputeXAxis(record);
    FinishXAxis(*chart);
    return true;
  }
  // Too many intervals are refused before any argument is read.
  if (n > 2 + kMaxIntervals) {
    ReportError(kIntervalCount, kMaxIntervals);
    return ReportFailure(kSetXAxisSyntax);
  }
  if (n >= 3) return SetDateTimeAxis(call, *chart);
  // A single parameter matches no form of the call.
  return ReportFailure(kSetXAxisSyntax);
}

// ChartSetXAxis2[(asFmt, rsInterval1 [, .. rsIntervalN])]
bool SetXAxis2Call(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  ChartRecord& record = chart->record();
  // This check comes first, so on a non-date axis even the no-parameter form fails.
  if (record.x_kind != XAxisKind::kDateTime) return ReportFailure(kSecondRowNeedsDates);
  if (call.parameters == 0) {
    // Only the row count drops; the second row's format and intervals stay in rows[1].
    record.label_rows = 1;
    RelayoutChart(chart->window);
    return true;
  }
  // A format alone is refused: at least one interval must follow it.
  if (call.parameters == 1) return ReportFailure(kSetXAxis2Syntax);
  if (call.parameters > 1 + kMaxIntervals) {
    ReportError(kIntervalCount, kMaxIntervals);
    return ReportFailure(kSetXAxis2Syntax);
  }
  const auto format = GetChartFormat(call.Parameter(0), ElementType::kDateTime);
  if (!format) return ReportFailure(kSetXAxis2Syntax);
  const auto intervals = GetIntervals(call, 1);
  if (!intervals) return ReportFailure(kSetXAxis2Syntax);
  record.rows[1].format = *format;
  record.rows[1].user_intervals = *intervals;
  // The second row is turned on only after both its format and its intervals have been read.
  record.label_rows = 2;
  RelayoutChart(chart->window);
  return true;
}

// ChartSetXView[([rsMin, rsMax] | [dsMin, dsMax])]
bool SetXViewCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  ChartRecord& record = chart->record();
  if (call.parameters == 0) {
    ResetXView(record);
    RelayoutChart(chart->window);
    return true;
  }
  // Only the empty form and the two-bound form exist.
  if (call.parameters != 2) return ReportFailure(kSetXViewSyntax);
  if (record.x_kind == XAxisKind::kNone) return ReportFailure(kViewNeedsXAxis);
  // Views are refused when there is no x axis and on a numeric axis.
  if (record.x_kind == XAxisKind::kNumeric) return ReportFailure(kViewOfXYChart);
  const Value* a = call.Parameter(0);
  const Value* b = call.Parameter(1);
  int first = 0, last = 0;
  // Two dates on a date-time axis are mapped to elements through ElementAtOrBefore, with first_x
  // as the number of the first element. Any other pair must be two short integers used as element
  // numbers.
  if (record.x_kind == XAxisKind::kDateTime && IsDateScalar(a) && IsDateScalar(b)) {
    first = ElementAtOrBefore(record.dates, record.first_x, a->date);
    last = ElementAtOrBefore(record.dates, record.first_x, b->date);
  } else {
    const auto from = GetShort(a);
    if (!from) return ReportFailure(kSetXViewSyntax);
    const auto to = GetShort(b);
    if (!to) return ReportFailure(kSetXViewSyntax);
    first = *from;
    last = *to;
  }
  SetXViewRange(record, first, last);
  RelayoutChart(chart->window);
  return true;
}

// ChartSetYAxis([rsLow, rsHigh][; asFmt[, rsIncr[, rsMode]]])
bool SetYAxisCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  // Only 0 or 2 parameters are allowed, and at most three modifiers: format, increment and mode.
  if ((call.parameters != 0 && call.parameters != 2) || call.modifiers > 3) return ReportFailure(kSetYAxisSyntax);
  double low = 0, high = 0;
  const bool ranged = call.parameters == 2;
  if (ranged) {
    const auto lo = GetReal(call.Parameter(0));
    if (!lo) return ReportFailure(kSetYAxisSyntax);
    const auto hi = GetReal(call.Parameter(1));
    if (!hi) return ReportFailure(kSetYAxisSyntax);
    // As in ChartSetXAxis, high must be strictly above low, and the span between them must be
    // finite.
    if (*hi <= *lo) {
      ReportError(kHighNotAboveLow);
      return ReportFailure(kSetYAxisSyntax);
    }
    if (!std::isfinite(*hi - *lo)) {
      ReportError(kDataOutOfRange);
      return ReportFailure(kSetYAxisSyntax);
    }
    low = *lo;
    high = *hi;
  }
  std::string format;
  if (const Value* given = call.Modifier(0)) {
    const auto checked = GetChartFormat(given, ElementType::kReal);
    if (!checked) return ReportFailure(kSetYAxisSyntax);
    format = *checked;
  }
  double increment = 0;
  AxisMode mode = AxisMode::kAutomatic;
  if (const Value* given = call.Modifier(1)) {
    const auto value = GetReal(given);
    if (!value) return ReportFailure(kSetYAxisSyntax);
    if (*value <= 0) {
      ReportError(kIncrementNotPositive);
      return ReportFailure(kSetYAxisSyntax);
    }
    increment = *value;
    // An increment on its own selects decimal growth; a mode modifier, read next, overrides it.
    mode = AxisMode::kDecimal;
  }
  if (const Value* given = call.Modifier(2)) {
    const auto value = GetRangedInt(given, 0, 3, "Y-Axis mode");
    if (!value) return ReportFailure(kSetYAxisSyntax);
    // Modes 0..3 are cast straight onto AxisMode, kIncrement through kExact. Automatic (-1) comes
    // only from giving neither an increment nor a mode.
    mode = static_cast<AxisMode>(*value);
    // Exact mode puts its labels at low and high, so the range must be given in this same call.
    if (mode == AxisMode::kExact && !ranged) {
      ReportError(kExactModeNeedsRange);
      return ReportFailure(kSetYAxisSyntax);
    }
  }
  Pane& pane = chart->record().CurrentPane();
  AxisScale& y = pane.y;
  // A given range is kept as explicit. Without one, a pane that had an explicit range goes back to
  // its data minimum and maximum, while a pane already following the data is left as it is.
  if (ranged) {
    pane.y_explicit = true;
    y.low = low;
    y.high = high;
  } else if (pane.y_explicit) {
    pane.y_explicit = false;
    y.low = y.data_min;
    y.high = y.data_max;
  }
  // Mode, increment and format are replaced on every call, so leaving a modifier out resets it to
  // automatic, 0 or empty.
  y.mode = mode;
  y.increment = increment;
  y.format = format;
  RelayoutChart(chart->window);
  return true;
}

}  // namespace mvn
