// Menus: the table of menus and the operations on their items.
#include "platform/user/menu.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/handle_table.h"
#include "platform/user/menu_record.h"

namespace {

// All bits set: the "-1 as UINT" that lookups return when there is no such item.
constexpr UINT kNoItem = static_cast<UINT>(-1);
// The flags an item keeps; the others only say how to address it.
constexpr UINT kKeptFlags = MF_SEPARATOR | MF_POPUP | MF_GRAYED | MF_DISABLED | MF_CHECKED |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP;

// The table is created on first use and lasts for the process.
HandleTable<MenuRecord>& Menus() {
  static HandleTable<MenuRecord> menus;
  return menus;
}

HMENU NewMenu(bool popup) {
  auto record = std::make_unique<MenuRecord>();
  record->popup = popup;
  return Menus().Add(std::move(record));
}

// The menu and index of an item by position, or by command searched through
// the popups too.
struct ItemPlace {
  MenuRecord* menu = nullptr;
  std::size_t index = 0;
};

// Finds an item by position only in this menu. By command it searches this menu's own items first,
// then each popup depth first, so an id in the outer menu wins over the same id in a popup. Popups
// nested more than 16 levels deep are not searched, which also ends recursion for a menu that
// contains itself.
ItemPlace FindItem(HMENU menu, UINT item, UINT flags, int depth = 0) {
  MenuRecord* m = FindMenuRecord(menu);
  if (!m || depth > 16) return {};
  if (flags & MF_BYPOSITION) {
    if (item < m->items.size()) return {m, item};
    return {};
  }
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const MenuItemRecord& it = m->items[i];
    // Popups and separators never match by command; their id is 0, so without this test a search
    // for command 0 could return them.
    if (!(it.flags & (MF_POPUP | MF_SEPARATOR)) && it.id == item) return {m, i};
  }
  for (const MenuItemRecord& it : m->items) {
    if (!(it.flags & MF_POPUP)) continue;
    if (ItemPlace found = FindItem(it.popup, item, flags, depth + 1); found.menu) return found;
  }
  return {};
}

// Builds an item from the caller's arguments. Flags outside kKeptFlags, such as MF_BYPOSITION, are
// dropped, and a separator's text is always empty. A popup must name a live menu or the item is
// refused; for example, MF_POPUP|MF_BYPOSITION with a live handle keeps only MF_POPUP and gets id
// 0.
bool MakeItem(UINT flags, UINT idOrPopup, const char* text, MenuItemRecord* out) {
  out->flags = flags & kKeptFlags;
  out->text = (flags & MF_SEPARATOR) || !text ? "" : text;
  if (flags & MF_POPUP) {
    if (!FindMenuRecord(static_cast<HMENU>(idOrPopup))) return false;
    out->popup = static_cast<HMENU>(idOrPopup);
    out->id = 0;
  } else {
    out->popup = 0;
    out->id = (flags & MF_SEPARATOR) ? 0 : idOrPopup;
  }
  return true;
}

// Addressed by command, the item may sit in a nested popup; it is erased from whichever menu holds
// it.
BOOL TakeOut(HMENU menu, UINT position, UINT flags, bool destroyPopup) {
  ItemPlace place = FindItem(menu, position, flags);
  if (!place.menu) return FALSE;
  // The copy is taken because the erase invalidates the element. The popup is destroyed only after
  // the parent no longer lists it.
  const MenuItemRecord item = place.menu->items[place.index];
  place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
  if (destroyPopup && (item.flags & MF_POPUP)) DestroyMenu(item.popup);
  return TRUE;
}

// Changes the flags of `mask` on an item and returns the old ones.
UINT ChangeFlags(HMENU menu, UINT item, UINT flags, UINT mask) {
  ItemPlace place = FindItem(menu, item, flags);
  if (!place.menu) return kNoItem;
  UINT& f = place.menu->items[place.index].flags;
  const UINT old = f & mask;
  // Only the bits of the mask change. An item with MF_GRAYED|MF_CHECKED, unchecked under the mask
  // MF_CHECKED, returns MF_CHECKED and keeps MF_GRAYED.
  f = (f & ~mask) | (flags & mask);
  return old;
}

