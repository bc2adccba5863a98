// MenuNew and the Menu procedures and functions, the menu command events
// and RESET _Menu.
#pragma once

namespace mvn {

void RegisterMenuCalls();
// A program item chosen (2000..2999) or a Menu key pressed (403..442);
// `help` when F1 asked for help on the item.
void MenuCommandEvent(unsigned command, bool help);
// RESET _Menu: the bar's five predefined menus, no items, no keys.
void ResetMenus();

}  // namespace mvn
