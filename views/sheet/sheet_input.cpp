/*
 * Turns keyboard, character, mouse and scroll-bar input for a Sheet into selection moves, typed
 * cell text, scrolling, split and column-width changes, the format dialog and click events. Key
 * presses move the selection through SelectCell and step over columns without a live variable.
 * Characters build the sheet's typed buffer. A mouse press picks one drag kind and records it in
 * the single file-scoped DragState; each move redraws an inverted guide line, and the release
 * erases the line, applies the change and refreshes the layout. Because one DragState serves every
 * Sheet and each press resets it, a press, its moves and its release must all go to the same
 * window.
 */
#include "views/sheet/sheet_input.h"

#include <algorithm>
#include <optional>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/user/cursor.h"
#include "platform/user/controls.h"
#include "platform/user/input.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "tools/framework/tool_events.h"
#include "views/sheet/sheet_columns.h"
#include "views/sheet/sheet_format_dialog.h"
#include "views/sheet/sheet_layout.h"
#include "views/sheet/sheet_selection.h"

namespace mvn {
namespace {

// Typed text stops at 255 characters; any further character beeps.
constexpr std::size_t kMostTyped = 255;
// A header press between 0 and 10 pixels left of a column's right border grabs that border.
constexpr int kBorderGrip = 10;

// kHeaderPress neither captures the mouse nor draws a line; it only remembers the column for the
// release.
enum class Drag { kNone, kRowSplit, kColumnSplit, kColumnWidth, kHeaderPress };

// One mouse: at most one drag at a time, over all Sheets.
struct DragState {
  Drag kind = Drag::kNone;
  // The window the drag belongs to; 0 when no drag is under way, which makes moves show cursors
  // and releases do nothing.
  HWND sheet = 0;
  int column = -1;
  int half = 0;   // of a column border: the half whose header holds it
  int start = 0;  // where the drag began (x or y)
  int line = -1;  // the inverted line shown, -1 none
};
DragState g_drag;

// The high bit of GetKeyState is set while the key is down.
bool Pressed(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Right and bottom edges are exclusive.
bool In(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The next column from `column` in `step` direction whose variable lives.
std::optional<int> LiveColumnFrom(SheetRecord& sheet, int column, int step) {
  // The scan includes the starting column itself and stops at either end; for example, from 3 with
  // step -1 it checks 3, 2, 1, 0.
  for (int c = column; c >= 0 && c < static_cast<int>(sheet.columns.size()); c += step) {
    if (LiveVariable(sheet.columns[static_cast<std::size_t>(c)])) return c;
  }
  return std::nullopt;
}

void MoveColumns(SheetRecord& sheet, int by) {
  const int step = by < 0 ? -1 : 1;
  // The target is clamped to the existing columns; with none, the upper bound is 0.
  const int target = std::clamp(sheet.column + by, 0, std::max(static_cast<int>(sheet.columns.size()) - 1, 0));
  auto column = LiveColumnFrom(sheet, target, step);
  // With nothing live ahead, the search runs back from the target. For example, with live columns
  // 0 to 2 of 5 and the selection at 2, Right targets 3, finds nothing at 3 or 4, falls back to 2,
  // and so does not move.
  if (!column) column = LiveColumnFrom(sheet, target, -step);
  if (column && *column != sheet.column) SelectCell(sheet, sheet.pane, *column, std::nullopt);
}

void MoveRows(SheetRecord& sheet, int by) {
  // Rows are clamped to the range 0 to 32766.
  SelectCell(sheet, sheet.pane, sheet.column, std::clamp(sheet.row + by, 0, 32766));
}

const Value* SelectedVariable(SheetRecord& sheet) {
  if (sheet.column < 0 || sheet.column >= static_cast<int>(sheet.columns.size())) return nullptr;
  return LiveVariable(sheet.columns[static_cast<std::size_t>(sheet.column)]);
}

// With Scroll Lock on, the arrow and page keys scroll the current pane.
bool ScrollByKey(SheetRecord& sheet, WPARAM key) {
  const int hx = PaneHalfX(sheet.pane);
  const int hy = PaneHalfY(sheet.pane);
  const SheetGeometry g = GeometryOf(sheet);
  // A page is one row less than what fits, but at least 1, so one row stays in view; 20 rows that
  // fit page by 19.
  const int page = std::max(RowsThatFit(g, hy) - 1, 1);
  switch (key) {
    case VK_LEFT: SetFirstColumn(sheet, hx, sheet.first_column[hx] - 1); return true;
    case VK_RIGHT: SetFirstColumn(sheet, hx, sheet.first_column[hx] + 1); return true;
    case VK_UP: SetFirstRow(sheet, hy, sheet.first_row[hy] - 1); return true;
    case VK_DOWN: SetFirstRow(sheet, hy, sheet.first_row[hy] + 1); return true;
    case VK_PRIOR: SetFirstRow(sheet, hy, sheet.first_row[hy] - page); return true;
    case VK_NEXT: SetFirstRow(sheet, hy, sheet.first_row[hy] + page); return true;
    // Other keys return false, so SheetKeyDown handles them as usual.
    default: return false;
  }
}

// Inverting the same line twice restores the pixels, which is how MoveDragLine erases the previous
// guide.
void InvertLine(SheetRecord& sheet, int at, bool vertical) {
  const HDC dc = GetDC(sheet.window);
  const RECT line = vertical ? RECT{at, 0, at + 1, sheet.client_height} : RECT{0, at, sheet.client_width, at + 1};
  InvertRect(dc, &line);
  ReleaseDC(sheet.window, dc);
}

void MoveDragLine(SheetRecord& sheet, int at) {
  // A row split moves a horizontal line; a column split or a width drag moves a vertical one.
  const bool vertical = g_drag.kind != Drag::kRowSplit;
  // The old line is erased before the new one is drawn; passing -1 only erases.
  if (g_drag.line >= 0) InvertLine(sheet, g_drag.line, vertical);
  g_drag.line = at;
  if (at >= 0) InvertLine(sheet, at, vertical);
}

// The column whose right border lies within reach of the point in the
// column header, if any (its pane is the header's half + 1).
std::optional<SheetCell> BorderAt(SheetRecord& sheet, POINT p) {
  const SheetGeometry g = GeometryOf(sheet);
  const auto hit = HeaderColumnAt(sheet, g, p);
  if (!hit) return std::nullopt;
  // For example, a column whose left edge is 100 and width is 60 ends at 160, so presses at x 150
  // to 159 grab its border.
  const int right = ColumnLeft(sheet, g, hit->pane - 1, hit->column) + sheet.columns[static_cast<std::size_t>(hit->column)].width;
  if (right - p.x <= kBorderGrip) return hit;
  return std::nullopt;
}

// The sizing cursor over what a press would drag: a split box (the row
// split moves up and down, the column split across) or a column border;
// 0 elsewhere.
HCURSOR SizingCursorAt(SheetRecord& sheet, POINT p) {
  // A split box exists only while that direction is unsplit.
  if (sheet.split_y == 0 && In(RowSplitBox(sheet), p)) return LoadCursor(0, IDC_SIZENS);
  if ((sheet.split_x == 0 && In(ColumnSplitBox(sheet), p)) || BorderAt(sheet, p)) return LoadCursor(0, IDC_SIZEWE);
  return 0;
}

// How far left a column border may be dragged.
int LeftmostBorder(SheetRecord& sheet, int half, int column) {
  // The narrowest width allowed is one character plus the cell margin.
  return ColumnLeft(sheet, GeometryOf(sheet), half, column) + Measures().char_width + kCellMargin;
}

}  // namespace

void SheetKeyDown(SheetRecord& sheet, WPARAM key) {
  // A sheet with no columns ignores keys.
  if (sheet.columns.empty()) return;
  // The low bit of Scroll Lock's key state is its toggle.
  if ((GetKeyState(VK_SCROLL) & 1) && ScrollByKey(sheet, key)) return;
  const bool control = Pressed(VK_CONTROL);
  const SheetGeometry g = GeometryOf(sheet);
  const int hx = PaneHalfX(sheet.pane);
  const int hy = PaneHalfY(sheet.pane);
  // Fetched before the switch; Home and End without Ctrl jump to this variable's first or last
  // valid row.
  const Value* variable = SelectedVariable(sheet);
  switch (key) {
    case VK_LEFT: MoveColumns(sheet, -1); break;
    case VK_RIGHT: MoveColumns(sheet, 1); break;
    case VK_UP: MoveRows(sheet, -1); break;
    case VK_DOWN: MoveRows(sheet, 1); break;
    case VK_RETURN:
      // Enter and Tab move only when CommitEdit succeeds, so a rejected edit keeps the selection
      // in place.
      if (CommitEdit(sheet)) MoveRows(sheet, 1);
      break;
    case VK_TAB:
      if (CommitEdit(sheet)) MoveColumns(sheet, Pressed(VK_SHIFT) ? -1 : 1);
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      const int sign = key == VK_PRIOR ? -1 : 1;
      if (control) {
        // Ctrl+PgUp and Ctrl+PgDn move by the whole columns that fit from the half's first column.
        MoveColumns(sheet, sign * ColumnsThatFit(sheet, g, hx, sheet.first_column[hx]));
      } else {
        MoveRows(sheet, sign * RowsThatFit(g, hy));
      }
      break;
    }
    case VK_HOME:
      if (control) {
        // Ctrl+Home goes to the first live column at row 0, or to column 0 when none is live.
        SelectCell(sheet, sheet.pane, LiveColumnFrom(sheet, 0, 1).value_or(0), 0);
      } else if (variable) {
        SelectCell(sheet, sheet.pane, sheet.column, FirstValidRow(variable));
      }
      break;
    case VK_END:
      if (control) {
        const int last = LiveColumnFrom(sheet, static_cast<int>(sheet.columns.size()) - 1, -1).value_or(0);
        // Ctrl+End goes to the last live column and the last row.
        SelectCell(sheet, sheet.pane, last, std::max(sheet.row_count - 1, 0));
      } else if (variable) {
        SelectCell(sheet, sheet.pane, sheet.column, LastValidRow(variable));
      }
      break;
    case VK_F2: OpenEditor(sheet); break;
    case VK_ESCAPE: DiscardEdit(sheet); break;
    default: break;
  }
}

void SheetChar(SheetRecord& sheet, WPARAM character) {
  // Ignored while no column is selected or while the editor is open; Enter, Tab and Escape (27)
  // are handled in SheetKeyDown.
  if (sheet.column < 0 || sheet.editor) return;
  if (character == '\r' || character == '\t' || character == 27) return;
  // Backspace on an empty buffer still marks the cell as being typed in.
  if (character == '\b') {
    if (!sheet.typed.empty()) sheet.typed.pop_back();
  } else if (character < 32 || character > 255) {
    return;
  } else if (sheet.typed.size() >= kMostTyped) {
    MessageBeep(0);
    return;
  } else {
    sheet.typed.push_back(static_cast<char>(character));
  }
  // While typing is set, PaintCell shows the typed buffer in the selected cell instead of its
  // value.
  sheet.typing = true;
  ScrollIntoView(sheet);
  InvalidateRect(sheet.window, nullptr, FALSE);
}

void SheetMouseDown(SheetRecord& sheet, POINT p) {
  SetFocus(sheet.window);
  // Every press starts from a cleared state, so no earlier drag can carry over.
  g_drag = {};
  g_drag.sheet = sheet.window;
  if (sheet.split_y == 0 && In(RowSplitBox(sheet), p)) {
    g_drag.kind = Drag::kRowSplit;
  } else if (sheet.split_x == 0 && In(ColumnSplitBox(sheet), p)) {
    g_drag.kind = Drag::kColumnSplit;
  } else if (const auto border = BorderAt(sheet, p)) {
    g_drag.kind = Drag::kColumnWidth;
    g_drag.column = border->column;
    g_drag.half = border->pane - 1;
    g_drag.start = p.x;
  } else if (const auto header = HeaderColumnAt(sheet, GeometryOf(sheet), p);
             header && p.y >= Measures().header_height) {
    g_drag.kind = Drag::kHeaderPress;
    g_drag.column = header->column;
    // A header press returns without capture; the release has to land on the same column's name
    // line.
    return;
  } else {
    const auto cell = CellAt(sheet, GeometryOf(sheet), p);
    if (cell) {
      SelectCell(sheet, cell->pane, cell->column, cell->row);
    } else if (p.x >= Measures().row_header_width && p.y >= 2 * Measures().header_height) {
      MessageBeep(0);
    }
    return;
  }
  // Capture lets moves and the release outside the window reach this sheet; the immediate move
  // draws the first guide line.
  SetCapture(sheet.window);
  SheetMouseMove(sheet, p);
}

void SheetMouseMove(SheetRecord& sheet, POINT p) {
  if (g_drag.sheet != sheet.window) {
    // Not dragging: the cursor tells what a press here would drag.
    const HCURSOR cursor = SizingCursorAt(sheet, p);
    // The cursor is set only when it changes.
    if (WindowCursor(sheet.window) != cursor) SetWindowCursor(sheet.window, cursor);
    return;
  }
  switch (g_drag.kind) {
    case Drag::kRowSplit: MoveDragLine(sheet, std::clamp<int>(p.y, 0, sheet.client_height - 1)); break;
    case Drag::kColumnSplit: MoveDragLine(sheet, std::clamp<int>(p.x, 0, sheet.client_width - 1)); break;
    case Drag::kColumnWidth:
      // The width guide cannot go left of the narrowest width the release would allow.
      MoveDragLine(sheet, std::max<int>(p.x, LeftmostBorder(sheet, g_drag.half, g_drag.column)));
      break;
    default: break;
  }
}

void SheetMouseUp(SheetRecord& sheet, POINT p) {
  if (g_drag.sheet != sheet.window) return;
  // Copied because g_drag is cleared before the change is applied.
  const DragState drag = g_drag;
  // Must run before the reset, because MoveDragLine reads g_drag's kind and line to erase the
  // guide.
  MoveDragLine(sheet, -1);
  g_drag = {};
  if (GetCapture() == sheet.window) ReleaseCapture();
  switch (drag.kind) {
    case Drag::kRowSplit:
      // SnapRowSplit returns 0 for a drop far outside the allowed range, which removes the split.
      sheet.split_y = SnapRowSplit(sheet, p.y);
      sheet.first_row[1] = sheet.first_row[0];  // the new half starts where the old one shows
      break;
    case Drag::kColumnSplit:
      sheet.split_x = SnapColumnSplit(sheet, p.x);
      sheet.first_column[1] = sheet.first_column[0];
      break;
    case Drag::kColumnWidth: {
      SheetColumn& column = sheet.columns[static_cast<std::size_t>(drag.column)];
      // For example, width 80, pressed at 200 and released at 170: moved is -30, giving a width of
      // 50, unless that is below the minimum.
      const int moved = std::max<int>(p.x, LeftmostBorder(sheet, drag.half, drag.column)) - drag.start;
      column.width = std::max(column.width + moved, Measures().char_width + kCellMargin);
      break;
    }
    case Drag::kHeaderPress: {
      // A press and release on the name line of one column chooses its format.
      const auto header = HeaderColumnAt(sheet, GeometryOf(sheet), p);
      if (header && header->column == drag.column && p.y >= Measures().header_height) {
        ChooseColumnFormat(sheet, drag.column);
      }
      return;
    }
    default: return;
  }
  // Halves that went away take nothing with them; the new ones start where
  // the old ones were.
  if (sheet.split_x == 0) sheet.first_column[1] = 0;
  if (sheet.split_y == 0) sheet.first_row[1] = 0;
  // A selection in a removed half moves to the matching pane of the remaining half: by 1 for the
  // column half, by 2 for the row half.
  if (sheet.split_x == 0 && PaneHalfX(sheet.pane) == 1) sheet.pane -= 1;
  if (sheet.split_y == 0 && PaneHalfY(sheet.pane) == 1) sheet.pane -= 2;
  // The panes may have changed, so the scroll bars and the editor are placed again before the
  // repaint.
  PlaceScrollBars(sheet);
  PlaceEditor(sheet);
  InvalidateRect(sheet.window, nullptr, FALSE);
}

void SheetDoubleClick(SheetRecord& sheet, POINT p) {
  const auto cell = CellAt(sheet, GeometryOf(sheet), p);
  // Acts only on a cell in the selected column and pane.
  if (!cell || cell->column != sheet.column || cell->pane != sheet.pane) return;
  SheetColumn& column = sheet.columns[static_cast<std::size_t>(sheet.column)];
  const Value* variable = LiveVariable(column);
  // An array needs the selected row to be hit; anything else only counts on row 0.
  if (!variable || (variable->IsArray() ? cell->row != sheet.row : cell->row != 0)) return;
  // The column and row are sent counted from 1.
  DeliverToolEvent(sheet.window, {.code = kEventClick,
                                  .datum1 = static_cast<double>(sheet.column + 1),
                                  .datum2 = static_cast<double>(sheet.row + 1),
                                  .extra = ColumnFullName(column)});
}

void SheetScroll(SheetRecord& sheet, bool vertical, WORD code, int position, HWND bar) {
  // Picks half 1 only when the message comes from that half's bar; otherwise half 0.
  const int half = vertical ? (bar == sheet.vscroll[1] ? 1 : 0) : (bar == sheet.hscroll[1] ? 1 : 0);
  const SheetGeometry g = GeometryOf(sheet);
  const int first = vertical ? sheet.first_row[half] : sheet.first_column[half];
  const int page = vertical ? std::max(RowsThatFit(g, half) - 1, 1)
                            : std::max(ColumnsThatFit(sheet, g, half, first) - 1, 1);
  int to = first;
  switch (code) {
    case SB_LINEUP: to = first - 1; break;
    case SB_LINEDOWN: to = first + 1; break;
    case SB_PAGEUP: to = first - page; break;
    case SB_PAGEDOWN: to = first + page; break;
    case SB_THUMBPOSITION:
    // Thumb tracking scrolls while the thumb is dragged, not only when it is dropped.
    case SB_THUMBTRACK: to = position; break;
    // Other codes, such as the end of a scroll, change nothing.
    default: return;
  }
  if (vertical) {
    SetFirstRow(sheet, half, to);
  } else {
    SetFirstColumn(sheet, half, to);
  }
}

}  // namespace mvn
