/*
 * Draws a Board's grid cell by cell on any device context, on screen or paper: text with font,
 * colour and alignment taken from BoardCellAt, inverted cells for the selected family on screen,
 * and each cell's right and bottom edge. Edges inside a band are grey and those that end a band or
 * border a header are black, but only when both line sets are drawn; with only one set, every edge
 * is black. A cell draws only its right and bottom edges, so the outer top and left lines are left
 * to the caller.
 */
#include "views/board/board_paint.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"

namespace mvn {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The previous pen is restored, so the pens can be deleted later while unselected.
void Edge(HDC dc, HPEN pen, int x1, int y1, int x2, int y2) {
  const HGDIOBJ old = SelectObject(dc, pen);
  MoveTo(dc, x1, y1);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
}

void DrawCellText(HDC dc, const BoardCell& cell, const BoardGridStyle& s, RECT r) {
  if (cell.text.empty()) return;
  SelectObject(dc, cell.bold ? s.bold_font : s.plain_font);
  SetTextColor(dc, cell.red ? kRed : kBlack);
  RECT box = s.on_paper ? RECT{r.left + s.margin_x, r.top + s.margin_y, r.right - s.margin_x, r.bottom - s.margin_y}
                        : RECT{r.left + 2, r.top, r.right - (cell.centred ? 1 : 3), r.bottom - 1};
  SIZE size{};
  GetTextExtentPoint(dc, cell.text.data(), static_cast<int>(cell.text.size()), &size);
  UINT align = cell.centred ? DT_CENTER : DT_RIGHT;
  // Text wider than its box is left-aligned so that it starts at the box's left edge.
  if (size.cx > box.right - box.left) align = DT_LEFT;
  const UINT vertical = s.on_paper ? DT_VCENTER : DT_BOTTOM;
  DrawText(dc, cell.text.data(), static_cast<int>(cell.text.size()), &box, DT_SINGLELINE | DT_NOPREFIX | align | vertical);
}

}  // namespace

bool BlackRightEdge(const BoardRecord& board, int row, int column) {
  int family = 0;
  int position = 0;
  CellPlace(board, row, column, family, position);
  if (family < 0) return true;
  // With families as rows, only the last position's right edge is black; with families as columns,
  // every right edge ends a band.
  return board.FamiliesAsRows() ? position == board.Positions() - 1 : true;
}

bool BlackBottomEdge(const BoardRecord& board, int row, int column) {
  int family = 0;
  int position = 0;
  CellPlace(board, row, column, family, position);
  if (family < 0) return true;
  // With families as columns, only the last position's bottom edge is black; with families as
  // rows, every bottom edge ends a band.
  return board.FamiliesAsRows() ? true : position == board.Positions() - 1;
}

void DrawBoardGrid(BoardRecord& board, HDC dc, const BoardGridStyle& s, RECT cells) {
  const HPEN black = CreatePen(PS_SOLID, 1, kBlack);
  const HPEN grey = CreatePen(PS_SOLID, 1, kGrey);
  SetBkMode(dc, TRANSPARENT);
  // Grey edges are used only when both horizontal and vertical lines are drawn.
  const bool both = s.horizontal_lines && s.vertical_lines;
  for (int row = cells.top; row < cells.bottom; ++row) {
    for (int column = cells.left; column < cells.right; ++column) {
      const int x = s.left + column * s.cell_width;
      const int y = s.top + row * s.cell_height;
      const RECT r{x, y, x + s.cell_width, y + s.cell_height};
      const BoardCell cell = BoardCellAt(board, row, column);
      DrawCellText(dc, cell, s, r);
      // The selected family's cells are inverted on screen only, leaving out the last pixel row
      // and column, where the edges go.
      if (cell.family >= 0 && cell.family == board.selected && !s.on_paper) {
        const RECT inside{r.left, r.top, r.right - 1, r.bottom - 1};
        InvertRect(dc, &inside);
      }
      // A grey edge leaves out its corner pixels, so that black edges
      // crossing it stay whole.
      const int right = r.right - 1;
      const int bottom = r.bottom - 1;
      if (s.vertical_lines) {
        const bool strong = BlackRightEdge(board, row, column) || !both;
        // Example: top 20, height 20, bottom 39. A black edge goes from 19 to 40, and LineTo stops
        // before 40, so pixels 19 to 39 are drawn; a grey edge goes from 20 to 39, drawing 20 to
        // 38 and keeping clear of the black corners.
        const int inset = strong ? 0 : 1;
        Edge(dc, strong ? black : grey, right, r.top - 1 + inset, right, bottom + 1 - inset);
      }
      if (s.horizontal_lines) {
        const bool strong = BlackBottomEdge(board, row, column) || !both;
        const int inset = strong ? 0 : 1;
        Edge(dc, strong ? black : grey, r.left - 1 + inset, bottom, right + 1 - inset, bottom);
      }
    }
  }
  // Edge restored the old pen each time, so neither pen is still selected here.
  DeleteObject(black);
  DeleteObject(grey);
}

}  // namespace mvn
