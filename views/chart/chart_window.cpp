/*
 * Runs the Chart window: a map keyed by window handle owns each Chart's state, created on
 * WM_CREATE and erased on WM_DESTROY, and every other function reaches it through ChartStateOf.
 * Sizing and key changes go through RelayoutChart, which places the scroll bar, measures the
 * screen fonts on a window DC and lays out the record, while painting draws from the stored record
 * and geometry. Scroll messages move record.scroll for index and date-time axes only. A left press
 * either takes the key for a captured drag, ended by the button release or by destruction, or
 * turns into a click event whose position is relative to the plot body laid out last.
 */
#include "views/chart/chart_window.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/position_resolve.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/controls.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "tools/framework/font_description.h"
#include "tools/framework/font_table.h"
#include "tools/framework/tool_commands.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "views/chart/chart_data.h"
#include "views/chart/chart_print.h"

namespace mvn {
namespace {

// The child id by which ScrollBarOf finds the scroll bar again with GetDlgItem.
constexpr WORD kScrollBarId = 7;

// The map is built on first use and owns every ChartState.
std::map<HWND, std::unique_ptr<ChartState>>& States() {
  static std::map<HWND, std::unique_ptr<ChartState>> states;
  return states;
}

// Falls back to the default font when the name does not parse or no font matches it.
HFONT FontNamed(const char* name) {
  const auto description = ParseFontName(name);
  const auto matched = description ? CreateMatchingFont(*description) : std::nullopt;
  if (!matched) return DefaultFont();
  TakeFont(matched->font);
  return matched->font;
}

int TextHeight(HDC dc, HFONT font) {
  // The previous font is selected back, so the caller's DC is left as it was.
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint(dc, "|y", 2, &size);
  SelectObject(dc, old);
  return size.cy;
}

HWND ScrollBarOf(HWND chart) { return GetDlgItem(chart, kScrollBarId); }

bool Create(HWND chart, const CREATESTRUCT* cs) {
  const auto [number, style] = ToolCreationOf(cs);
  SetWindowWord(chart, kToolKind, kKindChart);
  SetWindowWord(chart, kToolNumber, static_cast<WORD>(number));
  // A Chart inside a Form is marked kToolNoRestyle, and every Chart gets the horizontal-scroll
  // flag.
  const WORD in_form = ToolForm(chart) ? kToolNoRestyle : 0;
  SetWindowWord(chart, kToolFlags, static_cast<WORD>((style & kToolStyleMask) | kToolHScroll | in_form));
  auto state = std::make_unique<ChartState>();
  state->record.panes.resize(1);
  state->takes_input = ToolForm(chart) || (style & kToolHotClick);
  // Created hidden and with no size; ChartArea sizes and shows it once there is something to
  // scroll.
  const HWND bar = CreateWindow("SCROLLBAR", "", DWORD{WS_CHILD} | DWORD{SBS_HORZ}, 0, 0, 0, 0, chart, kScrollBarId, 0, nullptr);
  // Returning before the map insert means a failed creation keeps no state, and WM_CREATE answers
  // -1.
  if (!bar) return false;
  States()[chart] = std::move(state);
  return true;
}

// The client area left to the Chart above its scroll bar, which shows only
// while the view is narrower than the x range.
RECT ChartArea(HWND chart, const ChartRecord& record) {
  RECT client{};
  GetClientRect(chart, &client);
  const HWND bar = ScrollBarOf(chart);
  // The bar shows only when MaxScroll is above 0, and it then takes its height from the bottom of
  // the area.
  const bool scrolls = MaxScroll(record) > 0;
  const int bar_height = GetSystemMetrics(SM_CYHSCROLL);
  if (scrolls) {
    client.bottom -= bar_height;
    MoveWindow(bar, 0, client.bottom, client.right, bar_height, TRUE);
    SendMessage(bar, SBM_SETRANGE, 0, MAKELPARAM(0, MaxScroll(record)));
    SendMessage(bar, SBM_SETPOS, static_cast<WPARAM>(record.scroll), 0);
  }
  // When nothing scrolls, the bar is hidden and the whole client area is returned.
  ShowWindow(bar, scrolls ? SW_SHOW : SW_HIDE);
  return client;
}

void Paint(HWND chart) {
  PAINTSTRUCT ps{};
  const HDC dc = BeginPaint(chart, &ps);
  if (ChartState* state = ChartStateOf(chart)) {
    // Metrics are measured afresh on each paint DC.
    const ChartMetrics metrics = MeasureChart(dc, ScreenChartFonts());
    DrawChart(dc, state->record, state->geometry, metrics, ScreenChartFonts());
  }
  EndPaint(chart, &ps);
}

void Scroll(HWND chart, WORD code, int thumb) {
  ChartState* state = ChartStateOf(chart);
  if (!state) return;
  ChartRecord& record = state->record;
  // A numeric x-axis does not scroll.
  if (record.x_kind != XAxisKind::kIndex && record.x_kind != XAxisKind::kDateTime) return;
  ScrollRequest request;
  switch (code) {
    case SB_LINEUP: request = ScrollRequest::kLineLeft; break;
    case SB_LINEDOWN: request = ScrollRequest::kLineRight; break;
    case SB_PAGEUP: request = ScrollRequest::kPageLeft; break;
    case SB_PAGEDOWN: request = ScrollRequest::kPageRight; break;
    // A thumb drag moves nothing until the thumb is released.
    case SB_THUMBPOSITION: request = ScrollRequest::kThumb; break;
    // Other codes, such as SB_THUMBTRACK, are ignored.
    default: return;
  }
  // ScrollTarget clamps the target: with a 40-wide view over 0..199, a thumb at 500 gives 160.
  const int target = ScrollTarget(record, request, thumb);
  // An unchanged target skips the scroll bar update and the repaint.
  if (target == record.scroll) return;
  record.scroll = target;
  SendMessage(ScrollBarOf(chart), SBM_SETPOS, static_cast<WPARAM>(target), 0);
  RepaintChart(chart);
}

POINT PointOf(LPARAM lParam) {
  // The words are read as signed 16-bit values, so captured points left of or above the client
  // area come out negative.
  return {static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))),
          static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
}

