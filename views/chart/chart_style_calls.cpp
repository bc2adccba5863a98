// The settings of a Chart: colours, line style, mark, titles and the label,
// grid and pane controls.
#include <span>
#include <string>

#include "core/arguments.h"
#include "core/colors.h"
#include "core/strings.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_calls.h"
#include "views/chart/chart_calls_internal.h"
#include "views/chart/chart_data.h"

namespace mvn {
namespace {

// Carries out the calls that change a Chart's settings. Each call checks its counts and values and
// reports the syntax message on failure. Only then does it change the ChartRecord or the current
// pane, so a failed call leaves the Chart as it was. Background, foreground and grid changes
// repaint the Chart, while titles, labels and panes lay it out again. Line style, mark and data
// colour only set values that later plots copy, so those calls draw nothing. Top and bottom titles
// are cut to 59 characters, left and right titles to 19.
constexpr std::size_t kLongTitle = 59;   // top and bottom
constexpr std::size_t kShortTitle = 19;  // left and right

// Negative placement codes used both for a title's slot and for a pane's axis location.
enum Placement : int { kPlaceLeft = -1, kPlaceRight = -2, kPlaceTop = -4, kPlaceBottom = -8 };

// Both integers of a (rsAction, rsWhich) pair; nothing after reporting the
// syntax message.
std::optional<std::pair<int, int>> GetPair(const BuiltinCall& call, int syntax) {
  const auto a = GetShort(call.Parameter(0));
  // The second integer is read only when the first was read. A failure therefore reports the
  // syntax message once, here.
  const auto b = a ? GetShort(call.Parameter(1)) : std::nullopt;
  if (!b) {
    ReportError(syntax);
    return std::nullopt;
  }
  return std::pair<int, int>{*a, *b};
}

// Returns a pane's y-axis to its data range with automatic labels, step and format.
void MakeYAxisAutomatic(Pane& pane) {
  pane.y_explicit = false;
  pane.y.low = pane.y.data_min;
  pane.y.high = pane.y.data_max;
  pane.y.mode = AxisMode::kAutomatic;
  pane.y.increment = 0;
  pane.y.format.clear();
}

}  // namespace

// ChartSetColor(rsColor | rvRGB | rsR, rsG, rsB [; rsWhich])
bool SetColorCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  // Either a single colour value or separate R, G and B parameters, plus at most one modifier
  // choosing what is coloured.
  if ((call.parameters != 1 && call.parameters != 3) || call.modifiers > 1) return ReportFailure(kSetColorSyntax);
  const auto color = GetColor(std::span<Value* const>(call.arguments, static_cast<std::size_t>(call.parameters)));
  if (!color) return ReportFailure(kSetColorSyntax);
  // Without the modifier, the data colour is set.
  int which = 2;
  if (const Value* given = call.Modifier(0)) {
    const auto value = GetShort(given);
    if (!value) return ReportFailure(kSetColorSyntax);
    which = *value;
  }
  ChartRecord& record = chart->record();
  switch (which) {
    case 1: record.background = *color; break;
    // The data colour only feeds plots added later, so nothing is repainted.
    case 2: record.data_color = *color; return true;
    case 3: record.foreground = *color; break;
    default:
      // An unknown code reports two messages: the unrecognized-which error, then the syntax
      // message.
      ReportError(kUnrecognizedWhich);
      return ReportFailure(kSetColorSyntax);
  }
  RepaintChart(chart->window);
  return true;
}

// ChartSetLineStyle(rsStyle [, rsWidth])
bool SetLineStyleCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  if (call.parameters < 1 || call.parameters > 2) return ReportFailure(kSetLineStyleSyntax);
  const auto style = GetRangedInt(call.Parameter(0), 0, 4, "rsStyle");
  if (!style) return ReportFailure(kSetLineStyleSyntax);
  int width = 1;
  if (const Value* given = call.Parameter(1)) {
    const auto value = GetShort(given);
    if (!value) return ReportFailure(kSetLineStyleSyntax);
    // Only the low 8 bits are kept; for example, 258 becomes a width of 2.
    width = *value & 0xFF;
  }
  // Like the data colour, these settings only reach later plots, so no redraw is needed.
  chart->record().line_style = *style;
  chart->record().line_width = width;
  return true;
}

// ChartSetMark(rsMark)
bool SetMarkCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  const auto mark = GetRangedInt(call.Parameter(0), 1, 16, "Marker number");
  if (!mark) return ReportFailure(kSetMarkSyntax);
  chart->record().mark = *mark;
  return true;
}

