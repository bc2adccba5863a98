/*
 * Assigns frame command numbers to program Menu items and key bindings, and applies MenuSetCmd's
 * text, key and style to the pull-down menus. Each item with text owns one slot in a growable
 * command table, and a slot with menu 0 is free. Keys live in a fixed table indexed by key number
 * minus 3. SetMenuItem fills both tables, ItemOfCommand reads them back when a command arrives,
 * and the Forget functions clear them when Menus go.
 */
#include "tools/menu/menu_items.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int {
  kSeparatorKey = 1295,
  kBadItemId = 1296,
  kStyleWithoutText = 1297,
  kTextOrKeyNeeded = 1298,
  kCannotAdd = 1299,
  kUnknownStyle = 1300,
  kOutOfRange = 1426,
};

enum ItemStyle : int { kRemove = 1, kNormal = 2, kGray = 3, kCheck = 4, kUncheck = 5 };

constexpr int kFirstKey = 3;
constexpr int kLastKey = 42;
constexpr int kRemoveKey = -1;
constexpr int kSeparator = -3;
// The table grows 16 slots at a time, up to 1000, which is the size of the 2000..2999 command
// range.
constexpr std::size_t kGrowth = 16;
constexpr std::size_t kMostCommands = kEndItemCommand - kFirstItemCommand;

struct Items {
  std::vector<MenuItemRef> commands;  // menu 0: a free entry
  std::array<MenuItemRef, kLastKey - kFirstKey + 1> keys{};
};

Items& State() {
  static Items items;
  return items;
}

std::optional<std::size_t> CommandOf(int menu, int id) {
  const auto& commands = State().commands;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].menu == menu && commands[i].item == id) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> NewCommand(int menu, int id) {
  auto& commands = State().commands;
  // A free slot is reused before the table grows. Example: with all 16 slots taken the table grows
  // to 32 and the item gets slot 16, command 2016. With 1000 slots taken nothing is added.
  auto free = std::find_if(commands.begin(), commands.end(), [](const MenuItemRef& e) { return e.menu == 0; });
  if (free == commands.end()) {
    if (commands.size() >= kMostCommands) return std::nullopt;
    commands.resize(std::min(commands.size() + kGrowth, kMostCommands));
    free = std::find_if(commands.begin(), commands.end(), [](const MenuItemRef& e) { return e.menu == 0; });
  }
  *free = {menu, id};
  return static_cast<std::size_t>(free - commands.begin());
}

void DropCommand(std::size_t index) {
  auto& commands = State().commands;
  commands[index] = {};
  // The table goes when its last entry does.
  if (std::all_of(commands.begin(), commands.end(), [](const MenuItemRef& e) { return e.menu == 0; }))
    commands.clear();
}

void DropKeysOf(int menu, int id) {
  for (MenuItemRef& key : State().keys) {
    if (key.menu == menu && key.item == id) key = {};
  }
}

UINT Command(std::size_t index) { return kFirstItemCommand + static_cast<UINT>(index); }

}  // namespace

bool SetMenuItem(int menu, HMENU popup, int id, std::string_view text, int key, int style) {
  // Key 0 leaves the keys as they are and -1 removes the item's key; any other key must be 3..42.
  if (key != 0 && key != kRemoveKey && (key < kFirstKey || key > kLastKey))
    return ReportFailure(kOutOfRange, "rgKey", "3..42");
  // Ids of 0 or less can only add a separator, id -3. A separator takes no key and is never
  // recorded, so no later call can change or remove it.
  if (id <= 0) {
    if (key >= kFirstKey) return ReportFailure(kSeparatorKey);
    if (id != kSeparator) return ReportFailure(kBadItemId);
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    return true;
  }
  if (key != 0) {
    // Any previous key of this item is cleared before the new one is bound, and binding overwrites
    // whichever item held that key.
    DropKeysOf(menu, id);
    if (key >= kFirstKey) State().keys[static_cast<std::size_t>(key - kFirstKey)] = {menu, id};
  }
  const std::string label(text);
  auto command = CommandOf(menu, id);
  if (!command) {
    if (label.empty()) {
      // A key alone makes a command no menu shows.
      if (key >= kFirstKey && style == kNormal) return true;
      return ReportFailure(key >= kFirstKey ? kStyleWithoutText : kTextOrKeyNeeded);
    }
    command = NewCommand(menu, id);
    // If the append fails, the slot just taken is freed again.
    if (!command || !AppendMenu(popup, MF_STRING, Command(*command), label.c_str())) {
      if (command) DropCommand(*command);
      return ReportFailure(kCannotAdd);
    }
  } else if (!label.empty()) {
    // A new text keeps the item's enabled and checked state.
    const UINT state = GetMenuState(popup, Command(*command), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    ModifyMenu(popup, Command(*command), MF_BYCOMMAND | MF_STRING | state, Command(*command), label.c_str());
  }
  const UINT item = Command(*command);
  // The style is applied after text and key, so a single call can set the text and gray the item.
  // Removal deletes the item and frees its keys and its slot.
  switch (style) {
    case kRemove:
      DeleteMenu(popup, item, MF_BYCOMMAND);
      DropKeysOf(menu, id);
      DropCommand(*command);
      return true;
    case kNormal: EnableMenuItem(popup, item, MF_BYCOMMAND | MF_ENABLED); return true;
    case kGray: EnableMenuItem(popup, item, MF_BYCOMMAND | MF_GRAYED); return true;
    case kCheck: CheckMenuItem(popup, item, MF_BYCOMMAND | MF_CHECKED); return true;
    case kUncheck: CheckMenuItem(popup, item, MF_BYCOMMAND | MF_UNCHECKED); return true;
    default: return ReportFailure(kUnknownStyle, style);
  }
}

std::optional<MenuItemRef> ItemOfCommand(unsigned command) {
  const Items& items = State();
  MenuItemRef found;
  // Item commands are checked against the table's current size, so a command beyond it gives no
  // item.
  if (command >= kFirstItemCommand && command < kFirstItemCommand + items.commands.size()) {
    found = items.commands[command - kFirstItemCommand];
  } else if (command >= kFirstKeyCommand && command <= kLastKeyCommand) {
    found = items.keys[command - kFirstKeyCommand];
  }
  if (found.menu == 0) return std::nullopt;
  return found;
}

bool ItemGrayed(HMENU popup, const MenuItemRef& item) {
  const auto command = CommandOf(item.menu, item.item);
  if (!command) return false;  // a key-only command
  const UINT state = GetMenuState(popup, Command(*command), MF_BYCOMMAND);
  // GetMenuState returns -1 when the popup has no such command, and that counts as not grayed.
  return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0;
}

void ForgetMenuItems(int menu) {
  Items& items = State();
  for (std::size_t i = 0; i < items.commands.size(); ++i) {
    if (items.commands[i].menu == menu) items.commands[i] = {};
  }
  // As in DropCommand, a table with every slot free is cleared, so numbering starts again from
  // 2000.
  if (std::all_of(items.commands.begin(), items.commands.end(), [](const MenuItemRef& e) { return e.menu == 0; }))
    items.commands.clear();
  for (MenuItemRef& key : items.keys) {
    if (key.menu == menu) key = {};
  }
}

void ForgetAllMenuItems() { State() = Items{}; }

}  // namespace mvn
