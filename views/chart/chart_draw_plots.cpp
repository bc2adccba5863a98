// Drawing the plots of every active pane: bars, lines with their condition
// arrays, and marks.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "views/chart/chart_data.h"
#include "views/chart/chart_draw_internal.h"

namespace mvn {
namespace {

// A marker is a list of drawing commands around the point, in units of a
// 96-dots-per-inch device.
enum class MarkOp { kMove, kLine, kFill, kEllipse, kBox, kPixel, kThrough, kBoxCross, kCircleSlash };
struct MarkCommand {
  MarkOp op;
  int dx, dy;
};
using Marker = std::vector<MarkCommand>;

const std::array<Marker, 16>& Markers() {
  using enum MarkOp;
  static const std::array<Marker, 16> markers = {{
      {{kThrough, 3, 0}, {kThrough, 0, 3}},
      {{kFill, 1, 1}},
      {{kThrough, 3, 0}, {kThrough, 2, -2}, {kThrough, 2, 2}},
      {{kEllipse, 2, 2}},
      {{kThrough, 2, -2}, {kThrough, 2, 2}},
      {{kMove, 0, -2}, {kLine, 3, 1}, {kLine, -3, 1}, {kLine, 0, -2}},
      {{kBox, 2, 2}},
      {{kMove, 0, -3}, {kLine, 3, 0}, {kLine, 0, 3}, {kLine, -3, 0}, {kLine, 0, -3}},
      {{kBoxCross, 2, 2}},
      {{kThrough, 3, 0}, {kLine, 0, -4}, {kLine, 0, 0}},
      {{kThrough, 3, 0}, {kLine, 0, 4}, {kLine, 0, 0}},
      {{kFill, 0, 2}},
      {{kCircleSlash, 2, 2}},
      {{kMove, -2, -1}, {kLine, 0, -2}, {kLine, 0, 2}, {kMove, -2, 2}, {kLine, 2, 2}, {kLine, 0, 2}},
      {{kMove, -2, -1}, {kLine, -1, -2}, {kLine, 1, -2}, {kLine, 2, -1}, {kLine, -2, 2}, {kLine, 2, 2}, {kLine, 0, 2}},
      {{kPixel, 0, 0}},
  }};
  return markers;
}

int DeviceUnits(int v, int dpi) {
  const int magnitude = (std::abs(v) * dpi + 48) / 96;
  return v < 0 ? -magnitude : magnitude;
}

bool IsXY(PlotKind kind) { return kind == PlotKind::kXYLine || kind == PlotKind::kXYMark; }

struct PlotPoint {
  int x, y;
  bool on;  // the condition
};

// Calls visit(index in the plot, element) for each of an index plot's
// points in the visible elements, in order. A plot with its own date-times
// on a date-time x-axis puts each point on the last element of the axis not
// later than its date-time; points without such an element in view are left
// out.
template <typename Visit>
void VisitPlotElements(const ChartRecord& chart, const Plot& plot, Visit visit) {
  const int first_visible = chart.first_x + chart.scroll;
  const int last_visible = first_visible + chart.view_count - 1;
  const bool dated = !plot.dates.empty() && chart.x_kind == XAxisKind::kDateTime;
  const int from = dated ? plot.first : std::max(plot.first, first_visible);
  const int to = dated ? plot.last : std::min(plot.last, last_visible);
  for (int k = from; k <= to; ++k) {
    const auto i = static_cast<std::size_t>(k - plot.first);
    int element = k;
    if (dated) {
      element = ElementAtOrBefore(chart.dates, chart.first_x, plot.dates[i]);
      if (element < first_visible || element > last_visible) continue;
    }
    visit(i, element);
  }
}

// The points of a plot in the visible elements, in order; points without
// a place on the axis are left out.
std::vector<PlotPoint> PlotPoints(const ChartCanvas& c, const Pane& pane, const Plot& plot) {
  const ChartRecord& chart = c.chart;
  std::vector<PlotPoint> points;
  const auto& s = plot.slots;
  const int n = plot.last - plot.first + 1;
  if (IsXY(plot.kind)) {
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      points.push_back({NumericX(chart, c.g, s[0][k]), PaneY(pane, s[1][k]), s[2].empty() || s[2][k] != 0.0});
    }
    return points;
  }
  VisitPlotElements(chart, plot, [&](std::size_t i, int element) {
    const bool on = s[1].empty() || s[1][i] != 0.0;
    points.push_back({ElementX(chart, c.g, element), PaneY(pane, s[0][i]), on});
  });
  return points;
}

// Lines: the segment from a point to the next is drawn exactly when the
// first point's condition is true.
void DrawLinePlot(HDC dc, const std::vector<PlotPoint>& points) {
  std::vector<POINT> run;
  auto flush = [&] {
    if (run.size() >= 2) {
      Polyline(dc, run.data(), static_cast<int>(run.size()));
      // Polyline leaves out its last point; the line ends on it.
      const POINT end = run.back();
      SetPixel(dc, end.x, end.y, GetTextColor(dc));
    }
    run.clear();
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    const bool previous_on = i > 0 && points[i - 1].on;
    if (!points[i].on && !previous_on) continue;
    if (!previous_on) flush();
    run.push_back({points[i].x, points[i].y});
  }
  flush();
}

void DrawBars(const ChartCanvas& c, const Pane& pane, const Plot& plot) {
  const ChartRecord& chart = c.chart;
  const auto& s = plot.slots;
  int k = 1;
  for (int slot = 1; slot <= 3; ++slot)
    if (!s[static_cast<std::size_t>(slot)].empty()) k = slot;
  const int P = static_cast<int>(chart.x.scale);
  const bool given = plot.bar_width > 0;
  const int W = given ? std::max(1, std::min(c.m.X(plot.bar_width), P / k)) : 1;
  int tick = 1;
  if (k > 1) {
    tick = (P - W) / (k - 1) - 1;
    if (W > 1) tick = std::min(tick, W);
    tick = std::max(tick, 1);
  }
  const bool widen = given && P - W < W && (W > 1 || k == 1);
  const HBRUSH brush = CreateSolidBrush(ColorOf(plot.color));
  VisitPlotElements(chart, plot, [&](std::size_t i, int e) {
    const int x = ElementX(chart, c.g, e) - W / 2;
    const int next = ElementX(chart, c.g, e + 1) - W / 2;
    const int extra = widen && next - x > P ? 1 : 0;
    const int y_high = PaneY(pane, s[0][i]);
    const int y_low = PaneY(pane, s[1].empty() ? 0.0 : s[1][i]);
    const RECT bar{x, std::min(y_high, y_low), x + W + extra, std::max(y_high, y_low) + 1};
    FillRect(c.dc, &bar, brush);
    if (!s[2].empty()) {
      const int y = PaneY(pane, s[2][i]);
      DrawLine(c.dc, bar.right, y, bar.right + tick, y);
    }
    if (!s[3].empty()) {
      const int y = PaneY(pane, s[3][i]);
      DrawLine(c.dc, x - 1, y, x - 1 - tick, y);
    }
  });
  DeleteObject(brush);
}

}  // namespace

