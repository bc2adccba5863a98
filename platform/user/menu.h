// Menus: menu bars and popup menus addressed by handles.
//
// A menu is a list of items (strings with an id, separators, and popups that
// own another menu). A window's menu bar is shown across the top of its
// client area; the window procedure places its other children below it
// (LayoutMenuBar, which DefFrameProc calls). Item texts are Windows-1252;
// "&" marks the mnemonic ("&&" is an ampersand) and the text after a tab is
// shown right-aligned as the item's key.
//
// Nothing runs a menu loop of its own: pressing the bar sends WM_INITMENU to
// the owner, and a popup about to open sends WM_INITMENUPOPUP (wParam the
// popup, LOWORD(lParam) its position in the parent menu) before it is built
// from the menu's items, so the owner may change the items first. Choosing
// an item posts WM_COMMAND (wParam the item's id, lParam 0) to the owner.
// Pressing F1 on the highlighted item of an open popup closes the menu and
// chooses the item as a help request: lParam is then MENU_HELP_REQUEST.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win_types.h"

// Item flags.
enum : UINT {
  MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400,
  MF_STRING = 0x0000, MF_SEPARATOR = 0x0800, MF_POPUP = 0x0010,
  MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002,
  MF_UNCHECKED = 0x0000, MF_CHECKED = 0x0008,
  MF_MENUBARBREAK = 0x0020, MF_MENUBREAK = 0x0040, MF_HELP = 0x4000,
};

// lParam of a WM_COMMAND for an item chosen with F1: no control, and a
// notification code no control sends.
// (An accelerator's command carries 1 in the high word, so a help request
// carries 2.)
constexpr LPARAM MENU_HELP_REQUEST = 0x00020000;

// A menu described in code (the form of a menu resource).
struct MenuTemplateItem {
  std::string text;   // empty with MF_SEPARATOR
  UINT id = 0;
  UINT flags = MF_STRING;
  std::vector<MenuTemplateItem> items;  // a popup's items (MF_POPUP is implied)
};

inline MenuTemplateItem MenuString(std::string text, UINT id, UINT flags = MF_STRING) {
  return MenuTemplateItem{std::move(text), id, flags, {}};
}
inline MenuTemplateItem MenuSeparator() { return MenuTemplateItem{"", 0, MF_SEPARATOR, {}}; }
inline MenuTemplateItem MenuPopup(std::string text, std::vector<MenuTemplateItem> items,
                                  UINT flags = MF_STRING) {
  return MenuTemplateItem{std::move(text), 0, flags | MF_POPUP, std::move(items)};
}

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its popups.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// A menu bar built from a template.
HMENU LoadMenuIndirect(const std::vector<MenuTemplateItem>& items);

HMENU GetMenu(HWND hwnd);
// Gives the window a menu bar (0 removes it); the window's old menu is not
// destroyed.
BOOL SetMenu(HWND hwnd, HMENU menu);
// Shows the changes made to the window's menu bar.
BOOL DrawMenuBar(HWND hwnd);
// Places the window's menu bar across the top of its client area and returns
// its height (0 without a menu).
int LayoutMenuBar(HWND hwnd);

HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// The item's id; -1 (as UINT) for a popup or no such item.
UINT GetMenuItemID(HMENU menu, int position);
// Item flags (MF_GRAYED, MF_CHECKED, MF_POPUP, ...); -1 (as UINT) when the
// item does not exist.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);

// `idOrPopup` is the item id, or the popup's handle with MF_POPUP.
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, const char* text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, const char* text);
// DeleteMenu destroys a popup item's menu; RemoveMenu leaves it alive.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Both return the item's previous state (MF_GRAYED/MF_DISABLED, MF_CHECKED),
// or -1 (as UINT) when it does not exist.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);

// Opens a popup at a screen point for `owner` (without waiting for it).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);
