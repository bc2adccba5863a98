// The Log window (EDITSRV) and the operations on its text.
#include "tools/log/log_window.h"

#include <algorithm>
#include <cstdint>

#include "library/system_values.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/controls.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "tools/framework/font_table.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_kinds.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "tools/framework/tool_commands.h"
#include "tools/log/log_edit_commands.h"
#include "tools/log/log_print.h"

namespace mvn {
namespace {

// The text area's inset in the Log's client area.
constexpr int kInsetLeft = 8;
constexpr int kInsetTop = 2;
constexpr int kInsetRight = 7;
constexpr int kInsetBottom = 2;
constexpr WORD kTextAreaId = 1;

void ApplyTabWidth(HWND log) {
  const int units = GetWindowWord(log, kToolKindWord1);
  SendMessage(LogTextArea(log), EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&units));
}

bool Create(HWND log, const CREATESTRUCT* cs) {
  const auto [number, style] = ToolCreationOf(cs);
  SetWindowWord(log, kToolKind, kKindLog);
  SetWindowWord(log, kToolNumber, static_cast<WORD>(number));
  const WORD in_form = ToolForm(log) ? kToolNoRestyle : 0;
  SetWindowWord(log, kToolFlags, static_cast<WORD>((style & kToolStyleMask) | kToolVScroll | kToolHScroll | in_form));
  SetWindowWord(log, kToolKindWord1, kDefaultLogTabWidth);
  // The text area of a top-level Log starts disabled; it is enabled while
  // the Log is active. Inside a Form it follows the Form.
  const DWORD disabled = ToolForm(log) ? DWORD{0} : DWORD{WS_DISABLED};
  const HWND area = CreateWindow(kLogTextClass, "",
                                 WS_CHILD | WS_VISIBLE | disabled | WS_VSCROLL | WS_HSCROLL |
                                     ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
                                 0, 0, 0, 0, log, kTextAreaId, 0, nullptr);
  if (!area) return false;
  SendMessage(area, EM_LIMITTEXT, 0, 0);
  if (DefaultFont()) SetLogFont(log, DefaultFont());
  ApplyTabWidth(log);
  return true;
}

// A press on an inactive Log only activates it (unless _HotClick).
void Activated(HWND log, bool active) {
  const bool hot = GetWindowWord(log, kToolFlags) & kToolHotClick;
  EnableWindow(LogTextArea(log), active || hot);
}

int LineHeight(HWND area) {
  HDC dc = GetDC(area);
  const HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(SendMessage(area, WM_GETFONT, 0, 0)));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  if (old) SelectObject(dc, old);
  ReleaseDC(area, dc);
  return tm.tmHeight + tm.tmExternalLeading;
}

// The text area could not take an insertion. A running program learns of it
// from the text that was not taken (PRINT reports the Log full); otherwise
// the user is told.
void TextAreaNotice(WORD code) {
  if (RunFlag()) return;
  if (code == EN_MAXTEXT) WarningBox(0, "Unable to complete the operation - the window is full.");
  if (code == EN_ERRSPACE) WarningBox(0, "Not enough memory to complete the operation.");
}

}  // namespace

LRESULT EDITSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      return Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
    case WM_SIZE: {
      const int width = LOWORD(static_cast<std::uintptr_t>(lParam));
      const int height = HIWORD(static_cast<std::uintptr_t>(lParam));
      MoveWindow(LogTextArea(hwnd), kInsetLeft, kInsetTop,
                 std::max(width - kInsetLeft - kInsetRight, 0),
                 std::max(height - kInsetTop - kInsetBottom, 0), TRUE);
      return DefToolProc(hwnd, msg, wParam, lParam);
    }
    case WM_DESTROY:
      ForgetTool(hwnd);
      ReleaseFont(static_cast<HFONT>(GetWindowWord(hwnd, kToolKindWord2)));
      // Printing or errors that went to this Log go back to the predefined
      // Logs (which themselves go only at shutdown).
      if (LogNumber(hwnd) >= 0) SystemLogClosed({LogNumber(hwnd), ToolForm(hwnd) ? ToolNumber(ToolForm(hwnd)) : 0});
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_MDIACTIVATE:
      Activated(hwnd, wParam != 0);
      RestyleTool(hwnd, static_cast<HWND>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      return 0;
    case WM_GETFONT:
      return SendMessage(LogTextArea(hwnd), WM_GETFONT, 0, 0);
    case WM_GETMINMAXINFO:
      return ToolMinMaxInfo(hwnd, wParam, lParam);
    case WM_INITMENU:
      EnableLogEditCommands(hwnd, static_cast<HMENU>(wParam));
      return 0;
    case WM_COMMAND:
      // The frame's File and Edit commands come without a control.
      if (lParam == 0 && LOWORD(wParam) == kCmdPrint) {
        PrintLogDocument(hwnd);
        return 0;
      }
      if (lParam == 0 && LogEditCommand(hwnd, LOWORD(wParam))) return 0;
      if (lParam != 0) {
        TextAreaNotice(HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
      }
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
      DefToolProc(hwnd, msg, wParam, lParam);
      if (IsWindowEnabled(LogTextArea(hwnd))) SetFocus(LogTextArea(hwnd));
      return 0;
    case WM_CLOSE: {
      // The predefined Logs are hidden and emptied, never destroyed.
      const int number = LogNumber(hwnd);
      if (number < 0) {
        ShowWindow(hwnd, SW_HIDE);
        ClearLogText(hwnd);
        return 0;
      }
      // A program Log asks its SetProc procedure, which may keep it open.
      return CloseToolWhenAllowed(hwnd, msg, wParam, lParam);
    }
    default:
      return DefToolProc(hwnd, msg, wParam, lParam);
  }
}