void DrawMarker(HDC dc, int mark, int x, int y) {
  if (mark < 1 || mark > 16) return;
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  const COLORREF color = GetTextColor(dc);
  // The outlined shapes (circle, square, diamond) are outlines: no fill.
  const HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  MoveTo(dc, x, y);
  for (const MarkCommand& cmd : Markers()[static_cast<std::size_t>(mark - 1)]) {
    const int dx = DeviceUnits(cmd.dx, dpi), dy = DeviceUnits(cmd.dy, dpi);
    switch (cmd.op) {
      case MarkOp::kMove: MoveTo(dc, x + dx, y + dy); break;
      case MarkOp::kLine: LineTo(dc, x + dx, y + dy); break;
      case MarkOp::kFill: {
        const HBRUSH brush = CreateSolidBrush(color);
        const RECT r{x - dx, y - dy, x + dx + 1, y + dy + 1};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        break;
      }
      case MarkOp::kEllipse: Ellipse(dc, x - dx, y - dy, x + dx + 1, y + dy + 1); break;
      case MarkOp::kBox: Rectangle(dc, x - dx, y - dy, x + dx + 1, y + dy + 1); break;
      case MarkOp::kPixel: SetPixel(dc, x, y, color); break;
      case MarkOp::kThrough:
        LineTo(dc, x + dx, y + dy);
        MoveTo(dc, x - dx, y - dy);
        LineTo(dc, x, y);
        break;
      case MarkOp::kBoxCross:
        Rectangle(dc, x - dx, y - dy, x + dx + 1, y + dy + 1);
        DrawLine(dc, x - dx, y, x + dx, y);
        DrawLine(dc, x, y - dy, x, y + dy);
        MoveTo(dc, x, y);
        break;
      case MarkOp::kCircleSlash:
        Ellipse(dc, x - dx, y - dy, x + dx + 1, y + dy + 1);
        DrawLine(dc, x + dx, y - dy, x - dx, y + dy);
        MoveTo(dc, x, y);
        break;
    }
  }
  SelectObject(dc, old_brush);
}

void DrawPlots(const ChartCanvas& c) {
  for (const Pane& pane : c.chart.panes) {
    if (!pane.active) continue;
    for (const Plot& plot : pane.plots) {
      SelectedPen pen(c.dc, plot.line_style, c.m.X(plot.line_width), plot.color);
      SetTextColor(c.dc, ColorOf(plot.color));
      SetBkColor(c.dc, ColorOf(c.chart.background));
      if (plot.kind == PlotKind::kBar) {
        DrawBars(c, pane, plot);
        continue;
      }
      const std::vector<PlotPoint> points = PlotPoints(c, pane, plot);
      if (plot.kind == PlotKind::kLine || plot.kind == PlotKind::kXYLine) {
        DrawLinePlot(c.dc, points);
        continue;
      }
      // Marks use a 1-pixel pen of the plot's colour.
      SelectedPen mark_pen(c.dc, PS_SOLID, 1, plot.color);
      for (const PlotPoint& p : points)
        if (p.on) DrawMarker(c.dc, plot.mark, p.x, p.y);
    }
  }
}

}  // namespace mvn
