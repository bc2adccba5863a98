/*
 * Keeps the selected cell and its pending edit. The edit is either typed text held in the record
 * (typing, typed) or an EDIT child whose procedure is replaced by EditorProcedure. SelectCell
 * writes any pending edit through CommitEdit before moving, then scrolls the new cell into view.
 * SetFirstColumn and SetFirstRow change the first visible column or row of a half, then place the
 * scroll bars and the editor again and repaint. OpenEditor moves the typed text into the editor
 * and clears it from the record.
 */
#include "views/sheet/sheet_selection.h"

#include <algorithm>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_window.h"
#include "views/sheet/sheet_columns.h"
#include "views/sheet/sheet_layout.h"
#include "views/sheet/sheet_write.h"

namespace mvn {
namespace {

enum Message : int { kCannotOpenCell = 1761 };

// The highest row a selection or a first visible row can take.
constexpr int kLastRow = 32766;
constexpr int kEditorId = 1013;
constexpr LPARAM kEditorLimit = 32767;

// Invalidates without erasing; the Sheet's WM_ERASEBKGND returns 1 and leaves the drawing to
// WM_PAINT.
void Repaint(SheetRecord& sheet) { InvalidateRect(sheet.window, nullptr, FALSE); }

// The Sheet handles Enter, Tab and Esc typed into its editor.
WNDPROC g_edit_procedure = nullptr;

// Enter, Tab and Esc key-downs go to the Sheet's own key handling. Their WM_CHAR messages are
// swallowed so they never reach the edit control. WM_GETDLGCODE keeps every key in the editor
// inside a Form.
LRESULT EditorProcedure(HWND editor, UINT msg, WPARAM wParam, LPARAM lParam) {
  if ((msg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_TAB || wParam == VK_ESCAPE))) {
    return SendMessage(GetParent(editor), msg, wParam, lParam);
  }
  if (msg == WM_CHAR && (wParam == '\r' || wParam == '\t' || wParam == 27)) return 0;
  // Typing into a cell scrolled out of view brings it back first.
  if (msg == WM_CHAR) {
    if (SheetRecord* sheet = SheetRecordOf(GetParent(editor))) ScrollIntoView(*sheet);
  }
  if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTTAB;
  return CallWindowProc(g_edit_procedure, editor, msg, wParam, lParam);
}

}  // namespace

bool EditPending(const SheetRecord& sheet) { return sheet.typing || sheet.editor != 0; }

void DiscardEdit(SheetRecord& sheet) {
  // Focus is read before the editor is destroyed and given back to the Sheet only if the editor
  // held it.
  const bool had_focus = sheet.editor && GetFocus() == sheet.editor;
  if (sheet.editor) {
    const HWND editor = sheet.editor;
    // The handle is cleared before DestroyWindow, so code that runs during the destruction sees no
    // editor.
    sheet.editor = 0;
    DestroyWindow(editor);
  }
  sheet.typing = false;
  sheet.typed.clear();
  if (had_focus) SetFocus(sheet.window);
  Repaint(sheet);
}

bool CommitEdit(SheetRecord& sheet) {
  // With nothing pending or no selection, there is nothing to write, and the call counts as
  // success.
  if (!EditPending(sheet) || sheet.column < 0) return true;
  std::optional<std::string> text;
  // An open editor that was not modified writes nothing but is still closed below.
  if (sheet.editor && SendMessage(sheet.editor, EM_GETMODIFY, 0, 0)) {
    text = WindowTextOf(sheet.editor);
  } else if (!sheet.editor && sheet.typing) {
    text = sheet.typed;
  }
  // A failed write returns before DiscardEdit, so the editor or the typed text stays pending.
  if (text && WriteCell(sheet, sheet.column, sheet.row, *text) == CellWrite::kFailed) return false;
  DiscardEdit(sheet);
  PlaceScrollBars(sheet);
  return true;
}

void SetFirstColumn(SheetRecord& sheet, int half, int column) {
  // Clamped to the last column; an empty Sheet gives 0.
  column = std::clamp(column, 0, std::max(static_cast<int>(sheet.columns.size()) - 1, 0));
  if (sheet.first_column[half] == column) return;
  sheet.first_column[half] = column;
  PlaceScrollBars(sheet);
  PlaceEditor(sheet);
  Repaint(sheet);
}

void SetFirstRow(SheetRecord& sheet, int half, int row) {
  row = std::clamp(row, 0, kLastRow);
  if (sheet.first_row[half] == row) return;
  sheet.first_row[half] = row;
  PlaceScrollBars(sheet);
  PlaceEditor(sheet);
  Repaint(sheet);
}

