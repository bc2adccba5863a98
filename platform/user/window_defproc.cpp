// Default handling of window messages.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_draw.h"
#include "platform/user/input_state.h"
#include "platform/user/message.h"
#include "platform/user/message_queue.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "platform/user/window_record.h"
#include "platform/user/window_track.h"

namespace {

bool IsInputMessage(UINT msg) {
  // Covers three ranges: keyboard messages, client mouse messages through the wheel, and
  // non-client mouse messages.
  return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) ||
         (msg >= WM_MOUSEFIRST && msg <= WM_MOUSEWHEEL) ||
         (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
}

bool Inside(const RECT& r, POINT p) {
  // Half-open: the right and bottom edges are outside.
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The class background: a brush handle, or a system colour index plus one.
HBRUSH ClassBrush(const WindowRecord& w) {
  HBRUSH b = w.cls->background;
  // Values from 1 to COLOR_COUNT select system colours; for example, a background of 6 yields
  // GetSysColorBrush(5). A value of 0 means no background brush.
  if (b >= 1 && b <= COLOR_COUNT) return GetSysColorBrush(b - 1);
  return b;
}

// Tests in a fixed order: outside the window, the client area, the vertical scroll strip right of
// the client rows, the horizontal strip below the client columns, the sizing edges, the caption,
// and otherwise HTBORDER. A point right of and below the client area passes both scroll tests and
// falls to the later ones.
LRESULT HitTest(const WindowRecord& w, POINT p) {
  RECT win;
  GetWindowRect(w.hwnd, &win);
  if (!Inside(win, p)) return HTNOWHERE;
  POINT o = ClientOriginOnScreen(w);
  RECT client;
  GetClientRect(w.hwnd, &client);
  RECT cs{o.x, o.y, o.x + client.right, o.y + client.bottom};
  if (Inside(cs, p)) return HTCLIENT;
  if ((w.style & WS_VSCROLL) && p.x >= cs.right && p.y >= cs.top && p.y < cs.bottom)
    return HTVSCROLL;
  if ((w.style & WS_HSCROLL) && p.y >= cs.bottom && p.x >= cs.left && p.x < cs.right)
    return HTHSCROLL;
  RECT in = NonClientInsets(w);
  // The left inset serves as the frame width for every edge. With a 4-pixel frame and window left
  // at 100, x from 100 to 103 counts as the left edge.
  const int frame = in.left;
  if (w.style & WS_THICKFRAME) {
    const bool left = p.x < win.left + frame, right = p.x >= win.right - frame;
    const bool top = p.y < win.top + frame, bottom = p.y >= win.bottom - frame;
    // Corners are decided inside the top and bottom bands, so a point in both the top and left
    // bands gives HTTOPLEFT.
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  if ((w.style & WS_CAPTION) == WS_CAPTION && p.y < cs.top && p.y >= win.top + frame)
    return HTCAPTION;
  return HTBORDER;
}

LRESULT SysCommand(HWND hwnd, WPARAM command) {
  // The low four bits are masked off, so SC_CLOSE with extra low bits still closes. Unknown
  // commands do nothing, and every command returns 0.
  switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    default: break;
  }
  return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  // For a native control, input that came from a native event is replayed into the widget instead
  // of being handled here.
  if (IsInputMessage(msg) && DispatchingNativeEvent() && HostIsNativeControl(hwnd)) {
    ReplayNativeInput(DispatchingNativeEvent(), hwnd);
    return 0;
  }
  switch (msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      w->text = cs && cs->lpszName ? cs->lpszName : "";
      HostSyncText(*w);
      // Returning TRUE lets creation continue; CreateWindowEx aborts on 0.
      return TRUE;
    }
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      HostSyncText(*w);
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      const int size = static_cast<int>(wParam);
      if (!buffer || size <= 0) return 0;
      // wParam is the buffer size including the terminator. With text "Hello" and size 4, the
      // buffer gets "Hel" and 3 is returned.
      const int n = std::min(static_cast<int>(w->text.size()), size - 1);
      std::memcpy(buffer, w->text.data(), static_cast<std::size_t>(n));
      buffer[n] = '\0';
      return n;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      return SysCommand(hwnd, wParam);
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window.
      if (wParam == VK_F4 && !(w->style & WS_CHILD)) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_ERASEBKGND: {
      HBRUSH brush = ClassBrush(*w);
      // Returns 0 when there is no brush or no DC, so BeginPaint leaves fErase set for the
      // window's own code.
      if (!brush || !wParam) return 0;
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(static_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint clears the update region, so a window without its own paint code does not stay
      // invalid.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCHITTEST:
      // lParam carries screen coordinates, the same ones HitTest compares against GetWindowRect.
      return HitTest(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
      // Top-level windows are moved and sized by the host's window manager.
      if ((w->style & WS_CHILD) && IsTrackingHit(static_cast<LRESULT>(wParam)) && !IsZoomed(hwnd) &&
          !IsIconic(hwnd)) {
        TrackMoveOrSize(hwnd, static_cast<LRESULT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if ((w->style & WS_CHILD) && w->parent) {
        // The parent chain answers first, and any nonzero answer from it wins.
        if (LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // ActivateWindow puts the minimized flag in the high word of lParam, so a minimized window
      // does not take the focus.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(static_cast<std::uintptr_t>(lParam)))
        SetFocus(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    default:
      return 0;
  }
}
