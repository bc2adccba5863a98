// Movable frames: the "MvFFr" class, a rectangle that the user moves (by
// its inner area) and sizes (by its edges and corners) inside the Form.
// After a press, the move or size change it makes reports a command to
// the Form.
#pragma once

#include "platform/win_types.h"

namespace mvn {

inline constexpr const char* kFrameClass = "MvFFr";
// Window words: enabled, font.
inline constexpr int kFrameBytes = 4;

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The zones of a frame under a point of its client area: the edges it
// grabs (left, top, right, bottom), none of them for the inner area.
struct FrameZone {
  bool left = false, top = false, right = false, bottom = false;
  bool Inner() const { return !left && !top && !right && !bottom; }
};
// `band` is the sizing band's thickness, `corner` the length of a corner.
FrameZone FrameZoneAt(POINT at, int width, int height, int band, int corner);

// The frame's new rectangle after the mouse moved by (dx, dy) with the
// zone grabbed, kept inside `area` with every edge at least a pixel from
// its opposite.
RECT DraggedFrame(RECT frame, FrameZone zone, int dx, int dy, RECT area);

}  // namespace mvn