// An entry with child entries becomes a popup even without MF_POPUP. MF_BYPOSITION is stripped
// because appending has no position.
void AppendTemplate(HMENU menu, const std::vector<MenuTemplateItem>& items) {
  for (const MenuTemplateItem& t : items) {
    if ((t.flags & MF_POPUP) || !t.items.empty()) {
      const HMENU popup = CreatePopupMenu();
      AppendTemplate(popup, t.items);
      AppendMenu(menu, (t.flags | MF_POPUP) & ~MF_BYPOSITION, popup, t.text.c_str());
    } else {
      AppendMenu(menu, t.flags & ~MF_BYPOSITION, t.id, t.text.c_str());
    }
  }
}

}  // namespace

MenuRecord* FindMenuRecord(HMENU menu) { return Menus().Get(menu); }

HMENU CreateMenu() { return NewMenu(false); }

HMENU CreatePopupMenu() { return NewMenu(true); }

// Works on a copy of the items, because Remove frees the record; the popups are then destroyed
// recursively. The Qt popup of the menu is dropped before the handle goes away.
BOOL DestroyMenu(HMENU menu) {
  MenuRecord* m = FindMenuRecord(menu);
  if (!m) return FALSE;
  const std::vector<MenuItemRecord> items = m->items;
  ForgetQtMenu(menu);
  Menus().Remove(menu);
  for (const MenuItemRecord& it : items)
    if (it.flags & MF_POPUP) DestroyMenu(it.popup);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenuRecord(menu) != nullptr; }

HMENU LoadMenuIndirect(const std::vector<MenuTemplateItem>& items) {
  const HMENU menu = CreateMenu();
  if (menu) AppendTemplate(menu, items);
  return menu;
}

HMENU GetSubMenu(HMENU menu, int position) {
  const MenuRecord* m = FindMenuRecord(menu);
  // Accepts only a position. A negative position is rejected before the cast, which would
  // otherwise make it huge.
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return 0;
  const MenuItemRecord& it = m->items[static_cast<std::size_t>(position)];
  return (it.flags & MF_POPUP) ? it.popup : 0;
}

int GetMenuItemCount(HMENU menu) {
  const MenuRecord* m = FindMenuRecord(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  const MenuRecord* m = FindMenuRecord(menu);
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return kNoItem;
  const MenuItemRecord& it = m->items[static_cast<std::size_t>(position)];
  // A popup item gives kNoItem rather than its stored id of 0.
  return (it.flags & MF_POPUP) ? kNoItem : it.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  ItemPlace place = FindItem(menu, item, flags);
  // Returns all kept flags, so a popup's state includes MF_POPUP.
  return place.menu ? place.menu->items[place.index].flags : kNoItem;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  ItemPlace place = FindItem(menu, item, flags);
  if (!place.menu || !buffer || size <= 0) return 0;
  const std::string& text = place.menu->items[place.index].text;
  // Copies at most size - 1 characters and always terminates the buffer: "Open" into a buffer of
  // size 3 gives "Op" and returns 2.
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text) {
  MenuRecord* m = FindMenuRecord(menu);
  MenuItemRecord item;
  if (!m || !MakeItem(flags, idOrPopup, text, &item)) return FALSE;
  m->items.push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, const char* text) {
  MenuItemRecord item;
  // The item is built before the lookup, so a bad popup handle is refused even when the position
  // would append.
  if (!MakeItem(flags, idOrPopup, text, &item)) return FALSE;
  // A position past the end, or a command not found, appends.
  ItemPlace place = FindItem(menu, position, flags);
  if (!place.menu) {
    MenuRecord* m = FindMenuRecord(menu);
    if (!m) return FALSE;
    m->items.push_back(std::move(item));
    return TRUE;
  }
  // The item goes before the one found, in the menu that holds it, which by command may be a
  // nested popup.
  place.menu->items.insert(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index),
                           std::move(item));
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, const char* text) {
  // Replaces the whole item. A popup the old item held is not destroyed.
  ItemPlace place = FindItem(menu, position, flags);
  MenuItemRecord item;
  if (!place.menu || !MakeItem(flags, idOrPopup, text, &item)) return FALSE;
  place.menu->items[place.index] = std::move(item);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return TakeOut(menu, position, flags, true); }

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return TakeOut(menu, position, flags, false); }

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  // For example, MF_BYPOSITION|MF_GRAYED on position 2 sets MF_GRAYED and clears MF_DISABLED
  // there.
  return ChangeFlags(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  return ChangeFlags(menu, item, flags, MF_CHECKED);
}
