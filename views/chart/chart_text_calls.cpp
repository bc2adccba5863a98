// The key entries and chart texts of a Chart, and ChartQPtInfo.
#include <algorithm>
#include <string>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/arrays.h"
#include "core/position_resolve.h"
#include "core/strings.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_calls.h"
#include "views/chart/chart_calls_internal.h"
#include "views/chart/chart_data.h"

namespace mvn {
namespace {

// Used for data-coordinate texts given without rsPosition; a window-relative text instead takes
// its anchor from its own two position codes.
constexpr int kDefaultTextPosition = -9;  // left and bottom
// The two rsMapCode values that ChartTextCall accepts; with no rsMapCode it uses data coordinates.
constexpr int kWindowRelative = 1;
constexpr int kDataCoordinates = 2;

// Wraps a plain real in a Value so that GetPosition reads it as a position code on the given axis;
// the result is empty when GetPosition rejects the number.
std::optional<std::int16_t> PositionOf(double x, Axis axis) {
  Value v;
  v.SetReal(x);
  return GetPosition(&v, axis);
}

// One text to add: its place as read from the arguments.
bool AddText(Pane& pane, const ChartRecord& record, double x, double y, int map_code,
             std::optional<int> position, std::string_view text) {
  // The colour is the record's data colour at the time of the call, so a later colour change does
  // not recolour texts already added.
  ChartText t;
  t.color = record.data_color;
  t.text = std::string(text);
  t.window_relative = map_code == kWindowRelative;
  if (t.window_relative) {
    const auto x_code = PositionOf(x, Axis::kHorizontal);
    const auto y_code = PositionOf(y, Axis::kVertical);
    // One coordinate that is not a valid position code rejects the whole text, and nothing is
    // pushed to the pane.
    if (!x_code || !y_code) return false;
    t.x = *x_code;
    t.y = *y_code;
    // Without an explicit position the anchor follows the codes; in the data tests,
    // TextPositionFromCodes(-2, -4) gives -6, which decodes as right and top.
    t.position = position.value_or(TextPositionFromCodes(*x_code, *y_code));
  } else {
    t.x = x;
    t.y = y;
    t.position = position.value_or(kDefaultTextPosition);
  }
  pane.texts.push_back(std::move(t));
  return true;
}

}  // namespace

// ChartSetKey(asText [, rsType])
bool SetKeyCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  // Modifiers are refused first, then one or two parameters are required.
  if (call.parameters < 1 || call.parameters > 2) return ReportFailure(kSetKeySyntax);
  if (!ExpectString(call.Parameter(0))) return ReportFailure(kSetKeySyntax);
  int type = static_cast<int>(KeySample::kLine);
  if (const Value* given = call.Parameter(1)) {
    // The value 0..3 is cast straight to KeySample, so the enum's values must stay in that range
    // and order.
    const auto value = GetRangedInt(given, 0, 3, "rsType");
    if (!value) return ReportFailure(kSetKeySyntax);
    type = *value;
  }
  ChartRecord& record = chart->record();
  KeyEntry entry;
  entry.sample = static_cast<KeySample>(type);
  entry.color = record.data_color;
  entry.text = std::string(StringText(call.Parameter(0)->string));
  // Each sample kind stores its style differently. Line and bar entries pack the line style into
  // the high byte and the low 8 bits of the width, so style 2 with width 3 gives 0x0203.
  switch (entry.sample) {
    case KeySample::kText: entry.style = 0; break;
    case KeySample::kMark: entry.style = record.mark; break;
    case KeySample::kLine:
    case KeySample::kBar: entry.style = record.line_style << 8 | (record.line_width & 0xFF); break;
  }
  record.key.push_back(std::move(entry));
  // A hidden key needs no layout, so the new entry only appears when the key is next shown.
  if (record.key_shown) RelayoutChart(chart->window);
  return true;
}

// ChartControlKey(rsAction [; rsLeft, rsTop [, rsCols]])
bool ControlKeyCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  // The parameter count is not checked here; only the action code must read as a short.
  const auto action = GetShort(call.Parameter(0));
  if (!action) return ReportFailure(kControlKeySyntax);
  // Modifiers, the values after the semicolon, belong to the size action alone.
  if (*action != kActionSize && call.modifiers > 0) return ReportFailure(kKeyModifiersOnlyForSize);
  ChartRecord& record = chart->record();
  switch (*action) {
    case kActionShow: record.key_shown = true; break;
    case kActionHide: record.key_shown = false; break;
    case kActionClear: record.key.clear(); break;
    case kActionSize: {
      if (call.modifiers < 2 || call.modifiers > 3) return ReportFailure(kControlKeySyntax);
      const auto left = GetPosition(call.Modifier(0), Axis::kHorizontal);
      if (!left) return ReportFailure(kControlKeySyntax);
      const auto top = GetPosition(call.Modifier(1), Axis::kVertical);
      if (!top) return ReportFailure(kControlKeySyntax);
      int columns = record.key_columns;
      if (const Value* given = call.Modifier(2)) {
        const auto value = GetRangedInt(given, 1, kMaxKeyColumns, "Key columns");
        if (!value) return ReportFailure(kControlKeySyntax);
        columns = *value;
      }
      // The fields are written only after every modifier has parsed, so a bad modifier leaves the
      // key where it was.
      record.key_left = *left;
      record.key_top = *top;
      record.key_columns = columns;
      break;
    }
    default:
      ReportError(kUnknownControlCode);
      return ReportFailure(kControlKeySyntax);
  }
  // Every accepted action, including clear, relays the chart out, because the key's size and
  // visibility change the chart area.
  RelayoutChart(chart->window);
  return true;
}

