/*
 * Computes where everything lies in a Sheet's client area from the client size, the two split
 * positions and the shared Measures. GeometryOf is the starting point: it leaves room for the
 * headers and scroll bars and splits the body into two column spans and two row spans, collapsing
 * an unsplit second half to an empty span at the end. The pane, cell and hit-test functions then
 * add up column widths from each half's first column, stopping once they pass the visible edge, so
 * cost follows what is shown rather than the column count. PlaceScrollBars and the snapping
 * functions use the same measures, so bars sit beside and below their halves.
 */
#include "views/sheet/sheet_layout.h"

#include <algorithm>

#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace mvn {
namespace {

constexpr int kSnapDistance = 10;

// With split 0, half 0 takes everything and half 1 becomes empty at the end. Otherwise the 4-pixel
// splitter is centred on the split: start 40, end 400, split 200 gives [40,198) and [202,400).
SheetSpan SplitSpan(int start, int end, int split, int half) {
  if (split == 0) return half == 0 ? SheetSpan{start, end} : SheetSpan{end, end};
  return half == 0 ? SheetSpan{start, std::max(start, split - kSplitterWidth / 2)}
                   : SheetSpan{std::min(end, split + kSplitterWidth / 2), end};
}

void PlaceBar(HWND bar, bool shown, int x, int y, int width, int height) {
  // A sheet without that bar skips it.
  if (!bar) return;
  // Only shown bars are moved, and negative sizes are clamped to 0.
  if (shown) MoveWindow(bar, x, y, std::max(width, 0), std::max(height, 0), TRUE);
  ShowWindow(bar, shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

SheetGeometry GeometryOf(const SheetRecord& sheet) {
  const SheetMeasures& m = Measures();
  SheetGeometry g;
  g.body_left = m.row_header_width;
  // The body starts below the two header lines.
  g.body_top = 2 * m.header_height;
  // The body's right and bottom edges leave room for the scroll bars but never pass the body's
  // start.
  g.body_right = std::max(g.body_left, sheet.client_width - m.scroll_width);
  g.body_bottom = std::max(g.body_top, sheet.client_height - m.scroll_height);
  for (int half = 0; half < 2; ++half) {
    g.x[half] = SplitSpan(g.body_left, g.body_right, sheet.split_x, half);
    g.y[half] = SplitSpan(g.body_top, g.body_bottom, sheet.split_y, half);
  }
  return g;
}

bool PaneShown(const SheetGeometry& g, int pane) { return g.x[PaneHalfX(pane)].shown() && g.y[PaneHalfY(pane)].shown(); }

RECT PaneRect(const SheetGeometry& g, int pane) {
  const SheetSpan& x = g.x[PaneHalfX(pane)];
  const SheetSpan& y = g.y[PaneHalfY(pane)];
  return {x.start, y.start, x.end, y.end};
}

int ColumnLeft(const SheetRecord& sheet, const SheetGeometry& g, int half, int column) {
  // Only the columns up to the half's end are measured.
  const int first = sheet.first_column[half];
  // Columns before the first shown one return one pixel left of the half, so they fall outside it.
  if (column < first) return g.x[half].start - 1;
  int x = g.x[half].start;
  for (int c = first; c < column; ++c) {
    x += sheet.columns[static_cast<std::size_t>(c)].width;
    // Measuring stops once past the end. For example, in a half [40,200) with first column 0 and
    // widths of 100, column 1 starts at 140, while column 2 would start at 240, so the function
    // returns 201.
    if (x > g.x[half].end) return g.x[half].end + 1;
  }
  return x;
}

int RowTop(const SheetGeometry& g, const SheetRecord& sheet, int half, int row) {
  // Rows above the half's first row give a top above the half.
  return g.y[half].start + (row - sheet.first_row[half]) * Measures().row_height;
}

RECT CellRect(const SheetRecord& sheet, const SheetGeometry& g, int pane, int column, int row) {
  const int hx = PaneHalfX(pane);
  const int hy = PaneHalfY(pane);
  const int left = ColumnLeft(sheet, g, hx, column);
  const int top = RowTop(g, sheet, hy, row);
  // When ColumnLeft returns a value outside the half, the rectangle lies outside the pane as well.
  return {left, top, left + sheet.columns[static_cast<std::size_t>(column)].width, top + Measures().row_height};
}

int ColumnsThatFit(const SheetRecord& sheet, const SheetGeometry& g, int half, int first) {
  int room = g.x[half].end - g.x[half].start;
  int count = 0;
  for (std::size_t c = static_cast<std::size_t>(std::max(first, 0)); c < sheet.columns.size(); ++c) {
    room -= sheet.columns[c].width;
    // Only whole columns count: 250 pixels of room with widths of 100 gives 2.
    if (room < 0) break;
    ++count;
  }
  // At least 1, even when the first column is wider than the half or no columns remain.
  return std::max(count, 1);
}

int RowsThatFit(const SheetGeometry& g, int half) {
  // Integer division drops a partly visible row.
  return std::max((g.y[half].end - g.y[half].start) / Measures().row_height, 1);
}

std::optional<SheetCell> CellAt(const SheetRecord& sheet, const SheetGeometry& g, POINT p) {
  // Panes are separated by the splitter gap, so at most one contains the point.
  for (int pane = 1; pane <= 4; ++pane) {
    if (!PaneShown(g, pane)) continue;
    const RECT r = PaneRect(g, pane);
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
    const int hx = PaneHalfX(pane);
    int x = r.left;
    for (std::size_t c = static_cast<std::size_t>(sheet.first_column[hx]); c < sheet.columns.size() && x < r.right; ++c) {
      const int right = x + sheet.columns[c].width;
      if (p.x < right) {
        // The row is the pane's first row plus the whole row heights between the pane's top and
        // the point.
        const int row = sheet.first_row[PaneHalfY(pane)] + (p.y - r.top) / Measures().row_height;
        return SheetCell{pane, static_cast<int>(c), row};
      }
      x = right;
    }
    // A point right of the last column hits nothing.
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<POINT> CellMiddle(const SheetRecord& sheet, int column, int row) {
  if (column < 0 || column >= static_cast<int>(sheet.columns.size()) || row < 0) return std::nullopt;
  const SheetGeometry g = GeometryOf(sheet);
  for (int pane = 1; pane <= 4; ++pane) {
    if (!PaneShown(g, pane)) continue;
    const RECT shown = PaneRect(g, pane);
    const RECT cell = CellRect(sheet, g, pane, column, row);
    // A cell counts only when it lies entirely inside the pane; a column out of view gets an edge
    // outside the pane and fails this test.
    if (cell.left >= shown.left && cell.right <= shown.right && cell.top >= shown.top && cell.bottom <= shown.bottom)
      return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  }
  return std::nullopt;
}

std::optional<SheetCell> HeaderColumnAt(const SheetRecord& sheet, const SheetGeometry& g, POINT p) {
  // Both header lines lie between y 0 and the body's top.
  if (p.y < 0 || p.y >= g.body_top) return std::nullopt;
  for (int half = 0; half < 2; ++half) {
    if (!g.x[half].shown() || p.x < g.x[half].start || p.x >= g.x[half].end) continue;
    int x = g.x[half].start;
    for (std::size_t c = static_cast<std::size_t>(sheet.first_column[half]); c < sheet.columns.size(); ++c) {
      x += sheet.columns[c].width;
      // The pane is the half plus 1, and the row is 0.
      if (p.x < x) return SheetCell{half + 1, static_cast<int>(c), 0};
    }
  }
  return std::nullopt;
}

RECT RowSplitBox(const SheetRecord& sheet) {
  const SheetMeasures& m = Measures();
  // Above the vertical scroll bar, as tall as both header lines.
  return {sheet.client_width - m.scroll_width, 0, sheet.client_width, 2 * m.header_height};
}

RECT ColumnSplitBox(const SheetRecord& sheet) {
  const SheetMeasures& m = Measures();
  // Left of the horizontal scroll bar, as wide as the row header.
  return {0, sheet.client_height - m.scroll_height, m.row_header_width, sheet.client_height};
}

void PlaceScrollBars(SheetRecord& sheet) {
  const SheetGeometry g = GeometryOf(sheet);
  const SheetMeasures& m = Measures();
  // Column positions run from 0 to the last column's index.
  const int columns = std::max(static_cast<int>(sheet.columns.size()) - 1, 0);
  for (int half = 0; half < 2; ++half) {
    PlaceBar(sheet.hscroll[half], g.x[half].shown(), g.x[half].start, g.body_bottom, g.x[half].end - g.x[half].start, m.scroll_height);
    PlaceBar(sheet.vscroll[half], g.y[half].shown(), g.body_right, g.y[half].start, m.scroll_width, g.y[half].end - g.y[half].start);
    // The row range is at least 1 and reaches the first shown row, so a position scrolled past the
    // last row stays within range.
    const int rows = std::max({sheet.row_count - 1, sheet.first_row[half], 1});
    SendMessage(sheet.hscroll[half], SBM_SETRANGE, 0, columns);
    SendMessage(sheet.hscroll[half], SBM_SETPOS, static_cast<WPARAM>(sheet.first_column[half]), 0);
    SendMessage(sheet.vscroll[half], SBM_SETRANGE, 0, rows);
    SendMessage(sheet.vscroll[half], SBM_SETPOS, static_cast<WPARAM>(sheet.first_row[half]), 0);
  }
}

int SnapSplit(int position, int low, int high) {
  // A drop more than 10 pixels outside the limits, or limits that cross because the window is too
  // small, removes the split.
  if (position < low - kSnapDistance || position > high + kSnapDistance || low > high) return 0;
  // With limits 60 and 300, a drop at 55 snaps to 60, one at 45 gives 0, and one at 310 snaps to
  // 300.
  return std::clamp(position, low, high);
}

int SnapColumnSplit(const SheetRecord& sheet, int x) {
  const SheetMeasures& m = Measures();
  // At least one character plus margin stays on each side of the split.
  return SnapSplit(x, m.char_width + kCellMargin + m.row_header_width,
                   sheet.client_width - kCellMargin - m.char_width - m.scroll_width);
}

int SnapRowSplit(const SheetRecord& sheet, int y) {
  const SheetMeasures& m = Measures();
  // At least one row stays above and one below the split.
  return SnapSplit(y, 2 * m.header_height + m.row_height, sheet.client_height - m.row_height - m.scroll_height - 1);
}

}  // namespace mvn
