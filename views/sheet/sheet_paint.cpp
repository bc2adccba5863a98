/*
 * Paints a whole Sheet into a device context from its geometry. The order is: a grey background,
 * the top-left corner button, the two header lines and the row numbers for each shown half, every
 * shown pane's cells and grid, the selection frame, the corner between the scroll bars and the
 * split boxes. Each part saves the DC, clips to its own area and restores it, so drawing for one
 * half cannot spill into another. PaintSheet selects the header font before the headers and the
 * cell font before the panes. Cell text comes from the typed buffer for the cell being typed in,
 * and from CellText for every other cell.
 */
#include "views/sheet/sheet_paint.h"

#include <algorithm>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "views/sheet/sheet_columns.h"
#include "views/sheet/sheet_layout.h"

namespace mvn {
namespace {

constexpr COLORREF kFaceGrey = RGB(192, 192, 192);
constexpr COLORREF kGridGrey = RGB(192, 192, 192);
constexpr COLORREF kSplitBoxGrey = RGB(224, 224, 224);
constexpr COLORREF kSplitterGrey = RGB(128, 128, 128);
constexpr UINT kOneLine = DT_SINGLELINE | DT_NOPREFIX;

// A brush is made and deleted on each call, so no GDI object outlives the fill.
void Fill(HDC dc, RECT r, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Frame(HDC dc, RECT r, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

// A raised button: black frame, grey face, white highlight at top and left.
void HeaderButton(HDC dc, RECT r, const std::string& text) {
  // Empty or inverted rectangles draw nothing.
  if (r.right <= r.left || r.bottom <= r.top) return;
  Fill(dc, r, kFaceGrey);
  Frame(dc, r, RGB(0, 0, 0));
  // One-pixel white lines just inside the top and left frame give the raised look.
  Fill(dc, {r.left + 1, r.top + 1, r.right - 1, r.top + 2}, RGB(255, 255, 255));
  Fill(dc, {r.left + 1, r.top + 1, r.left + 2, r.bottom - 1}, RGB(255, 255, 255));
  if (text.empty()) return;
  // The text stays 2 pixels clear of the sides and 1 of the top and bottom.
  RECT inside{r.left + 2, r.top + 1, r.right - 2, r.bottom - 1};
  DrawText(dc, text.data(), static_cast<int>(text.size()), &inside, kOneLine | DT_CENTER | DT_VCENTER);
}

int TextWidth(HDC dc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void PaintColumnHeaders(SheetRecord& sheet, const SheetGeometry& g, HDC dc, int half) {
  const SheetSpan span = g.x[half];
  const int line = Measures().header_height;
  const int saved = SaveDC(dc);
  // Clipped to the half's columns over both header lines.
  IntersectClipRect(dc, span.start, 0, span.end, 2 * line);
  int x = span.start;
  std::size_t c = static_cast<std::size_t>(sheet.first_column[half]);
  while (c < sheet.columns.size() && x < span.end) {
    // The family name spans the run of its consecutive columns.
    const std::string family = ColumnFamilyName(sheet.columns[c]);
    int run_end = x;
    std::size_t next = c;
    // Paints at least one name button, then extends the run while the next column has the same
    // non-empty family and the run is still inside the half. For columns a.x, a.y, b, one top
    // button spans the first two.
    do {
      HeaderButton(dc, {run_end, line, run_end + sheet.columns[next].width, 2 * line}, ColumnName(sheet.columns[next]));
      run_end += sheet.columns[next].width;
      ++next;
    } while (!family.empty() && next < sheet.columns.size() && run_end < span.end &&
             ColumnFamilyName(sheet.columns[next]) == family);
    // One pixel taller than the line, so its bottom frame overlaps the top of the name buttons.
    HeaderButton(dc, {x, 0, run_end, line + 1}, family);
    x = run_end;
    c = next;
  }
  // Space right of the last column is filled with the face grey.
  if (x < span.end) Fill(dc, {x, 0, span.end, 2 * line}, kFaceGrey);
  RestoreDC(dc, saved);
}

void PaintRowHeaders(SheetRecord& sheet, const SheetGeometry& g, HDC dc, int half) {
  const SheetSpan span = g.y[half];
  const int height = Measures().row_height;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, 0, span.start, g.body_left, span.end);
  // Row labels count from 1 and continue to the end of the half, whatever the row count.
  for (int y = span.start, row = sheet.first_row[half]; y < span.end; y += height, ++row) {
    // One pixel taller than the row, so each button's bottom frame overlaps the next one's top.
    HeaderButton(dc, {0, y, g.body_left, y + height + 1}, std::to_string(row + 1));
  }
  RestoreDC(dc, saved);
}

void PaintCell(SheetRecord& sheet, HDC dc, int column, int row, RECT cell) {
  SheetColumn& entry = sheet.columns[static_cast<std::size_t>(column)];
  const SheetMeasures& m = Measures();
  // The typed buffer replaces the value only in the selected cell while typing.
  const bool typed = sheet.typing && column == sheet.column && row == sheet.row;
  const Value* variable = LiveVariable(entry);
  const bool real = variable && variable->IsRealType();
  std::string text = typed ? sheet.typed : CellText(entry, row);
  // An empty cell draws no text; the white fill and grid lines are drawn by PaintPane.
  if (text.empty()) return;
  // The box ends at the baseline, and DT_BOTTOM sets the text on it; the text is inset 4 pixels on
  // the left.
  RECT box{cell.left + 4, cell.top, cell.right - 1, cell.top + m.baseline};
  UINT align = DT_LEFT;
  if (real && !typed) {
    // Real values are right-aligned with a 5-pixel right margin and cut to fit the box width by
    // FitRealText.
    box = {cell.left + 1, cell.top, cell.right - 5, cell.top + m.baseline};
    text = FitRealText(text, box.right - box.left, m.char_width);
    align = DT_RIGHT;
  } else if (typed && TextWidth(dc, text) > box.right - box.left) {
    align = DT_RIGHT;  // the right-most characters of a long typed text
  }
  DrawText(dc, text.data(), static_cast<int>(text.size()), &box, kOneLine | DT_BOTTOM | align);
}

void PaintPane(SheetRecord& sheet, const SheetGeometry& g, HDC dc, int pane) {
  const RECT r = PaneRect(g, pane);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  // White background before the cells and grid.
  Fill(dc, r, RGB(255, 255, 255));
  const int height = Measures().row_height;
  const HPEN grid = CreatePen(PS_SOLID, 1, kGridGrey);
  const HGDIOBJ old_pen = SelectObject(dc, grid);
  const int hx = PaneHalfX(pane);
  const int first_row = sheet.first_row[PaneHalfY(pane)];
  int x = r.left;
  // Columns are painted until the pane's right edge: first every row of the column, then its grid
  // line on the column's last pixel.
  for (std::size_t c = static_cast<std::size_t>(sheet.first_column[hx]); c < sheet.columns.size() && x < r.right; ++c) {
    const int right = x + sheet.columns[c].width;
    for (int y = r.top, row = first_row; y < r.bottom; y += height, ++row) {
      PaintCell(sheet, dc, static_cast<int>(c), row, {x, y, right, y + height});
    }
    MoveTo(dc, right - 1, r.top);
    LineTo(dc, right - 1, r.bottom);
    x = right;
  }
  // Row lines sit on each row's bottom pixel and run only as far as the last painted column.
  for (int y = r.top + height - 1; y < r.bottom; y += height) {
    MoveTo(dc, r.left, y);
    LineTo(dc, x, y);
  }
  // The old pen goes back in before the grid pen is deleted.
  SelectObject(dc, old_pen);
  DeleteObject(grid);
  RestoreDC(dc, saved);
}

void PaintSplitBox(HDC dc, RECT box) {
  Fill(dc, box, kSplitBoxGrey);
  Frame(dc, box, RGB(0, 0, 0));
}

}  // namespace

void DrawSelectionFrame(SheetRecord& sheet, HDC dc) {
  // Nothing is drawn without a selected column in range or while the selected pane is hidden.
  if (sheet.column < 0 || sheet.column >= static_cast<int>(sheet.columns.size())) return;
  const SheetGeometry g = GeometryOf(sheet);
  if (!PaneShown(g, sheet.pane)) return;
  const RECT pane = PaneRect(g, sheet.pane);
  RECT cell = CellRect(sheet, g, sheet.pane, sheet.column, sheet.row);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, pane.left, pane.top, pane.right, pane.bottom);
  // A disabled sheet draws the frame in white.
  const COLORREF colour = sheet.enabled ? RGB(0, 0, 0) : RGB(255, 255, 255);
  // Shrunk by one pixel so the two-pixel frame lies inside the grid lines.
  cell.right -= 1;
  cell.bottom -= 1;
  Frame(dc, cell, colour);
  Frame(dc, {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}, colour);
  RestoreDC(dc, saved);
}

void PaintSheet(SheetRecord& sheet, HDC dc) {
  CheckColumns(sheet);
  const SheetMeasures& m = Measures();
  const SheetGeometry g = GeometryOf(sheet);
  SetBkMode(dc, TRANSPARENT);
  // The grey behind the splitters, the corners and any space left over.
  Fill(dc, {0, 0, sheet.client_width, sheet.client_height}, kSplitterGrey);
  // The corner above the row numbers spans both header lines; it is one pixel taller, so it meets
  // the body.
  HeaderButton(dc, {0, 0, g.body_left, g.body_top + 1}, "");
  SelectObject(dc, m.header_font);
  for (int half = 0; half < 2; ++half) {
    if (g.x[half].shown()) PaintColumnHeaders(sheet, g, dc, half);
    if (g.y[half].shown()) PaintRowHeaders(sheet, g, dc, half);
  }
  SelectObject(dc, m.cell_font);
  for (int pane = 1; pane <= 4; ++pane) {
    if (PaneShown(g, pane)) PaintPane(sheet, g, dc, pane);
  }
  // Drawn after the panes so the cell fills do not cover it.
  DrawSelectionFrame(sheet, dc);
  // The corner between the two scroll bars.
  Fill(dc, {g.body_right, g.body_bottom, sheet.client_width, sheet.client_height}, kFaceGrey);
  // Split boxes appear only while that direction is unsplit, matching where a press can start a
  // split.
  if (sheet.split_y == 0) PaintSplitBox(dc, RowSplitBox(sheet));
  if (sheet.split_x == 0) PaintSplitBox(dc, ColumnSplitBox(sheet));
}

}  // namespace mvn
