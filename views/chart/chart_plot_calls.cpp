// ChartBar, ChartLine, ChartMark, ChartXYLine and ChartXYMark: adding a plot
// to the current pane.
#include <algorithm>
#include <vector>

#include "core/arguments.h"
#include "core/arrays.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_calls.h"
#include "views/chart/chart_calls_internal.h"
#include "views/chart/chart_data.h"

namespace mvn {
namespace {

// Adds a bar, line, mark, XY line or XY mark plot to the current pane of the current Chart. The
// call id picks the kind and its syntax message. The array parameters are sorted into slots, and
// their element ranges are narrowed to the span they all share. Those elements are copied into a
// new Plot, and the copy's ranges are checked. The y data range and the x extent are merged into
// the pane before the plot is appended. After that the x-axis is recomputed and the Chart is laid
// out again.
struct PlotShape {
  PlotKind kind;
  int syntax;
};

// Any id other than 230, 236, 237 and 252 gets the XY mark kind.
PlotShape ShapeOf(int id) {
  switch (id) {
    case 230: return {PlotKind::kBar, kBarSyntax};
    case 236: return {PlotKind::kLine, kLineSyntax};
    case 237: return {PlotKind::kMark, kMarkSyntax};
    case 252: return {PlotKind::kXYLine, kXYLineSyntax};
    default: return {PlotKind::kXYMark, kXYMarkSyntax};
  }
}

bool IsRealArray(const Value* v) { return v && v->IsDataArray() && v->IsRealType(); }
bool IsDateArray(const Value* v) { return v && v->IsDataArray() && v->type == ElementType::kDateTime; }

// The arguments in their slots: real arrays by slot, and the date-time
// array of an index plot.
struct PlotArguments {
  // The slot is the parameter's index. Real arrays are taken only from the front, and anything
  // else ends the loop, so the slots fill 0, 1, 2 and so on in order.
  std::vector<std::pair<int, const Value*>> reals;  // slot, array
  const Value* dates = nullptr;
};

// Sorts the parameters into slots; false after reporting (the element
// check's message for a parameter that is no array of reals or date-times,
// then the syntax message).
bool ArrangeArguments(const BuiltinCall& call, PlotKind kind, int syntax, PlotArguments& out) {
  const int n = call.parameters;
  const bool xy = kind == PlotKind::kXYLine || kind == PlotKind::kXYMark;
  // A bar takes high, low, close and open (up to 4). XY takes x, y and a condition (3). Line and
  // mark take data and a condition (2).
  const int max_reals = kind == PlotKind::kBar ? 4 : xy ? 3 : 2;
  const int min_reals = xy ? 2 : 1;
  for (int i = 0; i < n; ++i) {
    const Value* v = call.Parameter(i);
    if (IsRealArray(v) && out.dates == nullptr && static_cast<int>(out.reals.size()) < max_reals) {
      out.reals.push_back({i, v});
      continue;
    }
    // A date-time array is allowed only for index plots, only as the last parameter and never as
    // the only one. ChartLine(a, d) is accepted; ChartLine(d) fails.
    const bool date_allowed = !xy && i == n - 1 && i > 0;
    if (IsDateArray(v) && date_allowed) {
      out.dates = v;
      continue;
    }
    // A real array beyond the slot limit, or a misplaced date array, gets only the syntax message;
    // the element check reports only for other values.
    if (!IsRealArray(v) && !IsDateArray(v)) ExpectRealArray(v);
    return ReportFailure(syntax);
  }
  if (static_cast<int>(out.reals.size()) < min_reals) return ReportFailure(syntax);
  return true;
}

// The elements first..first + count - 1 of a real or date-time array.
template <typename T>
std::vector<T> CopyElements(const Value* v, int first, int count) {
  std::vector<T> copy(static_cast<std::size_t>(count));
  LockedElements<T> elements(v->array);
  // Converts the element number to a position in the array. For example, an array holding elements
  // 5..20 copied from first 8 starts at position 3. The caller keeps first..first+count-1 inside
  // every array through the range intersection.
  const int offset = first - v->array.first;
  for (int i = 0; i < count; ++i) copy[static_cast<std::size_t>(i)] = elements[offset + i];
  return copy;
}

void MergeY(Pane& pane, const DataRange& y) {
  AxisScale& axis = pane.y;
  // The axis limits follow the data only when the data range grew and the pane's y-axis is not
  // explicit. For example, data 0..10 merged with 2..12 gives 0..12 and moves low and high there.
  const bool grew = !axis.has_data || y.low < axis.data_min || y.high > axis.data_max;
  axis.data_min = axis.has_data ? std::min(axis.data_min, y.low) : y.low;
  axis.data_max = axis.has_data ? std::max(axis.data_max, y.high) : y.high;
  axis.has_data = true;
  if (grew && !pane.y_explicit) {
    axis.low = axis.data_min;
    axis.high = axis.data_max;
  }
}

void MergeX(Pane& pane, const Plot& plot, const DataRange& x) {
  if (plot.kind == PlotKind::kXYLine || plot.kind == PlotKind::kXYMark) {
    pane.numeric_x_min = pane.has_numeric_x ? std::min(pane.numeric_x_min, x.low) : x.low;
    pane.numeric_x_max = pane.has_numeric_x ? std::max(pane.numeric_x_max, x.high) : x.high;
    pane.has_numeric_x = true;
    return;
  }
  // The check runs before the new plot is pushed. The pane's first index plot therefore sets the
  // range outright instead of being merged with the zero defaults: plot 5..9 gives 5..9, not 0..9.
  const bool had_index = pane.HasIndexPlots();
  pane.first_element = had_index ? std::min(pane.first_element, plot.first) : plot.first;
  pane.last_element = had_index ? std::max(pane.last_element, plot.last) : plot.last;
}

}  // namespace

bool AddPlotCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  const PlotShape shape = ShapeOf(call.id);
  Plot plot;
  plot.kind = shape.kind;
  if (shape.kind == PlotKind::kBar) {
    // A bar takes up to 4 reals plus a date-time array, and one modifier, the bar width. A
    // negative width is stored as 0.
    if (call.parameters > 5 || call.modifiers > 1) return ReportFailure(shape.syntax);
    if (const Value* width = call.Modifier(0)) {
      const auto w = GetShort(width);
      if (!w) return ReportFailure(shape.syntax);
      plot.bar_width = std::max<int>(*w, 0);
    }
  } else if (!NoModifiers(call)) {
    return false;
  }
  PlotArguments args;
  if (!ArrangeArguments(call, shape.kind, shape.syntax, args)) return false;
  // Starts from the full 16-bit span and narrows it to the elements every array has. For example,
  // arrays 1..10 and 3..12 give 3..10, so count is 8.
  int first = -32768, last = 32767;
  for (const auto& [slot, v] : args.reals) {
    first = std::max<int>(first, v->array.first);
    last = std::min<int>(last, v->array.last);
  }
  if (args.dates) {
    first = std::max<int>(first, args.dates->array.first);
    last = std::min<int>(last, args.dates->array.last);
  }
  if (last < first) return ReportFailure(kRangesMustIntersect);
  Pane& pane = chart->record().CurrentPane();
  if (static_cast<int>(pane.plots.size()) >= kMaxPlotsPerPane) return ReportFailure(kTooManyPlots);
  const int count = last - first + 1;
  for (const auto& [slot, v] : args.reals) plot.slots[static_cast<std::size_t>(slot)] = CopyElements<double>(v, first, count);
  if (args.dates) plot.dates = CopyElements<DateTimePayload>(args.dates, first, count);
  DataRange y, x;
  switch (PlotRanges(plot, y, x)) {
    // Data with nothing to plot counts as success but adds no plot.
    case RangeOutcome::kNothingToPlot: return true;
    case RangeOutcome::kOutOfRange: return ReportFailure(kDataOutOfRange);
    case RangeOutcome::kOk: break;
  }
  // The Chart's current style settings are copied into the plot now. Later style calls change only
  // plots added after them.
  const ChartRecord& record = chart->record();
  plot.first = first;
  plot.last = last;
  plot.line_style = record.line_style;
  plot.line_width = record.line_width;
  plot.color = record.data_color;
  plot.mark = record.mark;
  // These merges must come before push_back, because MergeX asks HasIndexPlots about the plots
  // already in the pane.
  MergeY(pane, y);
  MergeX(pane, plot, x);
  pane.plots.push_back(std::move(plot));
  RecomputeXAxis(chart->record());
  RelayoutChart(chart->window);
  return true;
}

}  // namespace mvn
