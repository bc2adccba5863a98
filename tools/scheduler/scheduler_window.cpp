/*
 * Runs the Scheduler's MDI child window, whose procedure SCHEDULESRV draws a clock line, a
 * Start/Stop button and a scrollable list of schedule rows. Selection and scrolling are row
 * indices kept in the shared SchedulerState and checked against Schedule::Rows on each use, so any
 * change to the items must be followed by RedrawScheduler to reclamp the scroll bar and repaint.
 * The layout is measured again from a device context whenever it is needed. The exported functions
 * create or find the one window, show the started state on the button and repaint the clock only
 * when its text changes.
 */
#include "tools/scheduler/scheduler_window.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/mdi.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/run_control.h"
#include "tools/framework/tool_commands.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "tools/scheduler/scheduler_paint.h"
#include "tools/scheduler/scheduler_print.h"
#include "tools/scheduler/scheduler_state.h"

namespace mvn {
namespace {

constexpr int kButtonId = 1;
constexpr int kScrollBarId = 2;

// A window DC is borrowed only to measure the fonts and is released at once.
SchedulerLayout Layout(HWND hwnd) {
  const HDC dc = GetDC(hwnd);
  const SchedulerLayout layout = MeasureScheduler(dc);
  ReleaseDC(hwnd, dc);
  return layout;
}

// The list's rows, beside the scroll bar when it shows.
RECT ListRect(HWND hwnd, const SchedulerLayout& layout) {
  RECT client;
  GetClientRect(hwnd, &client);
  client.top = layout.list_top;
  // The list loses the scroll bar's width only while the bar shows.
  if (IsWindowVisible(GetDlgItem(hwnd, kScrollBarId))) client.right -= GetSystemMetrics(SM_CXVSCROLL);
  return client;
}

int VisibleRows(HWND hwnd, const SchedulerLayout& layout) {
  RECT client;
  GetClientRect(hwnd, &client);
  // Partial rows do not count, and the result is at least 1 so paging and scrolling into view
  // still move in a window shorter than a row.
  return std::max(1, static_cast<int>((client.bottom - layout.list_top) / layout.row_height));
}

// The scroll bar shows when the rows do not all fit; the top row stays
// within what can be scrolled to.
void UpdateScrollBar(HWND hwnd) {
  const SchedulerLayout layout = Layout(hwnd);
  SchedulerState& state = Scheduler();
  const int rows = static_cast<int>(state.schedule.Rows().size());
  // This is the last useful top row: 12 rows with 5 visible give 7, and rows that all fit give 0,
  // which also hides the bar.
  const int last_first = std::max(0, rows - VisibleRows(hwnd, layout));
  // The clamp corrects a first_row that Scroll or the removal of items left out of range.
  state.first_row = std::clamp(state.first_row, 0, last_first);
  const HWND bar = GetDlgItem(hwnd, kScrollBarId);
  RECT client;
  GetClientRect(hwnd, &client);
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  // The bar runs along the right edge from the list top to the bottom of the client area.
  MoveWindow(bar, client.right - width, layout.list_top, width, std::max(0, static_cast<int>(client.bottom) - layout.list_top), TRUE);
  SendMessage(bar, SBM_SETRANGE, 0, last_first);
  SendMessage(bar, SBM_SETPOS, static_cast<WPARAM>(state.first_row), TRUE);
  ShowWindow(bar, last_first > 0 ? SW_SHOWNA : SW_HIDE);
}

void Scroll(HWND hwnd, WORD code, int thumb) {
  const int page = VisibleRows(hwnd, Layout(hwnd));
  // The moves change first_row directly, and UpdateScrollBar then clamps it, so moves past either
  // end stop there.
  int& first = Scheduler().first_row;
  switch (code) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: first = thumb; break;
    case SB_TOP: first = 0; break;
    // The row count lies past any valid top row, and the clamp turns it into the last one.
    case SB_BOTTOM: first = static_cast<int>(Scheduler().schedule.Rows().size()); break;
    default: return;
  }
  UpdateScrollBar(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  SetBkMode(dc, TRANSPARENT);
  const SchedulerLayout layout = MeasureScheduler(dc);
  SchedulerState& state = Scheduler();
  const ClockText clock = CurrentClockText();
  // The drawn text is remembered so RefreshSchedulerClock can repaint only when the text changes.
  state.shown_clock = clock.date + clock.time;
  PaintClock(dc, layout, clock);
  const RECT list = ListRect(hwnd, layout);
  const auto rows = state.schedule.Rows();
  for (std::size_t n = static_cast<std::size_t>(state.first_row); n < rows.size(); ++n) {
    const int top = list.top + (static_cast<int>(n) - state.first_row) * layout.row_height;
    // Rows starting below the list are skipped; the last row drawn may be cut off.
    if (top >= list.bottom) break;
    const RECT row{list.left, top, list.right, top + layout.row_height};
    const ScheduledItem* item = rows[n].heading ? nullptr : state.schedule.Find(rows[n].id);
    // An item gets the running mark while its command runs, matched by ID.
    PaintRow(dc, ScreenRowStyle(), row, rows[n], item, item && item->id == state.running);
    if (static_cast<int>(n) == state.selected) {
      // The selected row is inverted and gets a focus frame only while the window has the focus;
      // WM_SETFOCUS and WM_KILLFOCUS repaint to keep this current.
      InvertRect(dc, &row);
      if (GetFocus() == hwnd) DrawFocusRect(dc, &row);
    }
  }
  EndPaint(hwnd, &ps);
}

// Removes the selected entry: an item, or a heading with its date's items.
void ClearSelection() {
  SchedulerState& state = Scheduler();
  const auto rows = state.schedule.Rows();
  // A selection that is out of range or absent does nothing.
  if (state.selected < 0 || state.selected >= static_cast<int>(rows.size())) return;
  // rows was taken before any removal, so the loop below still sees every item of the date while
  // each RemoveScheduledItem changes the schedule.
  const ScheduleRow row = rows[static_cast<std::size_t>(state.selected)];
  if (!row.heading) {
    RemoveScheduledItem(row.id);
    return;
  }
  for (const ScheduleRow& other : rows) {
    // Items are removed one by one, and the heading goes with the date's last item.
    if (!other.heading && other.day == row.day) RemoveScheduledItem(other.id);
  }
}

// Selects a row (-1: none) and scrolls it into view.
void Select(HWND hwnd, int row) {
  SchedulerState& state = Scheduler();
  const int count = static_cast<int>(state.schedule.Rows().size());
  // A row out of range, such as a click below the last row or Down on the last row, clears the
  // selection.
  state.selected = row >= 0 && row < count ? row : -1;
  if (state.selected >= 0) {
    const int visible = VisibleRows(hwnd, Layout(hwnd));
    if (state.selected < state.first_row) state.first_row = state.selected;
    // A row below the view becomes the bottom row, so the list scrolls only as far as needed.
    if (state.selected >= state.first_row + visible) state.first_row = state.selected - visible + 1;
    UpdateScrollBar(hwnd);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void EnableCommands(HMENU bar) {
  // Clearing is offered only while no program runs.
  const bool idle = !RunFlag();
  const SchedulerState& state = Scheduler();
  EnableMenuItem(bar, kCmdClearSelection, MF_BYCOMMAND | (idle && state.selected >= 0 ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(bar, kCmdClearAll, MF_BYCOMMAND | (idle && !state.schedule.empty() ? MF_ENABLED : MF_GRAYED));
}

void Command(HWND hwnd, UINT command) {
  // While a program runs, Print is the only command carried out.
  if (RunFlag() && command != kCmdPrint) return;
  switch (command) {
    case kCmdClearSelection: ClearSelection(); break;
    case kCmdClearAll: ClearSchedule(); break;
    case kCmdPrint: PrintSchedulerDocument(hwnd); break;
    default: break;
  }
}

bool Create(HWND hwnd, const CREATESTRUCT* cs) {
  // lpCreateParams carries the MDICREATESTRUCT, and its lParam holds the style that
  // CreateSchedulerWindow put there.
  const auto* mcs = cs ? static_cast<const MDICREATESTRUCT*>(cs->lpCreateParams) : nullptr;
  const WORD style = static_cast<WORD>(mcs ? mcs->lParam : kDefaultSchedulerStyle);
  SetWindowWord(hwnd, kToolKind, kKindScheduler);
  SetWindowWord(hwnd, kToolNumber, 1);
  // Only the bits in kToolStyleMask are stored as the tool's flags.
  SetWindowWord(hwnd, kToolFlags, static_cast<WORD>(style & kToolStyleMask));
  const SchedulerLayout layout = Layout(hwnd);
  // The button shows the state at creation; SchedulerStateChanged keeps it current after that.
  const HWND button = CreateWindow("BUTTON", Scheduler().started ? "Stop" : "Start",
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, layout.button_width,
                                   layout.button_height, hwnd, static_cast<HMENU>(kButtonId), 0, nullptr);
  if (!button) return false;
  SendMessage(button, WM_SETFONT, SchedulerBoldFont(), FALSE);
  // The scroll bar starts hidden and of zero size; UpdateScrollBar places it on WM_SIZE and shows
  // it when needed.
  return CreateWindow("SCROLLBAR", "", WS_CHILD | DWORD{SBS_VERT}, 0, 0, 0, 0, hwnd, static_cast<HMENU>(kScrollBarId), 0,
                      nullptr) != 0;
}

LRESULT SCHEDULESRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // Returning -1 makes window creation fail when either child control could not be made.
      return Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_SIZE:
      UpdateScrollBar(hwnd);
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_VSCROLL:
      Scroll(hwnd, LOWORD(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_LBUTTONDOWN: {
      const SchedulerLayout layout = Layout(hwnd);
      // The signed 16-bit cast keeps clicks above the client area negative, so they fail the list
      // check below.
      const int y = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      SetFocus(hwnd);
      // A click on the button row only takes the focus; a click in the list selects the row under
      // it, counted from the scrolled top.
      if (y >= layout.list_top) Select(hwnd, Scheduler().first_row + (y - layout.list_top) / layout.row_height);
      return 0;
    }
    case WM_KEYDOWN:
      // Keys do nothing while a program runs.
      if (RunFlag()) return 0;
      if (wParam == VK_DELETE) ClearSelection();
      // Up stops at the first row, and Down past the last row clears the selection through Select.
      if (wParam == VK_UP && Scheduler().selected > 0) Select(hwnd, Scheduler().selected - 1);
      if (wParam == VK_DOWN) Select(hwnd, Scheduler().selected + 1);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_INITMENU:
      EnableCommands(static_cast<HMENU>(wParam));
      return 0;
    case WM_COMMAND:
      // An lParam of 0 marks a menu command; otherwise the message is a notification from a child
      // control.
      if (lParam == 0) {
        Command(hwnd, LOWORD(wParam));
      } else if (LOWORD(wParam) == kButtonId && HIWORD(static_cast<std::uintptr_t>(wParam)) == BN_CLICKED) {
        // The button does nothing while a program runs.
        if (!RunFlag()) ToggleScheduler();
      }
      return 0;
    case WM_MDIACTIVATE:
      RestyleTool(hwnd, static_cast<HWND>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      return 0;
    case WM_GETMINMAXINFO:
      return ToolMinMaxInfo(hwnd, wParam, lParam);
    case WM_CLOSE:
      // Closing only hides the Scheduler: its items keep running.
      HideTool(hwnd);
      return 0;
    case WM_DESTROY:
      ForgetTool(hwnd);
      // The stored handle is cleared only while it still names this window.
      if (Scheduler().window == hwnd) Scheduler().window = 0;
      return DefToolProc(hwnd, msg, wParam, lParam);
    default:
      return DefToolProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterSchedulerClass(HINSTANCE instance) {
  RegisterStandardControls();
  RegisterToolWindowClass(instance, kSchedulerClass, &SCHEDULESRV);
}

HWND CreateSchedulerWindow(std::string_view title, WORD style) {
  const HWND workspace = ToolWorkspace();
  if (!workspace) return 0;
  SchedulerState& state = Scheduler();
  // A new window replaces the old one, which is destroyed before the new one is made.
  if (state.window) SendMessage(workspace, WM_MDIDESTROY, state.window, 0);
  // An empty title gives "Scheduler".
  const std::string name = title.empty() ? std::string("Scheduler") : std::string(title);
  MDICREATESTRUCT mcs;
  mcs.szClass = kSchedulerClass;
  mcs.szTitle = name.c_str();
  mcs.style = ToolFrameStyle(style);
  // The style travels in lParam to WM_CREATE.
  mcs.lParam = style;
  state.window = static_cast<HWND>(SendMessage(workspace, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  if (state.window) SetCurrentTool(kKindScheduler, state.window);
  return state.window;
}

HWND SchedulerWindow() {
  const HWND window = Scheduler().window;
  // When no window exists, one is made with the default style; the result is 0 if that fails.
  return window ? window : CreateSchedulerWindow("", kDefaultSchedulerStyle);
}

void RedrawScheduler() {
  if (const HWND window = Scheduler().window) {
    // The scroll bar is reclamped before the repaint, so painting starts at a valid top row.
    UpdateScrollBar(window);
    InvalidateRect(window, nullptr, TRUE);
  }
}

void SchedulerStateChanged() {
  if (const HWND window = Scheduler().window) SetDlgItemText(window, kButtonId, Scheduler().started ? "Stop" : "Start");
}

void RefreshSchedulerClock() {
  const HWND window = Scheduler().window;
  // A hidden or absent window needs no clock refresh.
  if (!window || !IsWindowVisible(window)) return;
  const ClockText clock = CurrentClockText();
  // The comparison uses the text as it would be drawn now, so a clock rounded to minutes repaints
  // once per minute.
  if (clock.date + clock.time != Scheduler().shown_clock) InvalidateRect(window, nullptr, TRUE);
}

bool SchedulerTab(HWND active) {
  const HWND button = GetDlgItem(active, kButtonId);
  // Each call moves the focus between the button and the window itself.
  SetFocus(GetFocus() == button ? active : button);
  InvalidateRect(active, nullptr, TRUE);
  return true;
}

}  // namespace mvn
