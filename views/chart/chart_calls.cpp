/*
 * Implements the Chart procedures and functions of the language that act on whole Charts: creating
 * one, choosing its current pane and setting a Form Chart's pane count. It also registers every
 * Chart procedure and function and dispatches each call by id to its handler. Handlers that need
 * the current Chart get it through CurrentChartOrReport, which reports and yields nothing when
 * there is none. Each handler returns the outcome of ReportFailure as soon as an argument is
 * rejected, before changing the Chart.
 */
#include "views/chart/chart_calls.h"

#include <algorithm>
#include <string>

#include "core/arguments.h"
#include "core/strings.h"
#include "library/format_validate.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/framework/form_tools.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "views/chart/chart_calls_internal.h"
#include "views/chart/chart_data.h"
#include "views/chart/chart_print.h"

namespace mvn {
namespace {

// The ids run without gaps from kBarId to kXYMarkId, and RegisterChartCalls registers exactly that
// span, so a new id must fall inside it or the bounds there must move.
enum ProcedureId : int {
  kBarId = 230, kControlId = 231, kControlGridId = 232, kControlKeyId = 233, kControlLabelsId = 234,
  kControlPaneId = 235, kLineId = 236, kMarkId = 237, kNewId = 238, kSelectId = 239, kSelectPaneId = 240,
  kSetColorId = 241, kSetKeyId = 242, kSetLineStyleId = 243, kSetProcId = 244, kSetMarkId = 245,
  kSetTitleId = 246, kSetXAxisId = 247, kSetXAxis2Id = 248, kSetXViewId = 249, kSetYAxisId = 250,
  kTextId = 251, kXYLineId = 252, kXYMarkId = 253,
};
// These ids reuse 230 to 232; they are kept apart from the procedures by being registered as
// BuiltinKind::kFunction.
enum FunctionId : int { kQueryId = 230, kQueryPointId = 231, kQueryUniqueId = 232 };

// The largest 16-bit signed value, the top of the chart numbers ChartNew accepts.
constexpr int kLastChartNumber = 32767;
constexpr int kChartItemType = 32;

// Passed to the shared Control, Select and Query calls so they work on Chart windows, report the
// Chart syntax messages and print through the Chart printer.
const ToolCalls kChartCalls{
    .kind = kKindChart,
    .select_syntax = kSelectSyntax,
    .query_syntax = kQuerySyntax,
    .print = PrintChartToProgramDocument,
};

// ChartNew(rsChartNum [, rsPanes][; asTitle [, rsStyle]])
bool NewChart(const BuiltinCall& call) {
  // One or two parameters and at most two modifiers, checked before any window is touched.
  if (call.parameters < 1 || call.parameters > 2 || call.modifiers > 2) return ReportFailure(kNewSyntax);
  const auto number = GetRangedInt(call.Parameter(0), 1, kLastChartNumber, "Chart number");
  if (!number) return ReportFailure(kNewSyntax);
  // ChartNew 7 gets the title "Chart 7" unless a non-empty title string is given.
  std::string title = "Chart " + std::to_string(*number);
  if (const Value* given = call.Modifier(0)) {
    if (!ExpectString(given)) return ReportFailure(kNewSyntax);
    if (!StringText(given->string).empty()) title = std::string(StringText(given->string));
  }
  WORD style = kDefaultChartStyle;
  if (const Value* given = call.Modifier(1)) {
    const auto checked = GetToolStyle(given);
    if (!checked) return ReportFailure(kNewSyntax);
    style = *checked;
  }
  int panes = 1;
  if (const Value* given = call.Parameter(1)) {
    // A value that GetShort rejects is a syntax error; only a readable count outside 1..kMaxPanes
    // gives kCannotCreateChart.
    const auto count = GetShort(given);
    if (!count) return ReportFailure(kNewSyntax);
    // The pane count is checked as the Chart is built: a bad one means no Chart.
    const auto checked = GetRangedInt(given, 1, kMaxPanes, "# of panes");
    if (!checked) return ReportFailure(kCannotCreateChart);
    panes = *checked;
  }
  const HWND workspace = ToolWorkspace();
  // A Chart with the same number in the workspace is destroyed first, so ChartNew 5 replaces Chart
  // 5 instead of adding a second one.
  if (const HWND old = FindTool(kKindChart, *number, workspace)) SendMessage(workspace, WM_MDIDESTROY, old, 0);
  // Without a workspace no window is made and the call fails with kCannotCreateChart.
  const HWND chart = workspace ? CreateChartWindow(workspace, *number, title, style) : 0;
  ChartState* state = chart ? ChartStateOf(chart) : nullptr;
  if (!state) return ReportFailure(kCannotCreateChart);
  // The panes are sized before RelayoutChart so the layout divides the window among the requested
  // count.
  state->record.panes.resize(static_cast<std::size_t>(panes));
  const RECT r = ToolRect(chart);
  // Only the position changes: the window keeps its size and is moved to the workspace's cascade
  // point, without repainting at the move.
  const POINT at = CascadePosition(workspace, r.right - r.left);
  MoveWindow(chart, at.x, at.y, r.right - r.left, r.bottom - r.top, FALSE);
  RelayoutChart(chart);
  // The new Chart becomes current, so the Chart procedures that follow act on it.
  SetCurrentTool(kKindChart, chart);
  return true;
}

// ChartSelectPane(rsPane)
bool SelectPane(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  // Pane numbers are 1-based and bounded by the current pane count; ChartSelectPane 2 stores
  // current_pane 1.
  const auto pane = GetRangedInt(call.Parameter(0), 1, static_cast<int>(chart->record().panes.size()), "Pane number");
  if (!pane) return ReportFailure(kSelectPaneSyntax);
  chart->record().current_pane = *pane - 1;
  return true;
}

// FormSetObject(..., _Chart, ...; rsPanes): the number of panes of a Chart
// in a Form, 1 to 20 or _Default (1).
bool TakeFormModifiers(HWND chart, const BuiltinCall& call, int first) {
  ChartState* state = ChartStateOf(chart);
  const Value* given = call.Modifier(first);
  // A Form Chart with no state or no pane modifier keeps its panes and counts as success.
  if (!state || !given) return true;
  // Only a real scalar is read; any other value becomes 0 and so fails the range check below.
  const auto code = given->IsDataScalar() && given->IsRealType() ? GetReal(given) : std::nullopt;
  // _Default means 1 pane; 3 passes the checks below, while 2.5 fails them as not whole and 21
  // fails them when above kMaxPanes.
  const double panes = code && *code == kPositionDefault ? 1 : code.value_or(0);
  // A modifier beyond the pane count is rejected as well.
  if (call.modifiers > first + 1 || panes < 1 || panes > kMaxPanes || panes != static_cast<int>(panes))
    return ReportFailure(kFormPanesInvalid);
  ChartRecord& record = state->record;
  record.panes.resize(static_cast<std::size_t>(panes));
  // Shrinking from 5 panes to 2 with current_pane 4 moves the current pane to 1, the last one
  // kept.
  record.current_pane = std::min(record.current_pane, static_cast<int>(panes) - 1);
  // Removed panes may have held the plots that set the x-axis, so the axis is recomputed before
  // the new layout.
  RecomputeXAxis(record);
  RelayoutChart(chart);
  return true;
}

// Dispatches a procedure call by id; the five plot kinds share AddPlotCall, and an unknown id
// gives false.
bool ChartProcedure(const BuiltinCall& call) {
  switch (call.id) {
    case kBarId:
    case kLineId:
    case kMarkId:
    case kXYLineId:
    case kXYMarkId: return AddPlotCall(call);
    case kControlId: return ControlToolCall(call, kChartCalls);
    case kControlGridId: return ControlGridCall(call);
    case kControlKeyId: return ControlKeyCall(call);
    case kControlLabelsId: return ControlLabelsCall(call);
    case kControlPaneId: return ControlPaneCall(call);
    case kNewId: return NewChart(call);
    case kSelectId: return SelectToolCall(call, kChartCalls);
    case kSelectPaneId: return SelectPane(call);
    case kSetColorId: return SetColorCall(call);
    case kSetKeyId: return SetKeyCall(call);
    case kSetLineStyleId: return SetLineStyleCall(call);
    case kSetProcId: return SetProcCall(call, kKindChart, 0);
    case kSetMarkId: return SetMarkCall(call);
    case kSetTitleId: return SetTitleCall(call);
    case kSetXAxisId: return SetXAxisCall(call);
    case kSetXAxis2Id: return SetXAxis2Call(call);
    case kSetXViewId: return SetXViewCall(call);
    case kSetYAxisId: return SetYAxisCall(call);
    case kTextId: return ChartTextCall(call);
    default: return false;
  }
}

bool ChartFunction(const BuiltinCall& call) {
  switch (call.id) {
    case kQueryId: return QueryToolCall(call, kChartCalls);
    case kQueryPointId: return QueryPointCall(call);
    case kQueryUniqueId:
      // Modifiers are rejected before a free Chart number is looked up.
      if (!NoModifiers(call)) return false;
      return UniqueToolNumberCall(call, kKindChart);
    default: return false;
  }
}

}  // namespace

// Nothing when no Chart is current or the current window carries no ChartState.
std::optional<CurrentChart> CurrentChartOrReport() {
  const HWND window = CurrentToolOrReport(kKindChart);
  if (!window) return std::nullopt;
  ChartState* state = ChartStateOf(window);
  if (!state) return std::nullopt;
  return CurrentChart{window, state};
}

std::optional<std::string> GetChartFormat(const Value* value, ElementType type) {
  if (!ExpectString(value)) return std::nullopt;
  const std::string_view text = StringText(value->string);
  // The report gives the allowed range 0 to kMaxFormatLength.
  if (text.size() > kMaxFormatLength) {
    ReportError(kOutOfRange, "Length of format", RangeText(0, static_cast<long>(kMaxFormatLength)));
    return std::nullopt;
  }
  // An empty format is accepted without ValidateFormat; any other must suit the element type.
  if (!text.empty() && !ValidateFormat(text, type)) return std::nullopt;
  return std::string(text);
}

// Each interval is at most the one before, the first at most kWholeRange: 10, 5, 5 is accepted,
// while 10, 20 fails at 20. No parameters from `from` on gives an empty list.
std::optional<std::vector<int>> GetIntervals(const BuiltinCall& call, int from) {
  std::vector<int> intervals;
  int previous = kWholeRange;
  for (int i = from; i < call.parameters; ++i) {
    const auto interval = GetRangedInt(call.Parameter(i), 1, previous, "Interval");
    if (!interval) return std::nullopt;
    intervals.push_back(*interval);
    previous = *interval;
  }
  return intervals;
}

// The Form tool entry lets Forms build Charts and read their pane modifier through
// TakeFormModifiers.
void RegisterChartCalls() {
  RegisterFormTool(kChartItemType, {kKindChart, CreateChartInForm, TakeFormModifiers});
  RegisterBuiltins(kBarId, kXYMarkId, ChartProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kQueryId, kQueryUniqueId, ChartFunction, BuiltinKind::kFunction);
}

}  // namespace mvn
