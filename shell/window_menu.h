// The frame menu's states and the Window menu's list of tool windows,
// rebuilt each time the menu opens; the "Select Window" dialog; Tile,
// Cascade and Arrange Icons.
#pragma once

#include <vector>

#include "platform/win_types.h"
#include "shell/window_list.h"

namespace mvn {

// The visible tool windows of the workspace (children of the MDI client
// without owner, at most 127), sorted by title.
std::vector<ListedWindow> CollectToolWindows(HWND client);

// Enables or grays the File and Edit items and rebuilds the Window popup.
void UpdateFrameMenu(HMENU bar, HMENU window_popup, HWND client);

// Activates the n-th window (1-based) of the sorted list.
void ActivateListedWindow(HWND client, int n);

// The "Select Window" dialog listing every tool window; activates the one
// chosen.
void SelectWindowDialog(HWND frame, HWND client);

// Tiles or cascades the tool windows; tools that cannot be moved by the
// user are kept out of the arrangement.
void ArrangeToolWindows(HWND client, UINT message);

}  // namespace mvn