// Half-open: the right and bottom edges are outside.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The key being dragged with the mouse: the Chart and where in the key it
// was taken.
struct KeyDrag {
  // 0 means that no drag is under way.
  HWND chart = 0;
  // The offset of the press from the key's top-left corner, kept so that the key does not jump
  // under the mouse.
  POINT grip{};
};

// A single drag for all Charts, since only one window can hold the mouse capture.
KeyDrag& Dragging() {
  static KeyDrag drag;
  return drag;
}

// A press on the key takes it; it follows the mouse, inside the Chart, until
// the button is released.
bool TakeKey(HWND chart, const ChartState& state, POINT at) {
  const RECT& key = state.geometry.key;
  if (!state.record.key_shown || !Inside(key, at)) return false;
  Dragging() = {chart, {at.x - key.left, at.y - key.top}};
  // The capture keeps mouse moves coming even outside the window.
  SetCapture(chart);
  return true;
}

void DragKey(HWND chart, POINT at) {
  ChartState* state = ChartStateOf(chart);
  // Moves are ignored unless this Chart holds the drag.
  if (!state || Dragging().chart != chart) return;
  ChartGeometry& g = state->geometry;
  const int width = g.key.right - g.key.left, height = g.key.bottom - g.key.top;
  // The key is kept inside the client area: with a client 300 wide, a key 80 wide, a grip of 10
  // and the mouse at 400, left is 390, clamped to 220. A key wider than the client sits at 0.
  const int left = std::clamp<int>(at.x - Dragging().grip.x, 0, std::max<int>(g.client.right - width, 0));
  const int top = std::clamp<int>(at.y - Dragging().grip.y, 0, std::max<int>(g.client.bottom - height, 0));
  // Pixel positions are codes of their own (0 and up).
  state->record.key_left = static_cast<std::int16_t>(left);
  state->record.key_top = static_cast<std::int16_t>(top);
  const HDC dc = GetDC(chart);
  // Only the key is laid out again, not the whole chart.
  LayoutKey(state->record, g, MeasureChart(dc, ScreenChartFonts()));
  ReleaseDC(chart, dc);
  RepaintChart(chart);
}

void DropKey(HWND chart) {
  if (Dragging().chart != chart) return;
  Dragging() = {};
  ReleaseCapture();
}

void Click(HWND chart, LPARAM lParam) {
  ChartState* state = ChartStateOf(chart);
  if (!state || !state->takes_input) return;
  const POINT at = PointOf(lParam);
  // The key is tried first, so a press on a key that overlaps the body starts a drag instead of
  // sending a click.
  if (TakeKey(chart, *state, at)) return;
  const RECT& body = state->geometry.body;
  if (!Inside(body, at)) return;
  // Both data are pixel offsets from the body's top-left corner, turned into position values.
  DeliverToolEvent(chart, {.code = kEventClick,
                           .datum1 = PixelsToPositionValue(at.x - body.left),
                           .datum2 = PixelsToPositionValue(at.y - body.top)});
}

}  // namespace

