// The grid, the y-axes and the x tick and label strips, and the drawing
// helpers the Chart's drawing files share.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "views/chart/chart_draw_internal.h"

namespace mvn {
namespace {

// Tick lengths are in screen pixels and pass through m.Y, so a printed tick keeps its on-screen
// size. kLabelGap and kLabelBox are used unscaled.
constexpr int kTick = 5;
constexpr int kLabelGap = 4;
constexpr int kLabelBox = 40;  // half the height of a y label's rectangle

// With kTick's 5 pixels, the middle tick is 3 long and the small ones are 2. Label ticks take the
// full length.
int MiddleTick(int t) { return (t + 1) / 2; }
int SmallTick(int t) { return (t + 1) / 3; }

// The length of minor tick i (1-based) of `minor` between two labels: the
// middle one of an odd count above one is longer.
int MinorLength(int i, int minor, int t) {
  // Example: minor 3 gives small, middle, small at i = 1, 2, 3. A minor of 1, or any even count,
  // gives only small ticks.
  return (minor > 1 && minor % 2 == 1 && i == (minor + 1) / 2) ? MiddleTick(t) : SmallTick(t);
}

// Marks use the same mapping as ElementX. first_x lands at origin, and origin already subtracts
// the scroll as one rounded pixel amount, so every mark shifts together while scrolling. Only the
// ladder of the given label row is used.
MarkWalkSetup WalkSetup(const ChartCanvas& c, int row, bool want_minor) {
  const ChartRecord& chart = c.chart;
  MarkWalkSetup s;
  s.ladder = chart.rows[static_cast<std::size_t>(row)].ladder;
  s.want_minor = want_minor;
  s.first_x = chart.first_x;
  s.first_visible = chart.first_x + chart.scroll;
  s.last_visible = s.first_visible + chart.view_count - 1;
  s.scale = chart.x.scale;
  s.origin = c.g.body.left - RoundHalfAway(chart.scroll * chart.x.scale);
  return s;
}

// The x of every major value of a numeric x-axis.
std::vector<int> NumericMajors(const ChartCanvas& c) {
  std::vector<int> xs;
  for (double v : LabelValues(c.chart.x)) xs.push_back(NumericX(c.chart, c.g, v));
  return xs;
}

}  // namespace

COLORREF ColorOf(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

// Members are initialised in declaration order (dc_, pen_, old_), so the pen exists before
// SelectObject selects it. Reordering the fields in the header would select it before it is
// created. A width below 1 is raised to 1.
SelectedPen::SelectedPen(HDC dc, int style, int width, Rgb color)
    : dc_(dc), pen_(CreatePen(style, std::max(width, 1), ColorOf(color))), old_(SelectObject(dc, pen_)) {}

// The previous pen goes back first, because a GDI object still selected into a DC must not be
// deleted.
SelectedPen::~SelectedPen() {
  SelectObject(dc_, old_);
  DeleteObject(pen_);
}

// GDI's LineTo leaves out the end point, so a line drawn to (x1, y1) stops one pixel short of it.
void DrawLine(HDC dc, int x0, int y0, int x1, int y1) {
  MoveTo(dc, x0, y0);
  LineTo(dc, x1, y1);
}

// FillRect leaves out the right and bottom edges of r. The brush lives for this call only.
void FillBox(HDC dc, const RECT& r, Rgb color) {
  const HBRUSH brush = CreateSolidBrush(ColorOf(color));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void FrameBox(HDC dc, const RECT& r, Rgb color) {
  const HBRUSH brush = CreateSolidBrush(ColorOf(color));
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

// Transparent mode leaves the background under the text unpainted. The alignment is put back to
// left-top, but the text and background colours stay set on the DC.
void DrawTextAt(HDC dc, HFONT font, std::string_view text, int x, int y, UINT align, Rgb color, Rgb background) {
  const HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, ColorOf(color));
  SetBkColor(dc, ColorOf(background));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, align);
  TextOut(dc, x, y, text.data(), static_cast<int>(text.size()));
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SelectObject(dc, old);
}

// The width is in the DC's logical units with the given font selected. DrawXLabels uses this
// measure for its overlap check.
int TextWidthIn(HDC dc, HFONT font, std::string_view text) {
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  return size.cx;
}

// The grid: lines of the colour halfway between the foreground and the
// background, which is how the classic grid of alternating foreground and
// background pixels reads; drawn as lines, so a printed Chart stays vector.
void DrawGrid(const ChartCanvas& c) {
  const ChartRecord& chart = c.chart;
  const RECT& B = c.g.body;
  // Each channel is the rounded-up mean of the two colours: foreground 0 and background 255 give
  // 128.
  const auto mix = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a + b + 1) / 2); };
  const Rgb grid{mix(chart.foreground.red, chart.background.red), mix(chart.foreground.green, chart.background.green),
                 mix(chart.foreground.blue, chart.background.blue)};
  // On screen the pen is one pixel wide. When printing it is the smaller of the two scalings of
  // one pixel.
  SelectedPen pen(c.dc, PS_SOLID, std::min(c.m.X(1), c.m.Y(1)), grid);
  std::vector<int> xs;
  // Vertical lines go only at labelled positions: index and date-time axes walk label row 0
  // without minor ticks.
  if (chart.x_kind == XAxisKind::kNumeric) {
    xs = NumericMajors(c);
  } else if (chart.x_kind != XAxisKind::kNone) {
    for (const Mark& mark : AllMarks(WalkSetup(c, 0, false))) xs.push_back(mark.x);
  }
  for (const Pane& pane : chart.panes) {
    if (!pane.x_grid) continue;
    // An x must lie strictly inside the body, so no grid line covers the body's left or right
    // edge. Each line runs inside its pane, one pixel in from the pane's top and bottom.
    for (int x : xs)
      if (x > B.left && x < B.right - 1) DrawLine(c.dc, x, pane.top_px + 1, x, pane.bottom_px - 1);
  }
  for (const Pane& pane : chart.panes) {
    if (!pane.active || !pane.y_grid) continue;
    // Horizontal lines sit at the pane's label values and likewise skip the body's top and bottom
    // edge rows.
    for (double v : LabelValues(pane.y)) {
      const int y = PaneY(pane, v);
      if (y > B.top && y < B.bottom - 1) DrawLine(c.dc, B.left + 1, y, B.right - 1, y);
    }
  }
}

