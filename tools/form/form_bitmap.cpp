/*
 * Runs the bitmap window class: it paints the window's bitmap stretched to the client area and
 * turns mouse and space-bar input into commands sent to the parent. All per-window state sits in
 * five window words: the bitmap handle, the button flag, the inverted flag and the last press
 * point. SetItemBitmap fills the first two when the item is created. The window then owns the
 * bitmap and deletes it on WM_DESTROY. A plain bitmap reports at once on a press. A button
 * captures the mouse, inverts itself while the pointer stays inside, and reports on a release
 * inside.
 */
#include "tools/form/form_bitmap.h"

#include <string>

#include "core/find_program.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int { kNotFound = 1169, kNotBitmap = 1170 };

// Window words (byte offsets).
enum BitmapWord : int {
  kWordBitmap = 0,
  kWordButton = 2,
  kWordInverted = 4,
  kWordPressX = 6,
  // Each word is two bytes, so the five words need the ten extra bytes kBitmapBytes asks for.
  kWordPressY = 8,
};

// Right and bottom are exclusive. With a 40 by 20 client area, (39, 19) is inside and (40, 5) is
// not. Coordinates are read signed because a captured mouse can report points left of or above the
// window.
bool Inside(HWND hwnd, LPARAM lParam) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  return x >= 0 && y >= 0 && x < client.right && y < client.bottom;
}

void SetInverted(HWND hwnd, bool inverted) {
  // Invalidates only when the state really changes, so mouse moves that stay on one side cost no
  // repaint.
  if ((GetWindowWord(hwnd, kWordInverted) != 0) == inverted) return;
  SetWindowWord(hwnd, kWordInverted, inverted);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  const auto bitmap = static_cast<HBITMAP>(GetWindowWord(hwnd, kWordBitmap));
  const SIZE size = ItemBitmapSize(hwnd);
  if (bitmap) {
    HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // The whole bitmap is scaled to the whole client area; a 32 by 32 bitmap in a 64 by 48 window
    // is drawn twice as wide and 1.5 times as tall.
    StretchBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, size.cx, size.cy, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  // Inversion and the focus rectangle are drawn after the bitmap so they land on top of it.
  if (GetWindowWord(hwnd, kWordInverted)) InvertRect(dc, &client);
  if (GetFocus() == hwnd) DrawFocusRect(dc, &client);
  EndPaint(hwnd, &ps);
}

// Coordinates are kept as 16-bit words; LastBitmapPress reads them back as signed, so negative
// values survive the round trip.
void Report(HWND hwnd, POINT at) {
  SetWindowWord(hwnd, kWordPressX, static_cast<WORD>(at.x));
  SetWindowWord(hwnd, kWordPressY, static_cast<WORD>(at.y));
  NotifyParentCommand(hwnd, BN_CLICKED);
}

}  // namespace

LRESULT BitmapProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Read on every message, so SetItemBitmap can switch a window between plain bitmap and button.
  const bool button = GetWindowWord(hwnd, kWordButton) != 0;
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, so the stretched bitmap is drawn without a flash of
      // background colour first.
      return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      if (!button) {
        Report(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      }
      SetCapture(hwnd);
      SetInverted(hwnd, true);
      return 0;
    case WM_MOUSEMOVE:
      // While captured, the pressed look follows the pointer: it clears when the pointer is
      // dragged out and returns when it comes back.
      if (button && GetCapture() == hwnd) SetInverted(hwnd, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP:
      // A release is ignored when capture was already lost, e.g. after WM_CANCELMODE, so no
      // command is reported.
      if (!button || GetCapture() != hwnd) return 0;
      ReleaseCapture();
      SetInverted(hwnd, false);
      if (Inside(hwnd, lParam)) Report(hwnd, {0, 0});
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      SetInverted(hwnd, false);
      return 0;
    case WM_KEYDOWN:
      // The space bar reports for both plain bitmaps and buttons, always at (0, 0).
      if (wParam == VK_SPACE) Report(hwnd, {0, 0});
      return 0;
    case WM_DESTROY:
      if (const WORD bitmap = GetWindowWord(hwnd, kWordBitmap)) DeleteObject(static_cast<HBITMAP>(bitmap));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

HBITMAP LoadBitmapFile(std::string_view name) {
  const std::string file(name);
  const auto bytes = ReadProgramPathFile(name, ".bmp");
  // A missing file and an unusable file get different messages. The second also covers a file that
  // parses but yields no device bitmap.
  if (!bytes) {
    ReportError(kNotFound, file);
    return 0;
  }
  const auto image = ParseBmpFile(*bytes);
  HBITMAP bitmap = 0;
  if (image) {
    HDC screen = GetDC(0);
    bitmap = CreateDIBitmap(screen, &image->header(), CBM_INIT, image->pixels.data(),
                            reinterpret_cast<const BITMAPINFO*>(image->info.data()), DIB_RGB_COLORS);
    ReleaseDC(0, screen);
  }
  if (!bitmap) ReportError(kNotBitmap, file);
  return bitmap;
}

void SetItemBitmap(HWND window, HBITMAP bitmap, bool button) {
  SetWindowWord(window, kWordBitmap, static_cast<WORD>(bitmap));
  SetWindowWord(window, kWordButton, button);
}

SIZE ItemBitmapSize(HWND window) {
  BITMAP info{};
  const auto bitmap = static_cast<HBITMAP>(GetWindowWord(window, kWordBitmap));
  // Gives (0, 0) when the window has no bitmap or the handle can't be queried.
  if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

POINT LastBitmapPress(HWND window) {
  return {static_cast<std::int16_t>(GetWindowWord(window, kWordPressX)),
          static_cast<std::int16_t>(GetWindowWord(window, kWordPressY))};
}

}  // namespace mvn
