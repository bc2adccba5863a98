// The menu table, for the menu's own .cpp files.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

struct MenuItemRecord {
  UINT flags = 0;      // MF_ flags less MF_BYPOSITION
  UINT id = 0;         // the command id (0 for separators and popups)
  HMENU popup = 0;     // with MF_POPUP
  std::string text;    // Windows-1252
};

struct MenuRecord {
  bool popup = false;
  std::vector<MenuItemRecord> items;
};

MenuRecord* FindMenuRecord(HMENU menu);

// The Qt side: drops what was built for a menu that goes away.
void ForgetQtMenu(HMENU menu);

// Shows, at the left end of a window's menu bar, the system box of its
// maximized MDI child (0 removes it); a double click on the box closes the
// child. Nothing happens for a window without a menu bar.
void ShowChildSystemBox(HWND hwnd, HWND child);
