// Menu tools: hidden "MvMnu" windows in the workspace, each with its
// pull-down menu. A Menu that goes takes its items, keys and bar entry
// with it.
#pragma once

#include <string_view>

#include "platform/user/menu.h"

namespace mvn {

inline constexpr const char* kMenuClass = "MvMnu";

void RegisterMenuClass(HINSTANCE instance);
// A Menu with its (empty) pull-down menu titled `title`, entered in the bar
// table unshown; 0 when it cannot be made.
HWND CreateMenuTool(HWND workspace, int number, std::string_view title);
HMENU MenuPopup(HWND menu_tool);

}  // namespace mvn
