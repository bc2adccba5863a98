// Whether the part of a window that can be seen on screen is one plain
// rectangle: not cut by windows above it, by its own or by its ancestors'.
#pragma once

#include "platform/win_types.h"

namespace mvn {

// False as well when nothing of the window can be seen.
bool VisibleAreaIsOneRectangle(HWND window);

}  // namespace mvn
