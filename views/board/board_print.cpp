/*
 * Prints a Board onto a print page as a single block. Cell size comes from the printer fonts and
 * two sample texts; when the grid doesn't fit below earlier output, a new page is started. The
 * area is filled white and the outer top and left lines are drawn, then DrawBoardGrid draws the
 * cells. The same drawing serves the program's document, with flags and area codes, and the user's
 * print of the Board.
 */
#include "views/board/board_print.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "tools/print/print_job.h"
#include "views/board/board_cells.h"
#include "views/board/board_paint.h"
#include "views/board/board_window.h"

namespace mvn {
namespace {

// Bits of page.flags() that turn off horizontal or vertical lines.
enum BoardPrintFlag : int { kNoHLines = 4, kNoVLines = 8 };

// The wider of a number sample and a word sample in this font; every cell shares the widest result
// across both fonts.
int WidestSample(HDC dc, HFONT font) {
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE number{};
  SIZE words{};
  GetTextExtentPoint(dc, "1000.0000", 9, &number);
  GetTextExtentPoint(dc, "Sample Text", 11, &words);
  SelectObject(dc, old);
  return std::max(number.cx, words.cx);
}

bool DrawBoard(HWND tool, PrintPage& page) {
  BoardRecord* board = BoardOf(tool);
  // With no Board record, nothing is printed and the result is success.
  if (!board) return true;
  // Dead families are removed so that the printed bands match the live families.
  RemoveDeadFamilies(*board);
  const HDC dc = page.dc();
  const BoardMeasures& m = BoardCellMeasures();
  BoardGridStyle style;
  style.on_paper = true;
  style.bold_font = page.PrinterFont(m.bold_font);
  style.plain_font = page.PrinterFont(m.plain_font);
  style.horizontal_lines = !(page.flags() & kNoHLines);
  style.vertical_lines = !(page.flags() & kNoVLines);
  const int t = std::max(PrinterLineHeight(dc, style.bold_font), PrinterLineHeight(dc, style.plain_font));
  const int w = std::max(WidestSample(dc, style.bold_font), WidestSample(dc, style.plain_font));
  // Margins are at least one device unit.
  style.margin_x = std::max(page.ScaleX(1), 1);
  style.margin_y = std::max(page.ScaleY(1), 1);
  // Example: a widest sample of 90 and a margin of 4 give a cell width of 98.
  style.cell_width = w + 2 * style.margin_x;
  style.cell_height = t + 2 * style.margin_y;
  const SIZE natural = BoardNaturalSize(*board);
  RECT area = page.Area(false, {natural.cx + 1, natural.cy + 1});
  bool ok = true;
  // A Board goes on one page: below earlier output when it fits there.
  const int height = board->GridRows() * style.cell_height + 1;
  // A new page is started only when this page already has output; a Board taller than an empty
  // page is drawn anyway.
  if (area.top + height > page.bottom() && page.has_output()) {
    ok = page.NewPage();
    area = page.Area(false, {natural.cx + 1, natural.cy + 1});
  }
  if (ok) {
    const int width = board->GridColumns() * style.cell_width + 1;
    const RECT paper{area.left, area.top, area.left + width, area.top + height};
    FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    if (style.horizontal_lines) {
      MoveTo(dc, paper.left, paper.top);
      LineTo(dc, paper.right, paper.top);
    }
    if (style.vertical_lines) {
      MoveTo(dc, paper.left, paper.top);
      LineTo(dc, paper.left, paper.bottom);
    }
    SelectObject(dc, old_pen);
    // The grid starts one unit inside the outer lines drawn above.
    style.left = area.left + 1;
    style.top = area.top + 1;
    DrawBoardGrid(*board, dc, style, {0, 0, board->GridColumns(), board->GridRows()});
    // The position moves past the Board, but never below the page bottom.
    page.set_position(std::min<int>(paper.bottom, page.bottom()));
  }
  // The printer fonts are deleted once drawing is done.
  DeleteObject(style.bold_font);
  DeleteObject(style.plain_font);
  // Fails when starting a new page failed or the page reports a failure.
  return ok && !page.failed();
}

}  // namespace

// Program mode, with the caller's flags and area codes.
bool PrintBoardToProgramDocument(HWND board, int flags, const ToolRectCodes& area) {
  return PrintTool(board, {PrintMode::kProgram, flags, area}, DrawBoard);
}

// User mode, with no flags and no area.
bool PrintBoardDocument(HWND board) { return PrintTool(board, {PrintMode::kUser, 0, {}}, DrawBoard); }

}  // namespace mvn