void ScrollIntoView(SheetRecord& sheet) {
  if (sheet.column < 0) return;
  const SheetGeometry g = GeometryOf(sheet);
  const int hx = PaneHalfX(sheet.pane);
  const int hy = PaneHalfY(sheet.pane);
  const int left = ColumnLeft(sheet, g, hx, sheet.column);
  const int right = left + sheet.columns[static_cast<std::size_t>(sheet.column)].width;
  if (sheet.column < sheet.first_column[hx] || right > g.x[hx].end) {
    // The selected column becomes the right-most one that fits.
    int first = sheet.column;
    // The room left after the selected column is filled leftwards while earlier columns fit. A
    // pane 300 wide with widths 100 (selected), 120 and 90 leaves 200, then 80, and stops before
    // the 90, so the column left of the selection becomes first.
    int room = g.x[hx].end - g.x[hx].start - sheet.columns[static_cast<std::size_t>(first)].width;
    while (first > 0 && room - sheet.columns[static_cast<std::size_t>(first - 1)].width >= 0) {
      room -= sheet.columns[static_cast<std::size_t>(--first)].width;
    }
    SetFirstColumn(sheet, hx, first);
  }
  const int rows = RowsThatFit(g, hy);
  if (sheet.row < sheet.first_row[hy] || sheet.row >= sheet.first_row[hy] + rows) {
    // Puts the row near the middle: 10 rows and row 57 give a first row of 52.
    SetFirstRow(sheet, hy, std::max(sheet.row - rows / 2, 0));
  }
}

bool SelectCell(SheetRecord& sheet, int pane, int column, std::optional<int> row) {
  if (column < 0 || column >= static_cast<int>(sheet.columns.size())) {
    MessageBeep(0);
    return false;
  }
  Value* variable = LiveVariable(sheet.columns[static_cast<std::size_t>(column)]);
  int target = row.value_or(sheet.remembered_row);
  if (!variable || target < 0 || target > kLastRow) {
    MessageBeep(0);
    return false;
  }
  // A scalar column has only row 0.
  if (!variable->IsArray()) target = 0;
  // Reselecting the same cell neither commits nor moves anything.
  if (pane == sheet.pane && column == sheet.column && target == sheet.row) return false;
  if (!CommitEdit(sheet)) return false;
  // Only a move with an explicit row into an array column sets the remembered row; sideways moves
  // keep it.
  if (variable->IsArray() && row) sheet.remembered_row = target;
  sheet.pane = pane;
  sheet.column = column;
  sheet.row = target;
  Repaint(sheet);
  ScrollIntoView(sheet);
  if (GetFocus() != sheet.window && IsWindowVisible(sheet.window)) SetFocus(sheet.window);
  return true;
}

void PlaceEditor(SheetRecord& sheet) {
  if (!sheet.editor || sheet.column < 0) return;
  const SheetGeometry g = GeometryOf(sheet);
  const RECT cell = CellRect(sheet, g, sheet.pane, sheet.column, sheet.row);
  MoveWindow(sheet.editor, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, TRUE);
}

void OpenEditor(SheetRecord& sheet) {
  if (sheet.editor || sheet.column < 0) return;
  SheetColumn& column = sheet.columns[static_cast<std::size_t>(sheet.column)];
  if (!LiveVariable(column)) {
    MessageBeep(0);
    return;
  }
  ScrollIntoView(sheet);
  const HWND editor = CreateWindow("EDIT", "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, sheet.window,
                                   static_cast<HMENU>(kEditorId), 0, nullptr);
  if (!editor) {
    WarningBox(kCannotOpenCell);
    return;
  }
  // The original procedure is kept in one global, and EditorProcedure hands it every message it
  // does not handle itself.
  g_edit_procedure = reinterpret_cast<WNDPROC>(GetWindowLong(editor, GWL_WNDPROC));
  SetWindowLong(editor, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&EditorProcedure));
  SendMessage(editor, WM_SETFONT, static_cast<WPARAM>(Measures().cell_font), 0);
  SendMessage(editor, EM_LIMITTEXT, static_cast<WPARAM>(kEditorLimit), 0);
  const std::string text = sheet.typing ? sheet.typed : CellText(column, sheet.row);
  SetWindowText(editor, text.c_str());
  // Typed text is an edit already made.
  SendMessage(editor, EM_SETMODIFY, sheet.typing ? 1 : 0, 0);
  // Caret at the end of the text, nothing selected.
  SendMessage(editor, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
  sheet.typing = false;
  sheet.typed.clear();
  sheet.editor = editor;
  PlaceEditor(sheet);
  ShowWindow(editor, SW_SHOW);
  SetFocus(editor);
}

void RefreshSheet(SheetRecord& sheet) {
  sheet.row_count = CountRows(sheet);
  PlaceScrollBars(sheet);
  Repaint(sheet);
}

}  // namespace mvn
