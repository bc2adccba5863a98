// Where a Sheet's parts lie in its client area: the two header lines on
// top, the row header at the left, the body panes (one, two or four, split
// by 4-pixel splitters) and a scroll bar per half; and which cell lies
// where. Only what is visible is ever measured, whatever the data holds.
#pragma once

#include <optional>

#include "views/sheet/sheet_record.h"

namespace mvn {

struct SheetSpan {
  int start = 0;
  int end = 0;  // exclusive; start == end: the half is not shown
  bool shown() const { return end > start; }
};

struct SheetGeometry {
  int body_left = 0;
  int body_top = 0;
  int body_right = 0;
  int body_bottom = 0;
  SheetSpan x[2];  // the left and right halves' columns
  SheetSpan y[2];  // the top and bottom halves' rows
};

inline constexpr int kSplitterWidth = 4;

SheetGeometry GeometryOf(const SheetRecord& sheet);
bool PaneShown(const SheetGeometry& geometry, int pane);
RECT PaneRect(const SheetGeometry& geometry, int pane);

// The left edge of a column in a half (right of the half's end when the
// column lies beyond it; left of its start when before the first shown).
int ColumnLeft(const SheetRecord& sheet, const SheetGeometry& geometry, int half, int column);
int RowTop(const SheetGeometry& geometry, const SheetRecord& sheet, int half, int row);
RECT CellRect(const SheetRecord& sheet, const SheetGeometry& geometry, int pane, int column, int row);
// Whole columns (rows) that fit in a half from its first one, at least 1.
int ColumnsThatFit(const SheetRecord& sheet, const SheetGeometry& geometry, int half, int first);
int RowsThatFit(const SheetGeometry& geometry, int half);

struct SheetCell {
  int pane = 1;
  int column = 0;
  int row = 0;
};
// The cell of a body pane under a point; nothing beyond the last column.
std::optional<SheetCell> CellAt(const SheetRecord& sheet, const SheetGeometry& geometry, POINT point);
// The middle of a cell (column and row counted from 0) in the first pane
// that shows it whole, where a user would click it; nothing when no pane
// does.
std::optional<POINT> CellMiddle(const SheetRecord& sheet, int column, int row);
// The column whose header (either line) lies under the point, and the half.
std::optional<SheetCell> HeaderColumnAt(const SheetRecord& sheet, const SheetGeometry& geometry, POINT point);

// The boxes that start a split: above the vertical scroll bar (rows) and
// left of the horizontal one (columns).
RECT RowSplitBox(const SheetRecord& sheet);
RECT ColumnSplitBox(const SheetRecord& sheet);

// Places the scroll bars and sets their ranges and positions.
void PlaceScrollBars(SheetRecord& sheet);

// A split position corrected by the snapping rules: within the limits, a
// position up to 10 pixels beyond a limit snaps to it, farther beyond
// removes the split (0).
int SnapSplit(int position, int low, int high);
int SnapColumnSplit(const SheetRecord& sheet, int x);
int SnapRowSplit(const SheetRecord& sheet, int y);

}  // namespace mvn
