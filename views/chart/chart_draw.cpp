/*
 * Paints a whole Chart onto a device context from its record and the geometry, metrics and fonts
 * worked out beforehand. DrawChart bundles these into a ChartCanvas and paints in a fixed order:
 * background, titles, then grid, plots and texts clipped to the body, then the body frame, axes
 * and x labels, and last the key, so each later item lies over the earlier ones. The helpers here
 * place titles, chart texts and key entries.
 */
#include "views/chart/chart_draw.h"

#include <algorithm>

#include "core/position_resolve.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "views/chart/chart_data.h"
#include "views/chart/chart_draw_internal.h"

namespace mvn {
namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The top title sits in the client area's top band; the bottom title sits half a title height
// below the body, or below the x labels plus Y(5) when those are shown.
void DrawTitles(const ChartCanvas& c) {
  const ChartRecord& chart = c.chart;
  const RECT& B = c.g.body;
  const int h = c.m.title_height, w = c.m.title_w;
  const int center = (B.left + B.right) / 2;
  const auto& t = chart.titles;
  if (!t[kTitleTop].empty())
    DrawTextAt(c.dc, c.fonts.title, t[kTitleTop], center, c.g.client.top + h / 2, TA_CENTER | TA_TOP,
               chart.foreground, chart.background);
  if (!t[kTitleBottom].empty()) {
    int top = B.bottom + h / 2;
    if (chart.label_flags & kLabelX) top = B.bottom + chart.label_rows * c.m.label_height + c.m.Y(5) + h / 2;
    DrawTextAt(c.dc, c.fonts.title, t[kTitleBottom], center, top, TA_CENTER | TA_TOP, chart.foreground,
               chart.background);
  }
  // Side titles run down the side, one character a line.
  auto vertical = [&](const std::string& text, int column_left) {
    // Only as many characters as fit the body are drawn: a body 200 high with titles 16 high takes
    // 12, centred vertically. max(h, 1) keeps a zero height from dividing.
    const int fits = std::max(Height(B) / std::max(h, 1), 0);
    const int count = std::min<int>(static_cast<int>(text.size()), fits);
    int y = (B.top + B.bottom) / 2 - count * h / 2;
    for (int i = 0; i < count; ++i, y += h)
      DrawTextAt(c.dc, c.fonts.title, std::string_view(text).substr(static_cast<std::size_t>(i), 1),
                 column_left + w, y, TA_CENTER | TA_TOP, chart.foreground, chart.background);
  };
  if (!t[kTitleLeft].empty()) vertical(t[kTitleLeft], c.g.client.left + w);
  if (!t[kTitleRight].empty()) {
    // The right title moves past the right axis only when right labels take space.
    const int right_axis = c.g.right_label_width ? Width(c.g.right_axis) : 0;
    vertical(t[kTitleRight], B.right + right_axis + w);
  }
}

// The anchor of a window-relative text within the body: a side code keeps
// 2 pixels from the side, a top or bottom code 1 pixel from the edge.
int RelativeAnchor(int low, int high, std::int16_t code, std::int16_t near_code, std::int16_t far_code, int inset) {
  const Span s = ResolveSpan(high - low, code, 0, Clamp::kNone);
  int at = low + s.position;
  if (code == near_code) at += inset;
  if (code == far_code) at -= inset;
  return at;
}

void DrawTexts(const ChartCanvas& c) {
  const ChartRecord& chart = c.chart;
  const RECT& B = c.g.body;
  for (const Pane& pane : chart.panes) {
    // A pane with no height on screen draws none of its texts.
    if (pane.bottom_px <= pane.top_px) continue;
    for (const ChartText& t : pane.texts) {
      int x = 0, y = 0;
      if (t.window_relative) {
        // Window-relative codes -1, -2, -4 and -8 name the left, right, top and bottom edges, the
        // same bits that DecodeTextPosition reads.
        x = RelativeAnchor(B.left, B.right, static_cast<std::int16_t>(t.x), -1, -2, 2);
        y = RelativeAnchor(B.top, B.bottom, static_cast<std::int16_t>(t.y), -4, -8, 1);
      } else {
        // A data-placed text needs an x-axis and an active pane to map its coordinates.
        if (chart.x_kind == XAxisKind::kNone || !pane.active) continue;
        x = NumericX(chart, c.g, t.x);
        y = PaneY(pane, t.y);
      }
      // A code that does not decode falls back to left and bottom.
      const TextAnchor anchor = DecodeTextPosition(t.position).value_or(TextAnchor{});
      const UINT h = anchor.horizontal == HAlign::kLeft ? TA_LEFT : anchor.horizontal == HAlign::kRight ? TA_RIGHT : TA_CENTER;
      // A vertically centred text is shifted up half a label height and drawn top-aligned.
      if (anchor.vertical == VAlign::kCenter) y -= c.m.label_height / 2;
      const UINT v = anchor.vertical == VAlign::kBottom ? TA_BOTTOM : TA_TOP;
      DrawTextAt(c.dc, c.fonts.label, t.text, x, y, h | v, t.color, chart.background);
    }
  }
}

// Entries fill the key column by column, top to bottom. Seven entries in 3 columns give 3 rows
// with 1 longer column: 3 + 2 + 2 entries. When the count divides evenly every column is full.
void DrawKey(const ChartCanvas& c) {
  const ChartRecord& chart = c.chart;
  const RECT& K = c.g.key;
  if (!chart.key_shown || Width(K) <= 0) return;
  const ChartMetrics& m = c.m;
  FillBox(c.dc, K, chart.background);
  DrawTextAt(c.dc, c.fonts.key_heading, "Key", (K.left + K.right) / 2, K.top + m.Y(2), TA_CENTER | TA_TOP,
             chart.foreground, chart.background);
  const int count = static_cast<int>(chart.key.size());
  const int columns = chart.key_columns;
  const int rows = count > 0 ? (count - 1) / columns + 1 : 0;
  const int longer = count % columns;  // columns holding `rows` entries; the rest one less
  const int column_width = Width(K) / columns;
  const int row_height = c.g.key_row_height;
  int entry = 0;
  for (int col = 0; col < columns && entry < count; ++col) {
    const int in_column = (longer == 0 || col < longer) ? rows : rows - 1;
    const int left = K.left + col * column_width;
    for (int row = 0; row < in_column && entry < count; ++row, ++entry) {
      const KeyEntry& e = chart.key[static_cast<std::size_t>(entry)];
      // Entry rows start Y(20) below the key's top, under the "Key" heading.
      const int top = K.top + m.Y(20) + row * row_height;
      const int middle = top + row_height / 2;
      switch (e.sample) {
        case KeySample::kText:
          break;
        case KeySample::kLine: {
          // The style's low byte is the line width, at least 1, and the bits above it are the pen
          // style.
          const int width = std::max(e.style & 0xFF, 1);
          SelectedPen pen(c.dc, e.style >> 8, m.X(width), e.color);
          DrawLine(c.dc, left + m.X(5) + width / 2, middle, left + m.X(25) - width / 2, middle);
          break;
        }
        case KeySample::kMark: {
          SelectedPen pen(c.dc, 0, 1, e.color);
          SetTextColor(c.dc, ColorOf(e.color));
          DrawMarker(c.dc, e.style, left + m.X(15), middle);
          break;
        }
        case KeySample::kBar: {
          const int half = m.X(5) / 2;
          // The bar sample is a box X(5) wide, centred X(15) from the column's left.
          FillBox(c.dc, {left + m.X(15) - half, top + 2, left + m.X(15) - half + m.X(5), top + row_height - 1}, e.color);
          break;
        }
      }
      DrawTextAt(c.dc, c.fonts.label, e.text, left + m.X(28), top, TA_LEFT | TA_TOP, chart.foreground,
                 chart.background);
    }
  }
  const RECT frame{K.left + 2, K.top + 2, K.right - 2, K.bottom - 2};
  FrameBox(c.dc, frame, chart.foreground);
}

}  // namespace

void DrawChart(HDC dc, const ChartRecord& chart, const ChartGeometry& g, const ChartMetrics& m,
               const ChartFonts& fonts) {
  const ChartCanvas c{dc, chart, g, m, fonts};
  // The fill runs one pixel past the client bottom.
  FillBox(dc, {g.client.left, g.client.top, g.client.right, g.client.bottom + 1}, chart.background);
  SetBkMode(dc, TRANSPARENT);
  if (chart.label_flags & kLabelTitles) DrawTitles(c);
  // The clip to the body is saved and restored around the grid, plots and texts, so the frame,
  // axes and key that follow are drawn outside it.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, g.body.left, g.body.top, g.body.right, g.body.bottom);
  DrawGrid(c);
  // Plots need an x-axis to be placed.
  if (chart.x_kind != XAxisKind::kNone) DrawPlots(c);
  DrawTexts(c);
  RestoreDC(dc, saved);
  FrameBox(dc, g.body, chart.foreground);
  if (chart.label_flags & kLabelY) DrawYAxes(c);
  if (chart.label_flags & kLabelX) {
    DrawXTicks(c);
    DrawXLabels(c);
  }
  DrawKey(c);
}

}  // namespace mvn
