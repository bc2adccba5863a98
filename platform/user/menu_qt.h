// The Qt side of menus (platform .cpp files and tests only).
#pragma once

#include "platform/win_types.h"

class QMenu;
class QMenuBar;

// The popup built for a menu (built on first use), or nullptr.
QMenu* QtMenuOf(HMENU menu);
// The widget of a window's menu bar, or nullptr.
QMenuBar* QtMenuBarOf(HWND hwnd);
