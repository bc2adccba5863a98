// Relations between windows, z-order, and window words.
#include <algorithm>

#include "platform/user/window.h"
#include "platform/user/window_record.h"

namespace {

// Reads or writes `size` bytes (2 or 4) of a window's extra bytes,
// little-endian; false when they do not lie inside the extra bytes.
bool ExtraFits(const WindowRecord& w, int index, int size) {
  // index is checked non-negative before the size_t cast; with 8 extra bytes, index 6 size 2 fits
  // (8 <= 8) but index 7 does not.
  return index >= 0 && static_cast<std::size_t>(index) + size <= w.extra.size();
}

DWORD ReadExtra(const WindowRecord& w, int index, int size) {
  DWORD v = 0;
  // Bytes are taken from the highest index down, so the byte at index is least significant: 0x34
  // then 0x12 reads as 0x1234.
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | w.extra[index + i];
  return v;
}

void WriteExtra(WindowRecord& w, int index, int size, DWORD v) {
  // Writes the low byte first, the inverse of ReadExtra.
  for (int i = 0; i < size; ++i) w.extra[index + i] = static_cast<BYTE>(v >> (8 * i));
}

}  // namespace

BOOL IsChild(HWND parent, HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  // The climb stops at the first window without WS_CHILD, so an owner never counts as a parent
  // here.
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = FindWindowRecord(w->parent);
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  // For a top-level window the owner is returned.
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || !(w->style & WS_CHILD) || !FindWindowRecord(newParent)) return 0;
  // Rejects making a window the parent of itself or of an ancestor, which would form a cycle.
  if (newParent == hwnd || IsChild(hwnd, newParent)) return 0;
  HWND old = w->parent;
  // The old list must be taken before the parent changes, since SiblingList is read again after
  // the change to find the new list.
  auto& oldList = SiblingList(*w);
  oldList.erase(std::remove(oldList.begin(), oldList.end(), hwnd), oldList.end());
  w->parent = newParent;
  // The window joins its new siblings at the front, the top of the z-order.
  SiblingList(*w).insert(SiblingList(*w).begin(), hwnd);
  HostSyncParent(*w);
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  const auto& list = SiblingList(*w);
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return list.empty() ? 0 : list.front();
    case GW_HWNDLAST: return list.empty() ? 0 : list.back();
    // NEXT and PREV give 0 at the list's ends and when the window is not found.
    case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? 0 : *(it + 1);
    case GW_HWNDPREV: return (it == list.begin() || it == list.end()) ? 0 : *(it - 1);
    default: return 0;
  }
}

HWND GetTopWindow(HWND parent) {
  if (!parent) return GetFirstTopLevelWindow();
  return GetWindow(parent, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }

HWND GetFirstTopLevelWindow() {
  const auto& top = TopLevelWindows();
  return top.empty() ? 0 : top.front();
}

int GetDlgCtrlID(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  return w && (w->style & WS_CHILD) ? w->id : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
  const WindowRecord* d = FindWindowRecord(dialog);
  if (!d) return 0;
  for (HWND child : d->children) {
    const WindowRecord* c = FindWindowRecord(child);
    // The id is compared as a WORD; only direct children are searched and the first match wins.
    if (c && c->id == static_cast<WORD>(id)) return child;
  }
  return 0;
}

WORD GetWindowWord(HWND hwnd, int index) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  // A non-negative index reads extra bytes; one outside them yields 0.
  if (index >= 0) return ExtraFits(*w, index, 2) ? static_cast<WORD>(ReadExtra(*w, index, 2)) : 0;
  switch (index) {
    case GWW_HINSTANCE: return w->instance;
    // GWW_HWNDPARENT can be read but SetWindowWord has no case for it and returns 0.
    case GWW_HWNDPARENT: return GetParent(hwnd);
    case GWW_ID: return w->id;
    default: return 0;
  }
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  // The old value is read before writing; an out-of-range index returns 0 and writes nothing.
  WORD old = GetWindowWord(hwnd, index);
  if (index >= 0) {
    if (!ExtraFits(*w, index, 2)) return 0;
    WriteExtra(*w, index, 2, value);
    return old;
  }
  switch (index) {
    case GWW_HINSTANCE: w->instance = value; break;
    case GWW_ID: w->id = value; break;
    default: return 0;
  }
  return old;
}

LONG_PTR GetWindowLong(HWND hwnd, int index) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  if (index >= 0)
    return ExtraFits(*w, index, 4) ? static_cast<LONG>(ReadExtra(*w, index, 4)) : 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default: return 0;
  }
}

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLong(hwnd, index);
  if (index >= 0) {
    if (!ExtraFits(*w, index, 4)) return 0;
    // Only the low 32 bits of value are stored.
    WriteExtra(*w, index, 4, static_cast<DWORD>(value));
    return old;
  }
  switch (index) {
    case GWL_WNDPROC:
      // A null procedure leaves proc unchanged and returns 0.
      if (!value) return 0;
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWL_STYLE: {
      // Visibility and enabling change through ShowWindow and EnableWindow.
      const DWORD kept = WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE | WS_CHILD;
      // Only bits outside kept come from value; visibility, enabling, minimize, maximize and child
      // bits stay as they were.
      w->style = (w->style & kept) | (static_cast<DWORD>(value) & ~kept);
      HostSyncGeometry(*w);
      break;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    default: return 0;
  }
  return old;
}