void RegisterLogClass(HINSTANCE instance) {
  RegisterStandardControls();
  RegisterToolWindowClass(instance, kLogClass, &EDITSRV);
}

HWND CreateLogWindow(HWND client, int number, std::string_view title, WORD style) {
  return CreateWorkspaceTool(client, kLogClass, number, title, style);
}

HWND CreateLogInForm(HWND form, int number, std::string_view title) {
  return CreateToolInForm(form, kLogClass, number, title);
}

bool IsLogWindow(HWND hwnd) { return ToolKindOf(hwnd) == kKindLog; }

int LogNumber(HWND log) { return IsLogWindow(log) ? ToolNumber(log) : 0; }

HWND FindLog(HWND client, int number) { return FindTool(kKindLog, number, client); }

HWND LogTextArea(HWND log) { return GetDlgItem(log, kTextAreaId); }

std::size_t AppendLogText(HWND log, std::string_view text) {
  const HWND area = LogTextArea(log);
  if (!area) return 0;
  const std::string piece(text);
  const std::size_t before = LogTextLength(log);
  SendMessage(area, EM_SETSEL, before, static_cast<LPARAM>(before));
  SendMessage(area, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(piece.c_str()));
  const std::size_t after = LogTextLength(log);
  return after > before ? after - before : 0;
}

void ClearLogText(HWND log) {
  if (const HWND area = LogTextArea(log)) SetWindowText(area, "");
}

void ResetLogContents(HWND log) {
  ClearLogText(log);
  if (DefaultFont()) SetLogFont(log, DefaultFont());
  SetLogTabWidth(log, kDefaultLogTabWidth);
}

void SetLogFont(HWND log, HFONT font) {
  const auto old = static_cast<HFONT>(GetWindowWord(log, kToolKindWord2));
  TakeFont(font);
  SetWindowWord(log, kToolKindWord2, static_cast<WORD>(font));
  SendMessage(LogTextArea(log), WM_SETFONT, font, TRUE);
  ApplyTabWidth(log);
  ReleaseFont(old);
}

void SetLogTabWidth(HWND log, WORD units) {
  SetWindowWord(log, kToolKindWord1, units);
  ApplyTabWidth(log);
  InvalidateRect(LogTextArea(log), nullptr, TRUE);
}

// The predefined Logs sit across the workspace, the Print Log at the bottom
// and the Error Log at the top, one third of its height (at least room for
// three lines), until the user or the program places them.
void PlacePredefinedLog(HWND log) {
  const int number = LogNumber(log);
  if (number >= 0 || (GetWindowWord(log, kToolFlags) & kToolPositioned) || IsIconic(log) ||
      IsZoomed(log))
    return;
  RECT area;
  GetClientRect(GetParent(log), &area);
  const int minimum = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYHSCROLL) +
                      GetSystemMetrics(SM_CYFRAME) + 3 * LineHeight(LogTextArea(log)) + 5;
  int height = area.bottom / 3;
  if (height < minimum) height = std::min(minimum, area.bottom);
  const int top = number == kPrintLogNumber ? area.bottom - height : 0;
  MoveWindow(log, 0, top, area.right, height, TRUE);
}

std::string LogText(HWND log) {
  const HWND area = LogTextArea(log);
  if (!area) return {};
  std::string text(LogTextLength(log) + 1, '\0');
  const int n = GetWindowText(area, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(n, 0)));
  return text;
}

std::size_t LogTextLength(HWND log) {
  const HWND area = LogTextArea(log);
  return area ? static_cast<std::size_t>(GetWindowTextLength(area)) : 0;
}

LogRange LogSelection(HWND log) {
  DWORD start = 0, end = 0;
  SendMessage(LogTextArea(log), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

void SelectLogText(HWND log, std::size_t start, std::size_t end) {
  SendMessage(LogTextArea(log), EM_SETSEL, start, static_cast<LPARAM>(end));
}

void ShowLogEnd(HWND log) {
  const HWND area = LogTextArea(log);
  if (!area) return;
  const std::size_t end = LogTextLength(log);
  SendMessage(area, EM_SETSEL, end, static_cast<LPARAM>(end));
}

void BringLogForward(HWND log) {
  const HWND client = GetParent(log);
  if (!IsLogWindow(log) || !client) return;
  if (IsIconic(log)) SendMessage(client, WM_MDIRESTORE, log, 0);
  if (!(GetWindowLong(log, GWL_STYLE) & WS_VISIBLE)) {
    PlacePredefinedLog(log);
    ShowWindow(log, SW_SHOWNA);
  }
  SendMessage(client, WM_MDIACTIVATE, log, 0);
  ShowLogEnd(log);
}

}  // namespace mvn
