/*
 * Lays out a Chart within its client rectangle and maps values to pixels. LayoutChart places the
 * body and the strips around it, then rescales every pane's y-axis. It repeats this while the y
 * label widths change, since those widths move the body. It then fits the x-axis to the final body
 * width and places the key. The results live in ChartGeometry and in the chart's axis scales,
 * which ElementX, NumericX and PaneY read while drawing, and ChartMetrics scales the screen-pixel
 * constants only when printing.
 */
#include "views/chart/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/position_resolve.h"
#include "library/format_text.h"
#include "views/chart/chart_axis.h"

namespace mvn {
namespace {

// These are screen pixels, scaled through ChartMetrics::X or Y where used. kPrintLabelDrop matches
// the drop DrawXLabels applies to printed labels.
constexpr int kAxisGap = 9;          // tick and gap beside the y labels
constexpr int kTickStrip = 5;
constexpr int kXLabelMargin = 50;    // the x label strip reaches this far past the body
constexpr int kMinBody = 10;
constexpr int kYMinorSpacing = 5;
constexpr int kXMinorSpacing = 6;
constexpr int kPrintLabelDrop = 3;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

void PlaceParts(const ChartRecord& chart, ChartGeometry& g, const ChartMetrics& m, RECT R) {
  const int flags = chart.label_flags;
  const int h = m.title_height, w = m.title_w;
  const int left_width = g.left_label_width ? g.left_label_width + m.X(kAxisGap) : 0;
  const int right_width = g.right_label_width ? g.right_label_width + m.X(kAxisGap) : 0;
  const int T = m.Y(kTickStrip);
  // Example on screen: two label rows of height 16 give H = 32, and with the 5-pixel tick strip
  // the body loses 37 pixels at the bottom.
  const int H = chart.label_rows * m.label_height + (m.printing ? m.Y(kPrintLabelDrop) : 0);
  RECT B = R;
  if (flags & kLabelAll) {
    B.left += w, B.right -= w, B.top += h / 2, B.bottom -= h / 2;
  } else {
    // Without kLabelAll, the body grows one pixel past the client on every side.
    B.left -= 1, B.right += 1, B.top -= 1, B.bottom += 1;
  }
  if (flags & kLabelTitles) {
    if (!chart.titles[kTitleLeft].empty()) B.left += 3 * w;
    if (!chart.titles[kTitleRight].empty()) B.right -= 3 * w;
    if (!chart.titles[kTitleTop].empty()) B.top += h + h / 2;
    if (!chart.titles[kTitleBottom].empty()) B.bottom -= h + h / 2;
  }
  if (flags & kLabelY) {
    B.left += left_width;
    B.right -= right_width;
  }
  const int half_margin = m.X(kXLabelMargin) / 2;
  if (flags & kLabelX) {
    B.bottom -= H + T;
    // Half the label margin is kept from each client edge, so the label strip, which reaches
    // half_margin past the body, stays inside the client.
    B.left = std::max<int>(B.left, R.left + half_margin);
    B.right = std::min<int>(B.right, R.right - half_margin);
  }
  if (flags & kLabelY) {
    const int half = (m.label_height + 1) / 2;
    // Half a label height is kept at the top and bottom, which is how far y labels centred on the
    // body's edges reach.
    B.top = std::max<int>(B.top, R.top + half);
    B.bottom = std::min<int>(B.bottom, R.bottom - half);
  }
  // The body is at least kMinBody wide and tall, even if it then reaches past the client.
  B.right = std::max<int>(B.right, B.left + kMinBody);
  B.bottom = std::max<int>(B.bottom, B.top + kMinBody);
  g.client = R;
  g.body = B;
  // Without x labels, the tick strip sits at the client's bottom.
  const int Y = (flags & kLabelX) ? B.bottom : R.bottom;
  g.ticks = {B.left, Y, B.right, Y + T};
  g.labels = {B.left - half_margin, Y + T, B.right + half_margin, Y + T + H};
  const int half_label = m.label_height / 2;
  const int left_end = (flags & kLabelY) ? B.left : R.left;
  const int right_start = (flags & kLabelY) ? B.right : R.right;
  g.left_axis = {left_end - left_width, B.top - half_label, left_end, B.bottom + half_label};
  g.right_axis = {right_start, B.top - half_label, right_start + right_width, B.bottom + half_label};
}

int WidestLabel(const AxisScale& axis, const ChartMetrics& m) {
  int widest = 0;
  for (double v : LabelValues(axis)) widest = std::max(widest, m.label_width(AxisLabelText(axis, v)));
  return widest;
}

void ScaleY(Pane& pane, const ChartGeometry& g, const ChartMetrics& m) {
  const int body_height = Height(g.body) - 1;
  // The pane's band comes from its top and height codes, resolved against the body's height less
  // one. A pane with an empty band, or with no data and no explicit range, is inactive and keeps
  // its old scale.
  const Span band = ResolveSpan(body_height, pane.top_code, pane.height_code, Clamp::kNone);
  pane.top_px = g.body.top + band.position;
  pane.bottom_px = pane.top_px + band.size;
  pane.active = band.size > 0 && (pane.y.has_data || pane.y_explicit);
  if (!pane.active) return;
  AxisScale& y = pane.y;
  const int height = band.size;
  // Example: a 200-pixel band with 16-pixel labels allows at most round(6.25) = 6 labels and at
  // least 3.
  const int max_labels = std::max(RoundHalfAway(height / (2.0 * m.label_height)), 2);
  const int min_labels = std::max(max_labels / 2, 2);
  y.choice = ChooseAxis(y.low, y.high, max_labels, min_labels, y.mode, y.increment);
  // scale is pixels per axis unit, so PaneY maps choice.end to top_px.
  y.scale = height / (y.choice.end - y.choice.start);
  const int step_pixels = RoundHalfAway(y.choice.step * y.scale);
  y.minor_ticks = MinorTicks(y.choice.subdivisions, step_pixels, m.Y(kYMinorSpacing));
  y.widest_label = WidestLabel(y, m);
}

void SetupNumericX(ChartRecord& chart, const ChartGeometry& g, const ChartMetrics& m) {
  AxisScale& x = chart.x;
  const int c = Width(g.body) - 1;
  const double span = x.high - x.low;
  // precision is the decimal exponent of the span (2 for a span of 250), which sets the format of
  // the first width guess.
  x.choice.precision = span > 0 ? static_cast<int>(std::floor(std::log10(span))) : 0;
  int w = std::max(m.label_width(AxisLabelText(x, x.low)), 1);
  // Each round sizes the label count by the current width guess and then remeasures the chosen
  // labels. It stops when each label gets at least twice the widest label's width, or when only
  // two labels remain. Example: c = 400 and w = 30 allow 3 to 6 labels; five labels 45 wide get 80
  // each, under 90, so it retries with w = 45.
  while (true) {
    const int max_labels = std::max(c / (2 * w), 2);
    const int min_labels = std::max(c / (4 * w), 2);
    x.choice = ChooseAxis(x.low, x.high, max_labels, min_labels, AxisMode::kAutomatic, 0);
    if (x.choice.label_count == 2) break;
    w = std::max(WidestLabel(x, m), 1);
    if (c / x.choice.label_count >= 2 * w) break;
  }
  x.scale = c / (x.choice.end - x.choice.start);
  x.minor_ticks = MinorTicks(x.choice.subdivisions, RoundHalfAway(x.choice.step * x.scale), m.X(kXMinorSpacing));
  x.widest_label = WidestLabel(x, m);
}

}  // namespace

// When printing, a screen-pixel measure is multiplied and rounded: 5 at scale 6.25 gives 31.
int ChartMetrics::X(int pixels) const { return printing ? RoundHalfAway(pixels * scale_x) : pixels; }
int ChartMetrics::Y(int pixels) const { return printing ? RoundHalfAway(pixels * scale_y) : pixels; }

bool RescaleYAxes(ChartRecord& chart, ChartGeometry& g, const ChartMetrics& m) {
  int left = 0, right = 0;
  for (Pane& pane : chart.panes) {
    ScaleY(pane, g, m);
    if (!pane.active) continue;
    if (pane.side == YAxisSide::kLeft) left = std::max(left, pane.y.widest_label);
    if (pane.side == YAxisSide::kRight) right = std::max(right, pane.y.widest_label);
  }
  // True means the widths did not change, so the body PlaceParts just computed is the one the axes
  // were scaled for.
  const bool same = left == g.left_label_width && right == g.right_label_width;
  g.left_label_width = left;
  g.right_label_width = right;
  return same;
}

void SetupXAxis(ChartRecord& chart, const ChartGeometry& g, const ChartMetrics& m) {
  const int c = Width(g.body) - 1;
  switch (chart.x_kind) {
    case XAxisKind::kNone:
      chart.x.scale = 0;
      return;
    case XAxisKind::kNumeric:
      SetupNumericX(chart, g, m);
      return;
    case XAxisKind::kIndex: {
      // Elements are spread so the first visible one sits at body.left and the last at body.right
      // - 1. For example, 101 visible elements over a 400-pixel body get 3.99 pixels each, and a
      // single element gets the whole width.
      chart.x.scale = static_cast<double>(c) / std::max(chart.view_count - 1, 1);
      const int w = std::max(m.label_width(ElementLabelText(chart.first_x)),
                             m.label_width(ElementLabelText(chart.last_x)));
      // Labels need 2.5 times the wider of the first and last element labels. Minor ticks need the
      // scaled 6 pixels.
      chart.rows[0].ladder = IndexLadder(chart.x.scale, 5 * w / 2, m.X(kXMinorSpacing));
      return;
    }
    case XAxisKind::kDateTime:
      chart.x.scale = static_cast<double>(c) / std::max(chart.view_count - 1, 1);
      for (int row = 0; row < chart.label_rows; ++row) {
        // Each date-time row measures only the first element's label, in that row's own format.
        const int w = m.label_width(DateLabelText(chart, row, chart.first_x));
        XLabelRow& r = chart.rows[static_cast<std::size_t>(row)];
        r.ladder = DateTimeLadder(r.user_intervals, chart.x.scale, 5 * w / 2, m.X(kXMinorSpacing));
      }
      return;
  }
}

void LayoutKey(const ChartRecord& chart, ChartGeometry& g, const ChartMetrics& m) {
  g.key = {};
  if (!chart.key_shown) return;
  int widest = m.X(20);
  for (const KeyEntry& e : chart.key) widest = std::max(widest, m.label_width(e.text));
  const int content = m.X(20) + widest;
  g.key_row_height = std::max(m.label_height, m.Y(10));
  const int columns = chart.key_columns;
  const int count = static_cast<int>(chart.key.size());
  // Rows round up: five entries in two columns take three rows.
  const int rows = count > 0 ? (count - 1) / columns + 1 : 0;
  const int width = (m.X(20) + content) * columns;
  const int height = m.Y(30) + rows * g.key_row_height;
  // The key's position comes from its codes resolved against the client size, then is offset to
  // the client's origin.
  const Span x = ResolveSpan(Width(g.client), chart.key_left, static_cast<std::int16_t>(width), Clamp::kNone);
  const Span y = ResolveSpan(Height(g.client), chart.key_top, static_cast<std::int16_t>(height), Clamp::kNone);
  g.key = {g.client.left + x.position, g.client.top + y.position, g.client.left + x.position + width,
           g.client.top + y.position + height};
}

void LayoutChart(ChartRecord& chart, ChartGeometry& g, const ChartMetrics& m, RECT client) {
  // A change of label widths moves the body, which rescales the axes; a
  // few rounds settle it (widths only grow or shrink with the body height).
  for (int round = 0; round < 4; ++round) {
    PlaceParts(chart, g, m, client);
    if (RescaleYAxes(chart, g, m)) break;
  }
  // One more placement uses the widths the last RescaleYAxes stored, and the x-axis then needs
  // that final body width.
  PlaceParts(chart, g, m, client);
  SetupXAxis(chart, g, m);
  LayoutKey(chart, g, m);
}

std::string AxisLabelText(const AxisScale& axis, double value) {
  const std::string format = axis.format.empty() ? PrecisionFormat(axis.choice.precision) : axis.format;
  char text[64];
  // Values a rounding step away from zero print as zero, not "-0".
  if (std::fabs(value) < std::fabs(axis.choice.step) * 1e-9) value = 0;
  // A negative length from the formatter gives an empty label.
  const int n = FormatRealText(text, sizeof text, value, format);
  return std::string(text, static_cast<std::size_t>(std::max(n, 0)));
}

std::string ElementLabelText(int element) { return std::to_string(element); }

std::string DateLabelText(const ChartRecord& chart, int row, int element) {
  // An element before first_x wraps to a huge index, so it too fails the size check and gets an
  // empty label.
  const std::size_t index = static_cast<std::size_t>(element - chart.first_x);
  if (index >= chart.dates.size()) return {};
  char text[64];
  const int n = FormatDateTimeText(text, sizeof text, chart.dates[index], chart.rows[static_cast<std::size_t>(row)].format);
  return std::string(text, static_cast<std::size_t>(std::max(n, 0)));
}

int ElementX(const ChartRecord& chart, const ChartGeometry& g, double element) {
  // The scroll is rounded once to whole pixels and subtracted, so all elements shift by the same
  // amount.
  return RoundHalfAway((element - chart.first_x) * chart.x.scale) + g.body.left -
         RoundHalfAway(chart.scroll * chart.x.scale);
}

double XOrigin(const ChartRecord& chart) {
  return chart.x_kind == XAxisKind::kNumeric ? chart.x.choice.start : chart.first_x;
}

int NumericX(const ChartRecord& chart, const ChartGeometry& g, double x) {
  // A numeric axis ignores the scroll and starts at choice.start. Other axes start at first_x and
  // subtract the rounded scroll, as ElementX does.
  const int scroll = chart.x_kind == XAxisKind::kNumeric ? 0 : RoundHalfAway(chart.scroll * chart.x.scale);
  return RoundHalfAway((x - XOrigin(chart)) * chart.x.scale) + g.body.left - scroll;
}

// Values grow upward: with end 100 and scale 2, the value 75 sits 50 pixels below top_px.
int PaneY(const Pane& pane, double v) { return RoundHalfAway((pane.y.choice.end - v) * pane.y.scale) + pane.top_px; }

std::vector<bool> LabelsToDraw(const std::vector<LabelExtent>& labels) {
  std::vector<bool> drawn(labels.size(), true);
  // Each label is kept only if its right edge, plus one pixel, is left of the next label's left
  // edge less one; the last label is always kept. Example: labels at x 100 and 140, both 40 wide,
  // give 121 against 119, so the first is dropped.
  for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
    const int right = labels[i].x + labels[i].width / 2 + 1;
    const int next_left = labels[i + 1].x - labels[i + 1].width / 2 - 1;
    drawn[i] = right < next_left;
  }
  return drawn;
}

std::vector<double> LabelValues(const AxisScale& axis) {
  std::vector<double> values;
  // The labels are start plus whole multiples of step, label_count of them.
  for (int i = 0; i < axis.choice.label_count; ++i) values.push_back(axis.choice.start + i * axis.choice.step);
  return values;
}

}  // namespace mvn