// ChartText(rgX, rgY, agText [, rsMapCode [, rsPosition]])
bool ChartTextCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  if (call.parameters < 3 || call.parameters > 5) return ReportFailure(kTextSyntax);
  int map_code = kDataCoordinates;
  if (const Value* given = call.Parameter(3)) {
    const auto value = GetRangedInt(given, 1, 2, "rsMapCode");
    if (!value) return ReportFailure(kTextSyntax);
    map_code = *value;
  }
  std::optional<int> position;
  // The code must decode as a text position; in the data tests, -3, -12, -21, -33 and 1 are
  // refused.
  if (const Value* given = call.Parameter(4)) {
    const auto value = GetShort(given);
    if (!value) return ReportFailure(kTextSyntax);
    if (!DecodeTextPosition(*value)) {
      ReportError(kInvalidTextPosition);
      return ReportFailure(kTextSyntax);
    }
    position = *value;
  }
  const Value* xs = call.Parameter(0);
  const Value* ys = call.Parameter(1);
  const Value* texts = call.Parameter(2);
  ChartRecord& record = chart->record();
  Pane& pane = record.CurrentPane();
  // A scalar x selects the single-text form, where y must be a real and the text a string.
  if (xs && !xs->IsArray()) {
    const auto x = GetReal(xs);
    if (!x) return ReportFailure(kTextSyntax);
    const auto y = GetReal(ys);
    if (!y) return ReportFailure(kTextSyntax);
    if (!ExpectString(texts)) return ReportFailure(kTextSyntax);
    if (!AddText(pane, record, *x, *y, map_code, position, StringText(texts->string))) return ReportFailure(kTextSyntax);
    RepaintChart(chart->window);
    return true;
  }
  if (!ExpectRealArray(xs) || !ExpectRealArray(ys)) return ReportFailure(kTextSyntax);
  if (!ExpectAlphaArray(texts)) return ReportFailure(kTextSyntax);
  const ArrayStorage& r = xs->array;
  // In the array form, all three arrays must cover the same first..last bounds, or the call fails
  // with kTextRangesDiffer before any text is added.
  if (ys->array.first != r.first || ys->array.last != r.last || texts->array.first != r.first ||
      texts->array.last != r.last)
    return ReportFailure(kTextRangesDiffer);
  // The locked values are indexed from 0, while AlphaElement takes the array's own index, r.first
  // + i.
  LockedElements<double> x_values(xs->array);
  LockedElements<double> y_values(ys->array);
  for (int i = 0; i < r.Count(); ++i) {
    std::string_view text;
    // Elements that AlphaElement cannot give are skipped silently rather than failing the call.
    if (!AlphaElement(*texts, r.first + i, text)) continue;
    // Texts added before the failing element stay in the pane.
    if (!AddText(pane, record, x_values[i], y_values[i], map_code, position, text)) return ReportFailure(kTextSyntax);
  }
  RepaintChart(chart->window);
  return true;
}

// rv = ChartQPtInfo(rsX, rsY [, rsPane])
bool QueryPointCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  if (call.parameters < 2 || call.parameters > 3) return ReportFailure(kQueryPointSyntax);
  const auto x_code = GetPosition(call.Parameter(0), Axis::kHorizontal);
  if (!x_code) return ReportFailure(kQueryPointSyntax);
  const auto y_code = GetPosition(call.Parameter(1), Axis::kVertical);
  if (!y_code) return ReportFailure(kQueryPointSyntax);
  const ChartRecord& record = chart->record();
  // 0 means that no pane was asked for.
  int wanted = 0;
  if (const Value* given = call.Parameter(2)) {
    const auto value = GetRangedInt(given, 1, static_cast<int>(record.panes.size()), "Pane number");
    if (!value) return ReportFailure(kQueryPointSyntax);
    wanted = *value;
  }
  const RECT& body = chart->state->geometry.body;
  // Turns each position code into a pixel offset within the plot body.
  const int px = ResolveSpan(body.right - body.left, *x_code, 0, Clamp::kNone).position;
  const int py = ResolveSpan(body.bottom - body.top, *y_code, 0, Clamp::kNone).position;
  // Moved into the same frame as the pane pixel edges, which are compared against it.
  const int y_at = body.top + py;
  // Inactive panes never match, and both edges count as inside.
  auto contains = [&](const Pane& p) { return p.active && y_at >= p.top_px && y_at <= p.bottom_px; };
  int pane = 0;
  // A requested pane is used only if it contains the point; otherwise the first containing pane is
  // taken, numbered from 1.
  if (wanted > 0 && contains(record.panes[static_cast<std::size_t>(wanted - 1)])) pane = wanted;
  for (std::size_t i = 0; pane == 0 && i < record.panes.size(); ++i)
    if (contains(record.panes[i])) pane = static_cast<int>(i) + 1;
  // With no pane found, the result is 0, 0, 0.
  double x = 0, y = 0;
  if (pane > 0) {
    const Pane& p = record.panes[static_cast<std::size_t>(pane - 1)];
    const int scroll = record.x_kind == XAxisKind::kNumeric ? 0 : record.scroll;
    // With 4 pixels per unit, px 40, origin 0 and scroll 10, x is 40 / 4 + 0 + 10 = 20; a numeric
    // x-axis adds no scroll.
    x = (record.x.scale > 0 ? px / record.x.scale : 0) + XOrigin(record) + scroll;
    // y counts down from the pane's top value: with end 100, a point 30 px below the pane top and
    // a scale of 3, y is 100 - 10 = 90.
    y = p.y.choice.end - (y_at - p.top_px) / p.y.scale;
  }
  const double result[] = {x, y, static_cast<double>(pane)};
  return MakeRealArrayOf(call.result, result);
}

}  // namespace mvn
