// The visible area of a window, worked out from the window tree: its
// rectangle, clipped by every ancestor's client area, less every visible
// window stacked above it or above one of its ancestors.
#include "shell/visible_area.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"
#include "platform/user/window.h"

namespace mvn {
namespace {

HRGN ScreenRegionOf(HWND window, bool client_only) {
  RECT rect{};
  if (client_only) {
    GetClientRect(window, &rect);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    rect = RECT{origin.x, origin.y, origin.x + rect.right, origin.y + rect.bottom};
  } else {
    GetWindowRect(window, &rect);
  }
  return CreateRectRgnIndirect(&rect);
}

void Combine(HRGN area, HWND window, bool client_only, int mode) {
  HRGN other = ScreenRegionOf(window, client_only);
  CombineRgn(area, area, other, mode);
  DeleteObject(other);
}

}  // namespace

bool VisibleAreaIsOneRectangle(HWND window) {
  if (window == 0 || !IsWindowVisible(window)) return false;
  HRGN area = ScreenRegionOf(window, false);
  for (HWND level = window; GetParent(level) != 0; level = GetParent(level)) {
    Combine(area, GetParent(level), true, RGN_AND);
    for (HWND above = GetWindow(level, GW_HWNDPREV); above != 0; above = GetWindow(above, GW_HWNDPREV)) {
      if (IsWindowVisible(above)) Combine(area, above, false, RGN_DIFF);
    }
  }
  RECT box{};
  int kind = GetRgnBox(area, &box);
  DeleteObject(area);
  return kind == SIMPLEREGION;
}

}  // namespace mvn
