// The items of program Menus: the command table, whose entry i stands for
// the command number 2000 + i, and the table of the 40 keys (F3..F12 alone,
// with Shift, Ctrl+Shift and Ctrl+Alt), key k (3..42) being the frame's
// command 400 + k.
#pragma once

#include <optional>
#include <string_view>

#include "platform/user/menu.h"

namespace mvn {

inline constexpr unsigned kFirstItemCommand = 2000;
inline constexpr unsigned kEndItemCommand = 3000;
inline constexpr unsigned kFirstKeyCommand = 403;
inline constexpr unsigned kLastKeyCommand = 442;

struct MenuItemRef {
  int menu = 0;
  int item = 0;
};

// Defines, changes or removes item `id` of Menu `menu` (whose pull-down
// menu is `popup`) with text, key and style as MenuSetCmd gives them; false
// after reporting.
bool SetMenuItem(int menu, HMENU popup, int id, std::string_view text, int key, int style);

// The item a frame command stands for, and whether a key's item is grayed
// in its pull-down menu.
std::optional<MenuItemRef> ItemOfCommand(unsigned command);
bool ItemGrayed(HMENU popup, const MenuItemRef& item);

// Forgets every command and key of a Menu; all of them (RESET _Menu).
void ForgetMenuItems(int menu);
void ForgetAllMenuItems();

}  // namespace mvn
