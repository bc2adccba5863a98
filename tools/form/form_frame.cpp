/*
 * A frame item that the user can move or resize inside its Form with the mouse. A left press
 * records the frame, the zone under the cursor and the press point in a single runtime-wide
 * FrameDrag, then captures the mouse. On release, DraggedFrame works out the new rectangle; if it
 * changed, the window is moved and the parent is notified with BN_CLICKED. WM_CANCELMODE and
 * WM_DESTROY drop the drag without moving anything. Paint draws the item's fill, a sizing band
 * while the frame is enabled, and the window text centred in a box that becomes a focus rectangle
 * while the frame has the focus.
 */
#include "tools/form/form_frame.h"

#include <algorithm>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/sys_color.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "tools/form/form_record.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

// Byte offsets: the enabled flag is at 0 (set on creation, changed by WM_ENABLE) and the font
// handle at 2.
enum FrameWord : int { kWordEnabled = 0, kWordFont = 2 };

// The press that starts a move or a resize: the zone and where it was, in
// the Form's client coordinates. One at a time, runtime-wide.
struct FrameDrag {
  // 0 means no drag is in progress.
  HWND frame = 0;
  FrameZone zone;
  POINT start{};
};
FrameDrag& Drag() {
  static FrameDrag drag;
  return drag;
}

// The zones follow the system's border width and caption-button length.
int Band() { return GetSystemMetrics(SM_CXFRAME); }
int Corner() { return GetSystemMetrics(SM_CXSIZE); }

// Converts a mouse point in the frame's client coordinates into the parent Form's client
// coordinates, the same coordinates Release uses for the frame's rectangle.
POINT InForm(HWND frame, LPARAM lParam) {
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(frame, &at);
  ScreenToClient(GetParent(frame), &at);
  return at;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  COLORREF text_color = RGB(0, 0, 0);
  HBRUSH brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  FormRecord* record = FormRecordOf(GetParent(hwnd));
  if (const FormItem* item = record ? ItemOfWindow(*record, hwnd) : nullptr) {
    text_color = item->text_color;
    if (item->brush) brush = item->brush;
  }
  // The fill covers the whole client area, and a black one-pixel outline is drawn on top of it.
  FillRect(dc, &client, brush);
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  FrameRect(dc, &client, black);
  RECT inner = client;
  if (GetWindowWord(hwnd, kWordEnabled)) {
    // The sizing band, in the active-border colour for black text, with its
    // innermost line black and marks where the corners end.
    const int band = Band();
    const HBRUSH band_brush =
        CreateSolidBrush(text_color == RGB(0, 0, 0) ? GetSysColor(COLOR_ACTIVEBORDER) : text_color);
    // Rings from 1 to band - 1 lie inside the outer black line: with a band of 4, rings 1, 2 and 3
    // are coloured and the black inner frame sits at 4.
    for (int i = 1; i < band; ++i) {
      const RECT ring{i, i, client.right - i, client.bottom - i};
      FrameRect(dc, &ring, band_brush);
    }
    DeleteObject(band_brush);
    inner = {band, band, client.right - band, client.bottom - band};
    FrameRect(dc, &inner, black);
    const int c = Corner();
    // Eight one-pixel marks, two across the band on each side, each c pixels from a corner.
    const RECT marks[] = {{c, 0, c + 1, band},
                          {client.right - c - 1, 0, client.right - c, band},
                          {c, client.bottom - band, c + 1, client.bottom},
                          {client.right - c - 1, client.bottom - band, client.right - c, client.bottom},
                          {0, c, band, c + 1},
                          {client.right - band, c, client.right, c + 1},
                          {0, client.bottom - c - 1, band, client.bottom - c},
                          {client.right - band, client.bottom - c - 1, client.right, client.bottom - c}};
    for (const RECT& mark : marks) FillRect(dc, &mark, black);
  }
  // The text in the middle, in a rectangle (a focus rectangle while the
  // frame has the focus).
  const auto font = static_cast<HFONT>(GetWindowWord(hwnd, kWordFont));
  const HGDIOBJ old_font = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  SetTextColor(dc, text_color);
  SetBkMode(dc, TRANSPARENT);
  std::string text = WindowTextOf(hwnd);
  // An empty text is shown as "text" so the frame still has a visible label.
  if (text.empty()) text = "text";
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  RECT area = inner;
  // The rule matches the caption's: with 16-pixel text, an inner height of 25 wraps and 24 does
  // not.
  const bool wrap = 2 * (inner.bottom - inner.top) > 3 * tm.tmHeight;
  RECT measured = area;
  // DT_CALCRECT only measures the text into `measured`; nothing is drawn yet.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &measured,
           DT_CALCRECT | DT_CENTER | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  const int w = measured.right - measured.left, h = measured.bottom - measured.top;
  // The box is centred in the area, with 2 extra pixels on each side and 1 above and below: an
  // area from 0 to 100 with text 40 wide gives a box from 28 to 72.
  RECT box{(area.left + area.right - w) / 2 - 2, (area.top + area.bottom - h) / 2 - 1,
           (area.left + area.right + w) / 2 + 2, (area.top + area.bottom + h) / 2 + 1};
  RECT text_rect{box.left + 2, box.top + 1, box.right - 2, box.bottom - 1};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &text_rect,
           DT_CENTER | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  if (GetFocus() == hwnd) {
    DrawFocusRect(dc, &box);
  } else {
    FrameRect(dc, &box, black);
  }
  SelectObject(dc, old_font);
  EndPaint(hwnd, &ps);
}

