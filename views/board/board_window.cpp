/*
 * Runs the Board window procedure. WM_CREATE tags the window with its tool kind, number and flags
 * and creates its record. Later messages go to that record, and a window with no record falls to
 * the default tool procedure. Painting, hit testing, flashing and the family's middle point all
 * map pixels to cells by dividing by the shared cell width and height. A click selects the family
 * under the pointer, and a double click on the family already selected delivers a click event.
 * WM_DESTROY drops the record.
 */
#include "views/board/board_window.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/position_resolve.h"
#include "core/symbol_table.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "resources/name_hash.h"
#include "tools/framework/tool_commands.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_kinds.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "views/board/board_cells.h"
#include "views/board/board_paint.h"
#include "views/board/board_print.h"

namespace mvn {
namespace {

// Client coordinates are packed as two 16-bit halves. Casting through int16_t keeps them signed,
// so a low word of 0xFFFF becomes -1 rather than 65535.
POINT PointOf(LPARAM lParam) {
  const auto packed = static_cast<std::uintptr_t>(lParam);
  return {static_cast<std::int16_t>(LOWORD(packed)), static_cast<std::int16_t>(HIWORD(packed))};
}

BoardGridStyle ScreenStyle() {
  const BoardMeasures& m = BoardCellMeasures();
  BoardGridStyle style;
  style.bold_font = m.bold_font;
  style.plain_font = m.plain_font;
  style.cell_width = m.cell_width;
  style.cell_height = m.cell_height;
  return style;
}

bool Create(HWND hwnd, const CREATESTRUCT* cs) {
  const ToolCreation creation = ToolCreationOf(cs);
  SetWindowWord(hwnd, kToolKind, kKindBoard);
  SetWindowWord(hwnd, kToolNumber, static_cast<WORD>(creation.number));
  // A Board inside a Form carries kToolNoRestyle in addition to the creation style bits kept by
  // kToolStyleMask.
  const WORD in_form = ToolForm(hwnd) ? kToolNoRestyle : 0;
  SetWindowWord(hwnd, kToolFlags, static_cast<WORD>((creation.style & kToolStyleMask) | in_form));
  AddBoardRecord(hwnd);
  // Called for its side effect: the first Board fixes the shared fonts and cell size here, before
  // its first paint or click.
  BoardCellMeasures();
  return true;
}

void Paint(BoardRecord& board, HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  // WM_ERASEBKGND erases nothing, so the whole client area is filled white here instead.
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // A selected family that has gone leaves the selection.
  if (board.selected >= 0 && !LiveFamily(board, board.selected)) board.selected = -1;
  const BoardGridStyle style = ScreenStyle();
  // Only the cells under the update rectangle are drawn.
  const RECT& update = ps.rcPaint;
  // The range runs from the cell under the update's top-left to one past the cell under its
  // bottom-right, clipped to the grid. With 60-pixel cells, an update from x 100 to 250 gives left
  // 1 and right 5 (250/60 + 1), before clipping to GridColumns.
  const RECT cells{std::max<int>(update.left / style.cell_width, 0), std::max<int>(update.top / style.cell_height, 0),
                   std::min<int>(update.right / style.cell_width + 1, board.GridColumns()),
                   std::min<int>(update.bottom / style.cell_height + 1, board.GridRows())};
  DrawBoardGrid(board, dc, style, cells);
  EndPaint(hwnd, &ps);
}

// The family whose band holds the point, or -1.
int FamilyAt(BoardRecord& board, POINT p) {
  const BoardMeasures& m = BoardCellMeasures();
  // Negative points are refused first, because integer division truncates toward zero and would
  // map x -10 to column 0.
  if (p.x < 0 || p.y < 0) return -1;
  const int row = p.y / m.cell_height;
  const int column = p.x / m.cell_width;
  if (row >= board.GridRows() || column >= board.GridColumns()) return -1;
  int family = 0;
  int position = 0;
  // The cell is turned into a family index and position. The family is kept only if LiveFamily
  // still finds it, so a removed family yields -1.
  CellPlace(board, row, column, family, position);
  return LiveFamily(board, family) ? family : -1;
}

void Click(BoardRecord& board, POINT p) {
  const int family = FamilyAt(board, p);
  // Clicking the selected family again, or clicking empty space when nothing is selected, causes
  // no repaint.
  if (family == board.selected) return;
  board.selected = family;
  InvalidateRect(board.window, nullptr, FALSE);
}

void DoubleClick(BoardRecord& board, POINT p) {
  const int family = FamilyAt(board, p);
  // Only a double click on the family already selected sends an event. The button-down of the same
  // pair has normally just selected it through Click.
  if (family < 0 || family != board.selected) return;
  // The event carries the point converted by PixelsToPositionValue and the symbol name of the
  // family's value.
  DeliverToolEvent(board.window, {.code = kEventClick,
                                  .datum1 = PixelsToPositionValue(p.x),
                                  .datum2 = PixelsToPositionValue(p.y),
                                  .extra = SymbolName(board.families[static_cast<std::size_t>(family)].family)});
}

LRESULT BoardMessage(BoardRecord& board, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: Paint(board, hwnd); return 0;
    // Returning 1 reports the background as erased; Paint fills it itself.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: Click(board, PointOf(lParam)); return 0;
    case WM_LBUTTONDBLCLK: DoubleClick(board, PointOf(lParam)); return 0;
    case WM_ENABLE:
      // A disabled Board has no selection.
      if (!wParam && board.selected >= 0) {
        board.selected = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_MDIACTIVATE:
      RestyleTool(hwnd, static_cast<HWND>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      return 0;
    case WM_GETMINMAXINFO:
      return ToolMinMaxInfo(hwnd, wParam, lParam);
    case WM_COMMAND:
      // Only a menu or accelerator command (lParam 0) with id kCmdPrint prints; control
      // notifications are ignored.
      if (lParam == 0 && LOWORD(wParam) == kCmdPrint) PrintBoardDocument(hwnd);
      return 0;
    case WM_CLOSE:
      return CloseToolWhenAllowed(hwnd, msg, wParam, lParam);
    case WM_DESTROY:
      // The tool is forgotten and its record dropped before the default procedure runs. After
      // this, BoardRecordOf finds nothing and any later message falls to DefToolProc.
      ForgetTool(hwnd);
      DropBoardRecord(hwnd);
      return DefToolProc(hwnd, msg, wParam, lParam);
    default:
      return DefToolProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT BOARDSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_CREATE arrives before any record exists, so it is handled ahead of the lookup. Returning -1
  // makes window creation fail.
  if (msg == WM_CREATE) return Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
  BoardRecord* board = BoardRecordOf(hwnd);
  // Messages that arrive before WM_CREATE, or after WM_DESTROY, find no record.
  if (!board) return DefToolProc(hwnd, msg, wParam, lParam);
  return BoardMessage(*board, hwnd, msg, wParam, lParam);
}

void RegisterBoardClass(HINSTANCE instance) { RegisterToolWindowClass(instance, kBoardClass, &BOARDSRV, CS_DBLCLKS); }

HWND CreateBoardWindow(HWND client, int number, std::string_view title, WORD style) {
  return CreateWorkspaceTool(client, kBoardClass, number, title, style);
}

HWND CreateBoardInForm(HWND form, int number, std::string_view title) {
  return CreateToolInForm(form, kBoardClass, number, title);
}

// The kind word set in Create guards the lookup, so a handle to any other kind of tool window
// yields nullptr.
BoardRecord* BoardOf(HWND board) { return ToolKindOf(board) == kKindBoard ? BoardRecordOf(board) : nullptr; }

std::optional<POINT> FamilyMiddle(BoardRecord& board, std::string_view name) {
  for (int family = 0; family < static_cast<int>(board.families.size()); ++family) {
    const Value* value = LiveFamily(board, family);
    if (!value || !SameName(SymbolName(value), name)) continue;
    int row = 0;
    int column = 0;
    // Position 0 is the family's first cell, and the point is its centre. Column 2, row 1 with 60
    // by 16 cells gives (150, 24).
    CellOfPosition(board, family, 0, row, column);
    const BoardMeasures& m = BoardCellMeasures();
    return POINT{column * m.cell_width + m.cell_width / 2, row * m.cell_height + m.cell_height / 2};
  }
  return std::nullopt;
}

SIZE BoardNaturalSize(const BoardRecord& board) {
  const BoardMeasures& m = BoardCellMeasures();
  // One pixel is taken off each side, matching the cell rectangles in FlashBoardCell, which end
  // one pixel before the next cell.
  return {board.GridColumns() * m.cell_width - 1, board.GridRows() * m.cell_height - 1};
}

void FlashBoardCell(BoardRecord& board, int family, int position) {
  const BoardMeasures& m = BoardCellMeasures();
  int row = 0;
  int column = 0;
  CellOfPosition(board, family, position, row, column);
  const RECT cell{column * m.cell_width, row * m.cell_height, (column + 1) * m.cell_width - 1,
                  (row + 1) * m.cell_height - 1};
  const HDC dc = GetDC(board.window);
  // The cell is inverted straight onto a window DC, outside WM_PAINT. The invalidation then queues
  // a repaint that draws the cell normally again, so the flash lasts until that paint is
  // processed.
  InvertRect(dc, &cell);
  ReleaseDC(board.window, dc);
  InvalidateRect(board.window, &cell, FALSE);
}

}  // namespace mvn