void DrawYAxes(const ChartCanvas& c) {
  const ChartRecord& chart = c.chart;
  const int t = c.m.Y(kTick);
  SelectedPen pen(c.dc, PS_SOLID, 1, chart.foreground);
  for (const Pane& pane : chart.panes) {
    if (!pane.active || pane.side == YAxisSide::kNone) continue;
    const bool right = pane.side == YAxisSide::kRight;
    // Right-side ticks grow rightward from the right axis strip's left edge. Left-side ticks grow
    // leftward from the left strip's last column.
    const int x0 = right ? c.g.right_axis.left : c.g.left_axis.right - 1;
    const int dir = right ? 1 : -1;
    const int label_width = right ? c.g.right_label_width : c.g.left_label_width;
    const std::vector<double> values = LabelValues(pane.y);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int y = PaneY(pane, values[i]);
      DrawLine(c.dc, x0, y, x0 + dir * t, y);
      // The label is right-aligned against box.right on both sides. Left labels therefore end
      // kLabelGap before the tick, and right labels end label_width past the gap, so each column
      // lines up on its right edges.
      RECT box = right ? RECT{x0 + t + kLabelGap, y - kLabelBox, x0 + t + kLabelGap + label_width, y + kLabelBox}
                       : RECT{x0 - t - kLabelGap - label_width, y - kLabelBox, x0 - t - kLabelGap, y + kLabelBox};
      const std::string text = AxisLabelText(pane.y, values[i]);
      // Subtracting half the label height centres the text on the tick's y.
      DrawTextAt(c.dc, c.fonts.label, text, box.right, y - c.m.label_height / 2, TA_RIGHT | TA_TOP,
                 chart.foreground, chart.background);
      // Minor ticks fill the gaps between labels, so none follow the last label.
      if (i + 1 == values.size()) break;
      const int minor = pane.y.minor_ticks;
      for (int k = 1; k <= minor; ++k) {
        // Example: step 10 with 3 minor ticks puts them at +2.5, +5 and +7.5, with the middle one
        // longer.
        const int my = PaneY(pane, values[i] + pane.y.choice.step * k / (minor + 1));
        DrawLine(c.dc, x0, my, x0 + dir * MinorLength(k, minor, t), my);
      }
    }
  }
}