ChartState* ChartStateOf(HWND chart) {
  const auto found = States().find(chart);
  return found == States().end() ? nullptr : found->second.get();
}

const ChartFonts& ScreenChartFonts() {
  // Created once, on the first call, and kept for the program's life.
  static const ChartFonts fonts{FontNamed("Helv-8"), FontNamed("Helv-8/B"), FontNamed("Courier-10")};
  return fonts;
}

ChartMetrics MeasureChart(HDC dc, const ChartFonts& fonts) {
  ChartMetrics m;
  m.label_height = TextHeight(dc, fonts.label);
  m.title_height = TextHeight(dc, fonts.title);
  const HGDIOBJ old = SelectObject(dc, fonts.title);
  SIZE w{};
  GetTextExtentPoint(dc, "W", 1, &w);
  SelectObject(dc, old);
  m.title_w = w.cx;
  const HFONT label = fonts.label;
  // The lambda holds the DC by value, so label_width works only while that DC is valid:
  // RelayoutChart and DragKey use it before ReleaseDC.
  m.label_width = [dc, label](std::string_view text) {
    const HGDIOBJ previous = SelectObject(dc, label);
    SIZE size{};
    GetTextExtentPoint(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    return static_cast<int>(size.cx);
  };
  return m;
}

void RelayoutChart(HWND chart) {
  ChartState* state = ChartStateOf(chart);
  if (!state) return;
  // ChartArea must come first, because it takes the scroll bar's height from the area that
  // LayoutChart fills.
  const RECT area = ChartArea(chart, state->record);
  const HDC dc = GetDC(chart);
  LayoutChart(state->record, state->geometry, MeasureChart(dc, ScreenChartFonts()), area);
  ReleaseDC(chart, dc);
  RepaintChart(chart);
}

void RepaintChart(HWND chart) { InvalidateRect(chart, nullptr, TRUE); }

LRESULT CHARTSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // -1 makes window creation fail.
      return Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
    case WM_SIZE:
      RelayoutChart(hwnd);
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased, so no default erase runs before Paint.
      return 1;
    case WM_HSCROLL:
      Scroll(hwnd, LOWORD(static_cast<std::uintptr_t>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_LBUTTONDOWN:
      Click(hwnd, lParam);
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_MOUSEMOVE:
      DragKey(hwnd, PointOf(lParam));
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_LBUTTONUP:
      DropKey(hwnd);
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_DESTROY:
      // A drag in progress ends and the capture is released before the state goes away.
      DropKey(hwnd);
      ForgetTool(hwnd);
      States().erase(hwnd);
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_MDIACTIVATE:
      if (ChartState* state = ChartStateOf(hwnd))
        state->takes_input = wParam != 0 || (GetWindowWord(hwnd, kToolFlags) & kToolHotClick);
      RestyleTool(hwnd, static_cast<HWND>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      return 0;
    case WM_GETMINMAXINFO:
      return ToolMinMaxInfo(hwnd, wParam, lParam);
    case WM_COMMAND:
      // A zero lParam means the command did not come from a child control.
      if (lParam == 0 && LOWORD(wParam) == kCmdPrint) {
        PrintChartDocument(hwnd);
        return 0;
      }
      return DefToolProc(hwnd, msg, wParam, lParam);
    case WM_CLOSE:
      // The SetProc procedure may keep the Chart open.
      return CloseToolWhenAllowed(hwnd, msg, wParam, lParam);
    default:
      return DefToolProc(hwnd, msg, wParam, lParam);
  }
}

void RegisterChartClass(HINSTANCE instance) {
  // The standard controls are registered first, since each Chart creates a scroll bar child.
  RegisterStandardControls();
  RegisterToolWindowClass(instance, kChartClass, &CHARTSRV);
}

HWND CreateChartWindow(HWND client, int number, std::string_view title, WORD style) {
  return CreateWorkspaceTool(client, kChartClass, number, title, style);
}

HWND CreateChartInForm(HWND form, int number, std::string_view title) {
  return CreateToolInForm(form, kChartClass, number, title);
}

}  // namespace mvn
