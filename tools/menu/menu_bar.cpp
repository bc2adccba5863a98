/*
 * Keeps one process-wide table of bar entries, with the five predefined menus first and program
 * Menus added after them, and regenerates the frame's menu bar from that table. Every change to a
 * shown entry calls Rebuild, which lays out, in table order, the shown entries that have a
 * pull-down menu. EnableProgramMenus depends on that same order to find each entry's bar position.
 * InitMenuBar must run first, because it records the frame and the predefined entries that
 * ResetMenuBar restores.
 */
#include "tools/menu/menu_bar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/user/window.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

struct Entry {
  int number = 0;
  HMENU popup = 0;  // 0 for the predefined menus that add nothing
  std::string title;
  bool shown = false;
};

// frame is 0 until InitMenuBar runs, and Rebuild and EnableProgramMenus do nothing while it is not
// a window.
struct MenuBar {
  HWND frame = 0;
  std::vector<Entry> entries;
  std::vector<Entry> predefined;  // in their first order, shown
};

MenuBar& Bar() {
  static MenuBar bar;
  return bar;
}

std::vector<Entry>::iterator Find(int number) {
  auto& entries = Bar().entries;
  return std::find_if(entries.begin(), entries.end(), [number](const Entry& e) { return e.number == number; });
}

// The title is read into a zeroed 128-byte buffer, so a longer title is cut short and a failed
// call gives an empty title.
std::string PopupTitle(HMENU bar, int position) {
  char title[128] = {};
  GetMenuString(bar, static_cast<UINT>(position), title, sizeof title, MF_BYPOSITION);
  return title;
}

// A new bar from the table; the old one is emptied (its menus live on) and
// destroyed. During shutdown the bar stays empty.
void Rebuild() {
  const MenuBar& state = Bar();
  if (!IsWindow(state.frame)) return;
  const HMENU bar = CreateMenu();
  if (!Runtime().shutting_down) {
    for (const Entry& e : state.entries) {
      if (e.shown && e.popup != 0) AppendMenu(bar, MF_POPUP, e.popup, e.title.c_str());
    }
  }
  const HMENU old = GetMenu(state.frame);
  SetMenu(state.frame, bar);
  if (old != 0) {
    while (GetMenuItemCount(old) > 0) RemoveMenu(old, 0, MF_BYPOSITION);
    DestroyMenu(old);
  }
  DrawMenuBar(state.frame);
}

}  // namespace

void InitMenuBar(HWND frame) {
  MenuBar& state = Bar();
  state.frame = frame;
  const HMENU bar = GetMenu(frame);
  state.predefined = {
      {kFileMenuNumber, GetSubMenu(bar, 0), PopupTitle(bar, 0), true},
      {kEditMenuNumber, GetSubMenu(bar, 1), PopupTitle(bar, 1), true},
      {kRunMenuNumber, 0, "", true},
      {kWindowMenuNumber, GetSubMenu(bar, 2), PopupTitle(bar, 2), true},
      {kHelpMenuNumber, 0, "", true},
  };
  state.entries = state.predefined;
}

void ResetMenuBar() {
  MenuBar& state = Bar();
  std::vector<Entry> programs;
  for (const Entry& e : state.entries) {
    if (!IsPredefinedMenu(e.number)) programs.push_back(e);
  }
  state.entries = state.predefined;
  // The program Menus still there are about to go; until then they wait
  // unshown at the end.
  for (Entry& e : programs) {
    e.shown = false;
    state.entries.push_back(e);
  }
  Rebuild();
}

void AddMenuEntry(int number, HMENU popup, const std::string& title) {
  Bar().entries.push_back({number, popup, title, false});
}

void RemoveMenuEntry(int number) {
  auto it = Find(number);
  if (it == Bar().entries.end()) return;
  // shown is read before erase invalidates the iterator. An unshown entry is not on the bar, so
  // removing it needs no rebuild.
  const bool shown = it->shown;
  Bar().entries.erase(it);
  if (shown) Rebuild();
}

bool HasMenuEntry(int number) { return Find(number) != Bar().entries.end(); }

void ShowMenuEntry(int number, std::optional<int> after) {
  auto& entries = Bar().entries;
  auto it = Find(number);
  if (it == entries.end()) return;
  bool changed = !it->shown;
  it->shown = true;
  if (after) {
    // The old index makes a move to the same place count as no change. Example: with entries [A,
    // B, C], showing C after A gives was 2; C is erased, A is found at 0 and C goes in at 1, which
    // differs from 2, so the bar is rebuilt. The lookup of after runs after the erase, so an entry
    // placed after itself goes to the end.
    const auto was = it - entries.begin();
    const Entry entry = *it;
    entries.erase(it);
    auto place = entries.end();
    if (*after == 0) {
      place = entries.begin();
    } else if (auto before = Find(*after); before != entries.end()) {
      place = before + 1;
    }
    changed = entries.insert(place, entry) - entries.begin() != was || changed;
  }
  if (changed) Rebuild();
}

void HideMenuEntry(int number) {
  auto it = Find(number);
  if (it == Bar().entries.end() || !it->shown) return;
  it->shown = false;
  Rebuild();
}

void EnableProgramMenus(bool enabled) {
  const MenuBar& state = Bar();
  if (!IsWindow(state.frame)) return;
  const HMENU bar = GetMenu(state.frame);
  // position counts only the entries Rebuild puts on the bar (shown, with a popup), so it matches
  // each entry's bar index. Predefined entries are counted but never grayed.
  int position = 0;
  for (const Entry& e : state.entries) {
    if (!e.shown || e.popup == 0) continue;
    if (!IsPredefinedMenu(e.number))
      EnableMenuItem(bar, static_cast<UINT>(position), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    ++position;
  }
  DrawMenuBar(state.frame);
}

}  // namespace mvn