// ChartSetTitle(asTitle [, rsWhich])
bool SetTitleCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  if (call.parameters < 1 || call.parameters > 2) return ReportFailure(kSetTitleSyntax);
  if (!ExpectString(call.Parameter(0))) return ReportFailure(kSetTitleSyntax);
  // Without a second parameter, the title goes on top.
  int which = kPlaceTop;
  if (const Value* given = call.Parameter(1)) {
    const auto value = GetShort(given);
    if (!value) return ReportFailure(kSetTitleSyntax);
    which = *value;
  }
  TitleSlot slot;
  switch (which) {
    case kPlaceTop: slot = kTitleTop; break;
    case kPlaceBottom: slot = kTitleBottom; break;
    case kPlaceLeft: slot = kTitleLeft; break;
    case kPlaceRight: slot = kTitleRight; break;
    default:
      ReportError(kUnrecognizedWhich);
      return ReportFailure(kSetTitleSyntax);
  }
  const std::size_t limit = slot == kTitleTop || slot == kTitleBottom ? kLongTitle : kShortTitle;
  std::string& title = chart->record().titles[slot];
  title = std::string(StringText(call.Parameter(0)->string).substr(0, limit));
  // A hidden title takes no room, so the layout is redone only when titles are shown.
  if (chart->record().label_flags & kLabelTitles) RelayoutChart(chart->window);
  return true;
}

// ChartControlLabels(rsAction, rsWhich)
bool ControlLabelsCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  const auto pair = GetPair(call, kControlLabelsSyntax);
  if (!pair) return false;
  const auto [action, given] = *pair;
  // Only the x, y and title bits (1, 2 and 8) count. For example, 15 becomes 11.
  const int which = given & kLabelAll;
  ChartRecord& record = chart->record();
  switch (action) {
    case kActionShow: record.label_flags |= which; break;
    case kActionHide: record.label_flags &= ~which; break;
    case kActionClear:
      if (which & kLabelTitles)
        for (std::string& title : record.titles) title.clear();
      // Drops explicit x labels and the Chart's own date-time copy, and goes back to one label
      // row. The x-axis is then recomputed from the plots before the view is reset.
      if (which & kLabelX) {
        record.x_explicit = false;
        record.dates.clear();
        record.label_rows = 1;
        record.x_kind = XAxisKind::kNone;
        RecomputeXAxis(record);
        ResetXView(record);
      }
      if (which & kLabelY)
        for (Pane& pane : record.panes) MakeYAxisAutomatic(pane);
      break;
    // An unknown action is reported together with its number.
    default: return ReportFailure(kUnknownControlCodeNumber, action);
  }
  RelayoutChart(chart->window);
  return true;
}

// ChartControlGrid(rsShowHide, rsWhich)
bool ControlGridCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  if (!NoModifiers(call)) return false;
  const auto pair = GetPair(call, kControlGridSyntax);
  if (!pair) return false;
  // Any action other than show hides the grid.
  const bool show = pair->first == kActionShow;
  Pane& pane = chart->record().CurrentPane();
  // Bit 1 selects the x grid and bit 2 the y grid, so 3 changes both. Only the current pane is
  // affected.
  if (pair->second & 1) pane.x_grid = show;
  if (pair->second & 2) pane.y_grid = show;
  RepaintChart(chart->window);
  return true;
}

// ChartControlPane(rsAction [; rsTop, rsHt, rsAxisLoc])
bool ControlPaneCall(const BuiltinCall& call) {
  const auto chart = CurrentChartOrReport();
  if (!chart) return false;
  const auto action = GetShort(call.Parameter(0));
  if (!action) return ReportFailure(kControlPaneSyntax);
  // Only the size action takes modifiers.
  if (*action != kActionSize && call.modifiers > 0) return ReportFailure(kPaneModifiersOnlyForSize);
  ChartRecord& record = chart->record();
  Pane& pane = record.CurrentPane();
  switch (*action) {
    case kActionSize: {
      // Top and height are required; the axis location is optional and defaults to the pane's
      // current side.
      if (call.modifiers < 2 || call.modifiers > 3) return ReportFailure(kControlPaneSyntax);
      const auto top = GetPosition(call.Modifier(0), Axis::kVertical);
      if (!top) return ReportFailure(kControlPaneSyntax);
      const auto height = GetSize(call.Modifier(1), Axis::kVertical);
      if (!height) return ReportFailure(kControlPaneSyntax);
      YAxisSide side = pane.side;
      if (const Value* given = call.Modifier(2)) {
        const auto location = GetShort(given);
        if (!location) return ReportFailure(kControlPaneSyntax);
        switch (*location) {
          case kPlaceLeft: side = YAxisSide::kLeft; break;
          case kPlaceRight: side = YAxisSide::kRight; break;
          case 0: side = YAxisSide::kNone; break;
          default:
            ReportError(kUnknownAxisLocation);
            return ReportFailure(kControlPaneSyntax);
        }
      }
      // The pane is changed only after all the modifiers have been read, so a failure leaves it
      // untouched.
      pane.top_code = *top;
      pane.height_code = *height;
      pane.side = side;
      SnapPane(record.panes, static_cast<std::size_t>(record.current_pane));
      break;
    }
    case kActionClear:
      // Clears the data and texts only. Size, axis side and grid settings stay. A last_element of
      // 0 marks the pane as having no index plots.
      pane.plots.clear();
      pane.texts.clear();
      pane.y.Reset();
      pane.y_explicit = false;
      pane.has_numeric_x = false;
      pane.first_element = pane.last_element = 0;
      // The cleared pane no longer adds to the x range, so the x-axis is recomputed from the rest.
      RecomputeXAxis(record);
      break;
    default:
      ReportError(kUnknownControlCode);
      return ReportFailure(kControlPaneSyntax);
  }
  RelayoutChart(chart->window);
  return true;
}

}  // namespace mvn
