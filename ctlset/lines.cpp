// CC_Lines: lines from a centre to every third pixel of the edges. A press
// moves the centre; any numbers put it in fill mode, where it covers its
// parent and keeps the centre in the middle.
#include "ctlset/controls.h"

namespace ctlset {
namespace {

enum Word : int { kCentreX = 0, kCentreY = 2, kFill = 4 };
constexpr int kSolid = 0;

int Get(Window hwnd, int offset) { return static_cast<std::int16_t>(Host().get_window_word(hwnd, offset)); }
void Set(Window hwnd, int offset, int value) {
  Host().set_window_word(hwnd, offset, static_cast<std::uint16_t>(value));
}

// The parent's client area, with the centre in its middle.
void CoverParent(Window hwnd) {
  Rect area{};
  Host().get_client_rect(Host().get_parent(hwnd), &area);
  Host().move_window(hwnd, 0, 0, area.right, area.bottom, 1);
  Set(hwnd, kCentreX, area.right / 2);
  Set(hwnd, kCentreY, area.bottom / 2);
  Host().invalidate(hwnd);
}

void Draw(Window hwnd, Handle dc, Rect client) {
  const std::uint32_t colour = Host().set_text_color(dc, 0);
  Host().set_text_color(dc, colour);
  const Handle pen = Host().create_pen(kSolid, 1, colour);
  const Handle old = Host().select_object(dc, pen);
  const int cx = Get(hwnd, kCentreX), cy = Get(hwnd, kCentreY);
  auto line = [&](int x, int y) {
    Host().move_to(dc, cx, cy);
    Host().line_to(dc, x, y);
  };
  for (int x = 0; x < client.right; x += 3) line(x, 0);
  for (int y = 0; y < client.bottom; y += 3) line(client.right, y);
  for (int x = client.right; x >= 0; x -= 3) line(x, client.bottom);
  for (int y = client.bottom; y >= 0; y -= 3) line(0, y);
  Host().select_object(dc, old);
  Host().delete_object(pen);
}

}  // namespace

std::intptr_t LinesProc(Window hwnd, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
  switch (msg) {
    case kCreate:
      Set(hwnd, kCentreX, 1);
      Set(hwnd, kCentreY, 1);
      return 0;
    case kEraseBackground:
      return 1;
    case kPaint:
      PaintControl(hwnd, 0, [hwnd](Handle dc, Rect client) { Draw(hwnd, dc, client); });
      return 0;
    case kLeftButtonDown:
      Set(hwnd, kCentreX, Low(lparam));
      Set(hwnd, kCentreY, High(lparam));
      Host().invalidate(hwnd);
      return 0;
    case kQuerySize:
      return Get(hwnd, kFill) ? kSizeWholeForm : Packed(200, 100);
    case kFormResized:
      if (Get(hwnd, kFill)) CoverParent(hwnd);
      return 0;
    case kSetNumbers:
      Set(hwnd, kFill, static_cast<int>(wparam));
      return 1;
    case kQueryFlags: case kQueryValue: case kQueryStringCount: case kQueryStringLength: case kGetString:
    case kSetString: case kClear:
      return 0;
    default:
      return Host().def_window_proc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace ctlset
