// Drawing a Board's grid on a device context, on the screen or on paper:
// the cells' texts and the grid lines, grey inside a family band and black
// where bands end.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "views/board/board_cells.h"

namespace mvn {

struct BoardGridStyle {
  HFONT bold_font = 0;
  HFONT plain_font = 0;
  int left = 0;
  int top = 0;
  int cell_width = 0;   // W
  int cell_height = 0;  // H
  int margin_x = 0;     // text inset on paper (0 on the screen)
  int margin_y = 0;
  bool horizontal_lines = true;
  bool vertical_lines = true;
  // The screen insets the text by 2 pixels on the left and 1 (3 when not
  // centred) on the right and puts it on the cell's bottom; paper centres
  // it vertically within the margins.
  bool on_paper = false;
};

// Whether a cell's right (bottom) edge is black: it ends a family band or
// belongs to a header cell.
bool BlackRightEdge(const BoardRecord& board, int row, int column);
bool BlackBottomEdge(const BoardRecord& board, int row, int column);

// Draws grid rows first_row..last_row-1 and columns first_column..
// last_column-1.
void DrawBoardGrid(BoardRecord& board, HDC dc, const BoardGridStyle& style, RECT cells);

}  // namespace mvn