void Release(HWND hwnd, LPARAM lParam) {
  FrameDrag& drag = Drag();
  // Only the frame that started the drag reacts; any other button release is ignored.
  if (drag.frame != hwnd) return;
  drag.frame = 0;
  ReleaseCapture();
  const POINT at = InForm(hwnd, lParam);
  RECT area{};
  GetClientRect(GetParent(hwnd), &area);
  RECT now{};
  GetWindowRect(hwnd, &now);
  // The frame's rectangle in the Form's client coordinates, the same as those of the press and
  // release points.
  POINT corner{now.left, now.top};
  ScreenToClient(GetParent(hwnd), &corner);
  const RECT frame{corner.x, corner.y, corner.x + now.right - now.left, corner.y + now.bottom - now.top};
  const RECT moved = DraggedFrame(frame, drag.zone, at.x - drag.start.x, at.y - drag.start.y, area);
  // A press and release with no change neither moves the frame nor notifies the parent.
  if (moved.left == frame.left && moved.top == frame.top && moved.right == frame.right && moved.bottom == frame.bottom)
    return;
  MoveWindow(hwnd, moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top, TRUE);
  // The parent learns of the new position or size as a click from this frame.
  NotifyParentCommand(hwnd, BN_CLICKED);
}

}  // namespace

FrameZone FrameZoneAt(POINT at, int width, int height, int band, int corner) {
  FrameZone zone;
  const bool near_left = at.x < band, near_right = at.x >= width - band;
  const bool near_top = at.y < band, near_bottom = at.y >= height - band;
  // A corner reaches along each edge as far as a caption button is long.
  const bool corner_x = at.x < corner || at.x >= width - corner;
  const bool corner_y = at.y < corner || at.y >= height - corner;
  // With width 100, band 4 and corner 18, a press at (10, 2) sets both left and top, while one at
  // (50, 2) sets only top.
  zone.left = near_left || ((near_top || near_bottom) && corner_x && at.x < corner);
  zone.right = near_right || ((near_top || near_bottom) && corner_x && at.x >= width - corner);
  zone.top = near_top || ((near_left || near_right) && corner_y && at.y < corner);
  zone.bottom = near_bottom || ((near_left || near_right) && corner_y && at.y >= height - corner);
  return zone;
}

RECT DraggedFrame(RECT frame, FrameZone zone, int dx, int dy, RECT area) {
  // The frame moves whole with its size kept and is clamped inside the area; a frame wider or
  // taller than the area is held at the area's left or top edge.
  if (zone.Inner()) {
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    const int left = std::clamp(frame.left + dx, area.left, std::max(area.left, area.right - w));
    const int top = std::clamp(frame.top + dy, area.top, std::max(area.top, area.bottom - h));
    return {left, top, left + w, top + h};
  }
  RECT r = frame;
  // Each chosen edge moves on its own; it stays inside the area and keeps at least one pixel of
  // width or height.
  if (zone.left) r.left = std::clamp(frame.left + dx, area.left, frame.right - 1);
  if (zone.right) r.right = std::clamp(frame.right + dx, frame.left + 1, area.right);
  if (zone.top) r.top = std::clamp(frame.top + dy, area.top, frame.bottom - 1);
  if (zone.bottom) r.bottom = std::clamp(frame.bottom + dy, frame.top + 1, area.bottom);
  return r;
}

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // A new frame starts enabled, so it shows its sizing band.
      SetWindowWord(hwnd, kWordEnabled, 1);
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_ENABLE:
      SetWindowWord(hwnd, kWordEnabled, wParam != 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETTEXT: {
      // A change of focus repaints the frame, so the box switches between the focus rectangle and
      // the black outline.
      const LRESULT done = msg == WM_SETTEXT ? DefWindowProc(hwnd, msg, wParam, lParam) : 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return done;
    }
    case WM_SETFONT:
      SetWindowWord(hwnd, kWordFont, static_cast<WORD>(wParam));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowWord(hwnd, kWordFont);
    case WM_LBUTTONDOWN: {
      // A disabled frame still takes the focus but does not start a drag.
      SetFocus(hwnd);
      if (!GetWindowWord(hwnd, kWordEnabled)) return 0;
      RECT client{};
      GetClientRect(hwnd, &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The zone is found in the frame's own coordinates, while the start point is kept in the
      // Form's coordinates.
      Drag() = {hwnd, FrameZoneAt(at, client.right, client.bottom, Band(), Corner()), InForm(hwnd, lParam)};
      SetCapture(hwnd);
      return 0;
    }
    case WM_LBUTTONUP:
      Release(hwnd, lParam);
      return 0;
    case WM_CANCELMODE:
      // The capture taken away: nothing moves.
      if (Drag().frame == hwnd) {
        Drag().frame = 0;
        ReleaseCapture();
      }
      return 0;
    case WM_DESTROY:
      // Clearing the drag here means no later message finds a drag that belongs to a destroyed
      // window.
      if (Drag().frame == hwnd) Drag().frame = 0;
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace mvn
