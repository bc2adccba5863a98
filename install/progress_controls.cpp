/*
 * Window procedures and registration for the progress dialog's bar and text controls. The bar
 * keeps its range and its position as two 16-bit words in its extra window bytes. Each range or
 * position message rewrites one word and repaints at once, and painting reads both words back.
 * Both controls paint their whole client area opaquely and return 1 for WM_ERASEBKGND, so no
 * separate erase is needed.
 */
#include "install/progress_controls.h"

#include <algorithm>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/text.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"

namespace {

// Byte offsets into the four extra bytes registered for the bar class.
enum : int { kRangeWord = 0, kPositionWord = 2 };

void PaintProgressBar(HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  RECT all;
  GetClientRect(hwnd, &all);
  const int range = GetWindowWord(hwnd, kRangeWord);
  // Clamped so a position past the range draws a full bar: with range 100, position 130 draws as
  // 100.
  const int position = std::min<int>(GetWindowWord(hwnd, kPositionWord), range);
  RECT done = all;
  // Client width 200, range 50 and position 10 give done.right = left + 200*10/50 = left + 40;
  // range 0 draws nothing done and never divides by zero.
  done.right = range > 0 ? all.left + (all.right - all.left) * position / range : all.left;
  RECT rest = all;
  // The two parts meet without overlap and together cover the client area.
  rest.left = done.right;
  FillRect(dc, &done, GetSysColorBrush(COLOR_HIGHLIGHT));
  FillRect(dc, &rest, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &all, GetSysColorBrush(COLOR_WINDOWTEXT));
  EndPaint(hwnd, &ps);
}

void Repaint(HWND hwnd) {
  // FALSE skips erasing; UpdateWindow paints now instead of on the next message loop pass, so
  // changes show while the installer is busy.
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

LRESULT StaticTextProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // painting is opaque: nothing to erase
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(hwnd, &ps);
      RECT rect;
      GetClientRect(hwnd, &rect);
      char text[256];
      // Text longer than 255 characters is cut by the buffer.
      const int length = GetWindowText(hwnd, text, sizeof text);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rect, text, length, nullptr);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      // The default handler stores the new text first, so the repaint draws it.
      const LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
      Repaint(hwnd);
      return result;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT PROBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case PRO_SETRANGE:
    case PRO_SETPOS:
    case PRO_DELTAPOS: {
      const int index = msg == PRO_SETRANGE ? kRangeWord : kPositionWord;
      // PRO_DELTAPOS adds to the stored position; the other two store wParam itself.
      const WORD base = msg == PRO_DELTAPOS ? GetWindowWord(hwnd, kPositionWord) : 0;
      // Stored as 16 bits: a range of 70000 keeps 4464.
      SetWindowWord(hwnd, index, static_cast<WORD>(base + wParam));
      Repaint(hwnd);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintProgressBar(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

bool RegisterProgressControls(HINSTANCE instance) {
  WNDCLASS bar;
  bar.lpfnWndProc = PROBARPROC;
  bar.cbWndExtra = 4;
  bar.hInstance = instance;
  bar.lpszClassName = kProgressBarClass;
  WNDCLASS text;
  text.lpfnWndProc = StaticTextProc;
  text.hInstance = instance;
  text.lpszClassName = kStaticTextClass;
  // The text class is registered only when the bar class was.
  return RegisterClass(&bar) != 0 && RegisterClass(&text) != 0;
}