void DrawXTicks(const ChartCanvas& c) {
  const ChartRecord& chart = c.chart;
  const int t = c.m.Y(kTick);
  // The x ticks hang down from the top of the tick strip below the body.
  const int top = c.g.ticks.top;
  SelectedPen pen(c.dc, PS_SOLID, 1, chart.foreground);
  if (chart.x_kind == XAxisKind::kNumeric) {
    const std::vector<double> values = LabelValues(chart.x);
    const int minor = chart.x.minor_ticks;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int x = NumericX(chart, c.g, values[i]);
      DrawLine(c.dc, x, top, x, top + t);
      if (i + 1 == values.size()) break;
      for (int k = 1; k <= minor; ++k) {
        const int mx = NumericX(chart, c.g, values[i] + chart.x.choice.step * k / (minor + 1));
        DrawLine(c.dc, mx, top, mx, top + MinorLength(k, minor, t));
      }
    }
    return;
  }
  if (chart.x_kind == XAxisKind::kNone) return;
  // Here minor ticks are wanted, and the mark's kind picks full, middle or small length.
  MarkWalk walk(WalkSetup(c, 0, true));
  Mark mark;
  while (walk.Next(mark)) {
    const int length = mark.kind == MarkKind::kLabel ? t : mark.kind == MarkKind::kMiddle ? MiddleTick(t) : SmallTick(t);
    DrawLine(c.dc, mark.x, top, mark.x, top + length);
  }
}

void DrawXLabels(const ChartCanvas& c) {
  const ChartRecord& chart = c.chart;
  // When printing, labels drop by the scaled 3 pixels that PlaceParts adds to the label strip's
  // height.
  const int drop = c.m.printing ? c.m.Y(3) : 0;
  struct Label {
    int x;
    std::string text;
    int width;
  };
  auto draw_row = [&](const std::vector<Label>& labels, int top, bool skip_overlaps) {
    std::vector<LabelExtent> extents;
    for (const Label& l : labels) extents.push_back({l.x, l.width});
    // Without the overlap check every label is drawn. Numeric labels pass width 0 and rely on the
    // axis choice to space them.
    const std::vector<bool> drawn = skip_overlaps ? LabelsToDraw(extents) : std::vector<bool>(labels.size(), true);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (drawn[i])
        DrawTextAt(c.dc, c.fonts.label, labels[i].text, labels[i].x, top, TA_CENTER | TA_TOP, chart.foreground,
                   chart.background);
    }
  };
  const int top = c.g.labels.top + drop;
  if (chart.x_kind == XAxisKind::kNumeric) {
    std::vector<Label> labels;
    for (double v : LabelValues(chart.x)) {
      std::string text = AxisLabelText(chart.x, v);
      labels.push_back({NumericX(chart, c.g, v), text, 0});
    }
    draw_row(labels, top, false);
    return;
  }
  if (chart.x_kind == XAxisKind::kNone) return;
  // Only a date-time axis has several label rows. Each row has its own ladder and format, and the
  // rows are stacked one label height apart.
  const int rows = chart.x_kind == XAxisKind::kDateTime ? chart.label_rows : 1;
  for (int row = 0; row < rows; ++row) {
    std::vector<Label> labels;
    MarkWalk walk(WalkSetup(c, row, false));
    Mark mark;
    while (walk.Next(mark)) {
      std::string text = chart.x_kind == XAxisKind::kIndex ? ElementLabelText(mark.element)
                                                            : DateLabelText(chart, row, mark.element);
      const int width = TextWidthIn(c.dc, c.fonts.label, text);
      labels.push_back({mark.x, std::move(text), width});
    }
    draw_row(labels, top + row * c.m.label_height, true);
  }
}

}  // namespace mvn
