// Window classes: registration, lookup and class words.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <list>

#include "platform/user/window.h"
#include "platform/user/window_record.h"

namespace {

// Registration order in this list decides each class's atom.
std::list<std::shared_ptr<WindowClassRecord>>& Classes() {
  static std::list<std::shared_ptr<WindowClassRecord>> classes;
  return classes;
}

bool SameName(const std::string& a, const char* b) {
  // Lengths are compared first, so a name that is only a prefix of another never matches. tolower
  // works on unsigned char values.
  return a.size() == std::strlen(b) &&
         std::equal(a.begin(), a.end(), b, [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Atoms of classes count up from 0xC000 like registered names do.
ATOM ClassAtom(const WindowClassRecord& cls) {
  // The atom is 0xC000 plus the class's position. Unregistering a class moves every later class's
  // atom down by one.
  ATOM atom = 0xC000;
  for (const auto& c : Classes()) {
    if (c.get() == &cls) return atom;
    ++atom;
  }
  // A class missing from the list gets 0.
  return 0;
}

}  // namespace

std::shared_ptr<WindowClassRecord> FindClassRecord(const char* name) {
  if (!name) return nullptr;
  // The first match wins. RegisterClass refuses a duplicate name in any case.
  for (const auto& c : Classes())
    if (SameName(c->name, name)) return c;
  return nullptr;
}

ATOM RegisterClass(const WNDCLASS* wc) {
  // A null struct, a missing or empty name, or a missing procedure makes registration fail with 0.
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
  if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0) return 0;
  // A name already registered, in any case, is refused.
  if (FindClassRecord(wc->lpszClassName)) return 0;
  auto cls = std::make_shared<WindowClassRecord>();
  cls->name = wc->lpszClassName;
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  cls->wndExtra = wc->cbWndExtra;
  cls->instance = wc->hInstance;
  cls->icon = wc->hIcon;
  cls->cursor = wc->hCursor;
  cls->background = wc->hbrBackground;
  cls->menuName = wc->lpszMenuName ? wc->lpszMenuName : "";
  // The class's extra bytes start zeroed. For windows, only the count of their extra bytes is kept
  // here.
  cls->extra.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
  Classes().push_back(cls);
  // The atom is taken after push_back, so it comes from the last position in the list.
  return ClassAtom(*cls);
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  auto cls = FindClassRecord(className);
  // The instance is ignored. A class is kept while any of its windows is counted as live.
  if (!cls || cls->liveWindows > 0) return FALSE;
  Classes().remove(cls);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
  auto cls = FindClassRecord(className);
  if (!cls || !out) return FALSE;
  out->style = cls->style;
  out->lpfnWndProc = cls->proc;
  out->cbClsExtra = static_cast<int>(cls->extra.size());
  out->cbWndExtra = cls->wndExtra;
  out->hInstance = cls->instance;
  out->hIcon = cls->icon;
  out->hCursor = cls->cursor;
  out->hbrBackground = cls->background;
  // An empty menu name is reported as null. Both strings point into the class record's own
  // storage.
  out->lpszMenuName = cls->menuName.empty() ? nullptr : cls->menuName.c_str();
  out->lpszClassName = cls->name.c_str();
  return TRUE;
}

bool SetClassWidgetFactory(const char* className, WidgetFactory factory) {
  auto cls = FindClassRecord(className);
  // Returns false when no class has that name.
  if (!cls) return false;
  cls->factory = factory;
  return true;
}

int GetClassName(HWND hwnd, char* buffer, int size) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  // The name is cut to fit with its terminator. With size 4, "Button" gives "But" and a result of
  // 3.
  int n = std::min(static_cast<int>(w->cls->name.size()), size - 1);
  std::memcpy(buffer, w->cls->name.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

WORD GetClassWord(HWND hwnd, int index) {
  // A class word is the low 16 bits of what GetClassLong returns.
  return static_cast<WORD>(GetClassLong(hwnd, index));
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
  return static_cast<WORD>(SetClassLong(hwnd, index, value));
}

LONG_PTR GetClassLong(HWND hwnd, int index) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  const WindowClassRecord& c = *w->cls;
  if (index >= 0) {
    // Two bytes must fit. With 4 extra bytes, index 2 reads bytes 2 and 3, while index 3 gives 0.
    if (static_cast<std::size_t>(index) + 2 > c.extra.size()) return 0;
    // The value is little-endian, low byte first.
    return c.extra[index] | (c.extra[index + 1] << 8);
  }
  switch (index) {
    case GCW_HBRBACKGROUND: return c.background;
    case GCW_HCURSOR: return c.cursor;
    case GCW_HICON: return c.icon;
    case GCW_HMODULE: return c.instance;
    case GCW_CBWNDEXTRA: return c.wndExtra;
    case GCW_CBCLSEXTRA: return static_cast<LONG_PTR>(c.extra.size());
    case GCW_STYLE: return c.style;
    case GCL_WNDPROC: return reinterpret_cast<LONG_PTR>(c.proc);
    default: return 0;
  }
}

LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  WindowClassRecord& c = *w->cls;
  // The old value is read first. An unknown negative index leaves the class alone and returns 0.
  LONG_PTR old = GetClassLong(hwnd, index);
  if (index >= 0) {
    // Only the low 16 bits of value are stored. An index out of range returns 0 rather than the
    // old value.
    if (static_cast<std::size_t>(index) + 2 > c.extra.size()) return 0;
    c.extra[index] = static_cast<BYTE>(value & 0xFF);
    c.extra[index + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
    return old;
  }
  switch (index) {
    case GCW_HBRBACKGROUND: c.background = static_cast<HBRUSH>(value); break;
    case GCW_HCURSOR: c.cursor = static_cast<HCURSOR>(value); break;
    case GCW_HICON: c.icon = static_cast<HICON>(value); break;
    case GCW_STYLE: c.style = static_cast<UINT>(value); break;
    case GCL_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    // GCW_HMODULE, GCW_CBWNDEXTRA and GCW_CBCLSEXTRA end here: nothing changes and the result is
    // 0.
    default: return 0;
  }
  return old;
}
