/*
 * Moves a window by the screen size: centred across, and down by a 1/down_part share of the
 * leftover height.
 */
#include "install/dialog_placement.h"

#include "platform/user/system_metrics.h"
#include "platform/user/window.h"

void PlaceOnScreen(HWND window, int down_part) {
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  MoveWindow(window, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
             (GetSystemMetrics(SM_CYSCREEN) - height) / down_part, width, height, TRUE);
}
