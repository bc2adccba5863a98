// The menu bar table: the frame's own File, Edit and Window menus and the
// program Menus, in their order, each shown or not. The bar is rebuilt from
// it whenever something shown changes.
#pragma once

#include <optional>
#include <string>

#include "platform/user/menu.h"

namespace mvn {

// The predefined menus' numbers.
enum PredefinedMenu : int {
  kFileMenuNumber = -1,
  kEditMenuNumber = -2,
  kRunMenuNumber = -3,    // adds nothing to the bar
  kWindowMenuNumber = -4,
  kHelpMenuNumber = -5,   // adds nothing to the bar
};
inline bool IsPredefinedMenu(int number) { return number >= kHelpMenuNumber && number <= kFileMenuNumber; }

// Takes the frame's File, Edit and Window menus from its bar (positions 0,
// 1 and 2) and starts the table with the five predefined menus, shown.
void InitMenuBar(HWND frame);
// The five predefined menus, shown, in their first order (RESET _Menu).
void ResetMenuBar();

// A program Menu joins the table at its end, not shown; leaving removes it.
void AddMenuEntry(int number, HMENU popup, const std::string& title);
void RemoveMenuEntry(int number);
bool HasMenuEntry(int number);

// Shows an entry; with `after` it first moves just after that menu's entry
// (0: to the front; a number not in the table: to the end).
void ShowMenuEntry(int number, std::optional<int> after);
void HideMenuEntry(int number);

// Grays (while a program runs) or enables the bar's program Menus.
void EnableProgramMenus(bool enabled);

}  // namespace mvn
