/*
 * Window procedure, registration and creation of Sheet windows. WM_CREATE sets the tool window
 * words, adds the SheetRecord, creates a horizontal and a vertical scroll bar for each half, and
 * fixes the shared measures. It returns -1 when any scroll bar is missing. Each later message
 * looks up the record first; a window without one goes to DefToolProc. SheetMessage stores the
 * client size, paints the Sheet itself, and hands mouse, key and scroll messages to the input
 * handlers. On WM_DESTROY it drops the record.
 */
#include "views/sheet/sheet_window.h"

#include <cstdint>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "runtime/runtime_state.h"
#include "tools/framework/edit_commands.h"
#include "tools/framework/tool_commands.h"
#include "tools/framework/tool_kinds.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "views/sheet/sheet_input.h"
#include "views/sheet/sheet_layout.h"
#include "views/sheet/sheet_paint.h"
#include "views/sheet/sheet_print.h"
#include "views/sheet/sheet_selection.h"

namespace mvn {
namespace {

enum Message : int { kDiscardEdit = 1762 };

enum ChildId : int { kLeftScrollId = 1009, kRightScrollId = 1010 };

// The coordinates are signed 16-bit values, so a point left of or above the client area (with the
// mouse captured) comes out negative.
POINT PointOf(LPARAM lParam) {
  const auto packed = static_cast<std::uintptr_t>(lParam);
  return {static_cast<std::int16_t>(LOWORD(packed)), static_cast<std::int16_t>(HIWORD(packed))};
}

HWND ScrollBar(HWND sheet, DWORD orientation, int id) {
  return CreateWindow("SCROLLBAR", "", WS_CHILD | orientation, 0, 0, 0, 0, sheet, static_cast<HMENU>(id), 0, nullptr);
}

bool Create(HWND hwnd, const CREATESTRUCT* cs) {
  const ToolCreation creation = ToolCreationOf(cs);
  SetWindowWord(hwnd, kToolKind, kKindSheet);
  SetWindowWord(hwnd, kToolNumber, static_cast<WORD>(creation.number));
  // A Sheet inside a Form gets kToolNoRestyle next to its masked style bits.
  const WORD in_form = ToolForm(hwnd) ? kToolNoRestyle : 0;
  SetWindowWord(hwnd, kToolFlags, static_cast<WORD>((creation.style & kToolStyleMask) | in_form));
  SheetRecord& sheet = AddSheetRecord(hwnd);
  sheet.hscroll[0] = ScrollBar(hwnd, SBS_HORZ, kLeftScrollId);
  sheet.hscroll[1] = ScrollBar(hwnd, SBS_HORZ, kRightScrollId);
  sheet.vscroll[0] = ScrollBar(hwnd, SBS_VERT, kLeftScrollId);
  sheet.vscroll[1] = ScrollBar(hwnd, SBS_VERT, kRightScrollId);
  // Called here so the first Sheet created fixes the shared measures.
  Measures();
  return sheet.hscroll[0] && sheet.hscroll[1] && sheet.vscroll[0] && sheet.vscroll[1];
}

// One default column beside the row header and the scroll bar; the two
// header lines, one row and the scroll bar; and the window frame.
POINT MinimumTrackingSize(HWND hwnd) {
  const SheetMeasures& m = Measures();
  RECT window{};
  RECT client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  // The frame is the window size minus the client size. Column 106, row header 40, scroll bar 16
  // and frame 8 give a minimum width of 170.
  const int frame_x = (window.right - window.left) - client.right;
  const int frame_y = (window.bottom - window.top) - client.bottom;
  return {DefaultColumnWidth() + m.row_header_width + m.scroll_width + frame_x,
          2 * m.header_height + m.row_height + m.scroll_height + frame_y};
}

// A pending edit is written before the Sheet closes. One that cannot be
// written must not keep the runtime from closing: the user may discard it,
// and the end of the session discards it.
bool ReadyToClose(SheetRecord& sheet) {
  if (!EditPending(sheet)) return true;
  // While the session ends, a pending edit is dropped without asking.
  if (Runtime().ending_session) {
    DiscardEdit(sheet);
    return true;
  }
  if (CommitEdit(sheet)) return true;
  // If the user keeps the edit, the Sheet stays open.
  if (!AskYesNo(kAnswerYes, kDiscardEdit)) return false;
  DiscardEdit(sheet);
  return true;
}

LRESULT Command(SheetRecord& sheet, WPARAM wParam, LPARAM lParam) {
  // Notifications from the editor carry its handle in lParam and are ignored; menu commands arrive
  // with 0.
  if (lParam != 0) return 0;  // notifications of the editor
  const UINT command = LOWORD(wParam);
  if (command == kCmdPrint) {
    PrintSheetDocument(sheet.window);
    return 0;
  }
  // The Edit menu acts on the open editor.
  if (sheet.editor && IsTextEditCommand(command) && (!ProgramHoldsInput() || command == kCmdClearAll)) {
    // While the program holds input, only Clear All reaches the editor.
    TextEditCommand(sheet.editor, command);
  }
  return 0;
}

LRESULT SheetMessage(SheetRecord& sheet, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      sheet.client_width = LOWORD(static_cast<std::uintptr_t>(lParam));
      sheet.client_height = HIWORD(static_cast<std::uintptr_t>(lParam));
      // The new client size is stored before the scroll bars and the editor are placed.
      PlaceScrollBars(sheet);
      PlaceEditor(sheet);
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(hwnd, &ps);
      PaintSheet(sheet, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Reports the background as erased and leaves all drawing to WM_PAINT.
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: SheetMouseDown(sheet, PointOf(lParam)); return 0;
    case WM_MOUSEMOVE: SheetMouseMove(sheet, PointOf(lParam)); return 0;
    case WM_LBUTTONUP: SheetMouseUp(sheet, PointOf(lParam)); return 0;
    case WM_LBUTTONDBLCLK: SheetDoubleClick(sheet, PointOf(lParam)); return 0;
    case WM_KEYDOWN: SheetKeyDown(sheet, wParam); return 0;
    case WM_CHAR: SheetChar(sheet, wParam); return 0;
    // Inside a Form the Sheet keeps every key, arrows and Tab included, instead of dialog
    // navigation.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The scroll bar's handle comes from the high word of lParam, the position from its low
      // word.
      SheetScroll(sheet, msg == WM_VSCROLL, LOWORD(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                  static_cast<HWND>(HIWORD(static_cast<std::uintptr_t>(lParam))));
      return 0;
    case WM_ENABLE:
      // The repaint lets the selection frame be drawn again or taken away.
      sheet.enabled = wParam != 0;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_MDIACTIVATE:
      RestyleTool(hwnd, static_cast<HWND>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      return 0;
    case WM_GETMINMAXINFO: {
      const LRESULT result = ToolMinMaxInfo(hwnd, wParam, lParam);
      // The Sheet's own minimum track size replaces whatever ToolMinMaxInfo set.
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = MinimumTrackingSize(hwnd);
      return result;
    }
    case WM_COMMAND:
      return Command(sheet, wParam, lParam);
    case WM_INITMENU:
      if (sheet.editor) EnableTextEditCommands(sheet.editor, static_cast<HMENU>(wParam), ProgramHoldsInput(), false);
      return 0;
    case WM_CLOSE:
      // Returning 0 keeps the window open while a pending edit is kept.
      if (!ReadyToClose(sheet)) return 0;
      return CloseToolWhenAllowed(hwnd, msg, wParam, lParam);
    case WM_DESTROY:
      ForgetTool(hwnd);
      // From here on, messages find no record and go to DefToolProc.
      DropSheetRecord(hwnd);
      return DefToolProc(hwnd, msg, wParam, lParam);
    default:
      return DefToolProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT SHEETSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // -1 makes the window's creation fail.
  if (msg == WM_CREATE) return Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
  SheetRecord* sheet = SheetRecordOf(hwnd);
  if (!sheet) return DefToolProc(hwnd, msg, wParam, lParam);
  return SheetMessage(*sheet, hwnd, msg, wParam, lParam);
}

void RegisterSheetClass(HINSTANCE instance) {
  RegisterStandardControls();
  RegisterToolWindowClass(instance, kSheetClass, &SHEETSRV, CS_DBLCLKS);
}

HWND CreateSheetWindow(HWND client, int number, std::string_view title, WORD style) {
  return CreateWorkspaceTool(client, kSheetClass, number, title, style);
}

HWND CreateSheetInForm(HWND form, int number, std::string_view title) {
  return CreateToolInForm(form, kSheetClass, number, title, WS_CLIPCHILDREN);
}

// The kind is checked first, so any window that is not a Sheet gives nullptr.
SheetRecord* SheetOf(HWND sheet) { return ToolKindOf(sheet) == kKindSheet ? SheetRecordOf(sheet) : nullptr; }

}  // namespace mvn
