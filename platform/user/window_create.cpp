// Creating and destroying windows, and the window table.
#include <algorithm>

#include "platform/kernel/handle_table.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_record.h"

namespace {

// Handle 1 is HWND_BOTTOM in SetWindowPos, so the table keeps it taken by a
// record that no lookup returns.
constexpr HWND kReservedHandle = HWND_BOTTOM;

// The table is built on first use, and the blank record added before any window is there to take
// kReservedHandle. FindWindowRecord and AllWindows both filter that handle out, so no caller ever
// sees it as a window.
HandleTable<WindowRecord>& Table() {
  static HandleTable<WindowRecord> table = [] {
    HandleTable<WindowRecord> t;
    t.Add(std::make_unique<WindowRecord>());
    return t;
  }();
  return table;
}

// Top-level windows get staggered default places.
int g_defaultPlace = 0;

// A CW_USEDEFAULT x replaces both x and y, and a CW_USEDEFAULT cx replaces both cx and cy.
// Negative sizes are clamped to zero width or height. Children default to (0,0) and 0x0; top-level
// windows default to 640x480.
void DefaultRect(const CREATESTRUCT& cs, bool child, RECT* r) {
  int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
  if (x == CW_USEDEFAULT) {
    if (child) {
      x = y = 0;
    } else {
      // Staggers top-level windows diagonally in a cycle of ten: the first lands at (24,24), the
      // second at (48,48), the tenth at (240,240), and the eleventh is back at (24,24).
      x = y = 24 + 24 * (g_defaultPlace++ % 10);
    }
  }
  if (cx == CW_USEDEFAULT) {
    cx = child ? 0 : 640;
    cy = child ? 0 : 480;
  }
  *r = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
}

// The window and its descendants, parent before child and siblings in
// z-order.
void CollectPreOrder(HWND hwnd, std::vector<HWND>& out) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return;
  out.push_back(hwnd);
  // The result is pre-order with children in z-order, topmost first, which DestroyWindow relies on
  // when it sends messages both forward and in reverse.
  for (HWND child : std::vector<HWND>(w->children)) CollectPreOrder(child, out);
}

void NotifyParent(const WindowRecord& w, UINT event) {
  // Only child windows without WS_EX_NOPARENTNOTIFY and with a nonzero parent notify. The lParam
  // packs the child's handle in the low word and its id in the high word.
  if (!(w.style & WS_CHILD) || (w.exStyle & WS_EX_NOPARENTNOTIFY) || !w.parent) return;
  SendMessage(w.parent, WM_PARENTNOTIFY, event, MAKELPARAM(w.hwnd, w.id));
}

void Unlink(WindowRecord& w) {
  // SiblingList is chosen from the window's current style and parent, so this must run while the
  // parent record still exists; otherwise the top-level list is searched instead.
  auto& list = SiblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w.hwnd), list.end());
}

}  // namespace

WindowRecord* FindWindowRecord(HWND hwnd) {
  // The reserved handle always maps to null, so the placeholder record behaves like a missing
  // window.
  return hwnd == kReservedHandle ? nullptr : Table().Get(hwnd);
}

HWND AddWindowRecord(std::unique_ptr<WindowRecord> record) {
  return Table().Add(std::move(record));
}

void RemoveWindowRecord(HWND hwnd) { Table().Remove(hwnd); }

std::vector<HWND> AllWindows() {
  std::vector<HWND> all;
  Table().ForEach([&](HWND h, const WindowRecord&) {
    // Visits the table in its own iteration order and skips only the placeholder.
    if (h != kReservedHandle) all.push_back(h);
  });
  return all;
}

std::vector<HWND>& TopLevelWindows() {
  // Topmost first. CreateWindowEx inserts new top-level windows at the front, and ActivateWindow
  // moves the activated one there.
  static std::vector<HWND> top;
  return top;
}

std::vector<HWND>& SiblingList(const WindowRecord& w) {
  if (w.style & WS_CHILD) {
    if (WindowRecord* p = FindWindowRecord(w.parent)) return p->children;
  }
  // A child whose parent record is gone falls back to the top-level list.
  return TopLevelWindows();
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                    HINSTANCE instance, const void* param) {
  auto cls = FindClassRecord(className);
  // Fails with 0 in three cases: an unknown class, a child without a live parent, or a non-child
  // given a parent that is not a window.
  if (!cls) return 0;
  const bool child = (style & WS_CHILD) != 0;
  if (child && !FindWindowRecord(parent)) return 0;
  if (!child && parent && !FindWindowRecord(parent)) return 0;

  auto record = std::make_unique<WindowRecord>();
  WindowRecord* w = record.get();
  w->cls = cls;
  w->proc = cls->proc;
  // The visible, minimized and maximized bits are held back here and applied through ShowWindow
  // only after the creation messages succeed.
  w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  w->exStyle = exStyle;
  w->instance = instance;
  w->id = menuOrId;
  // The per-window extra bytes are sized by the class and zero-filled.
  w->extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
  if (child) {
    w->parent = parent;
  } else if (parent) {
    // The owner of a top-level window is the top-level ancestor of the
    // window named as its parent.
    HWND top = parent;
    // Walks up through child windows until it reaches a non-child. For example, if the parent is a
    // child C of top-level T, the owner becomes T.
    while (const WindowRecord* p = FindWindowRecord(top)) {
      if (!(p->style & WS_CHILD)) break;
      top = p->parent;
    }
    w->owner = top;
  }
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.style = style;
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  DefaultRect(cs, child, &w->rect);
  w->normalRect = w->rect;

  // A return of 0 means the table refused the record. Moving the unique_ptr does not move the
  // WindowRecord itself, so w stays valid while the table owns it.
  HWND hwnd = AddWindowRecord(std::move(record));
  if (!hwnd) return 0;
  w->hwnd = hwnd;
  // Counts this window against its class; DestroyWindow decrements the count during teardown.
  ++cls->liveWindows;
  if (child) {
    SiblingList(*w).push_back(hwnd);  // new children go to the bottom
  } else {
    auto& top = TopLevelWindows();
    top.insert(top.begin(), hwnd);
  }
  // The host widget exists before any message reaches the window procedure.
  HostCreate(*w);

  // A zero from WM_NCCREATE or a -1 from WM_CREATE aborts creation. DestroyWindow then runs the
  // full teardown, so the procedure still receives WM_DESTROY and WM_NCDESTROY.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  // Every SendMessage may let a handler destroy the window, so the record is looked up again each
  // time instead of reusing w.
  w = FindWindowRecord(hwnd);
  if (!w) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  if ((w = FindWindowRecord(hwnd)) == nullptr) return 0;
  POINT origin{};
  // WM_MOVE reports the client origin in parent-client coordinates for a child and in screen
  // coordinates for a top-level window. The WORD casts keep only the low 16 bits, so negative
  // values pass as their two's-complement low word.
  ClientToScreen(hwnd, &origin);
  if (child) ScreenToClient(w->parent, &origin);
  SendMessage(hwnd, WM_MOVE, 0,
              MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  if ((w = FindWindowRecord(hwnd)) == nullptr) return 0;
  NotifyParent(*w, WM_CREATE);
  if (!IsWindow(hwnd)) return 0;
  // Maximize takes precedence over minimize. Without WS_VISIBLE, the window takes the state but is
  // not shown.
  if (style & WS_MAXIMIZE) {
    ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMAXIMIZED : SW_MAXIMIZE);
  } else if (style & WS_MINIMIZE) {
    ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
  } else if (style & WS_VISIBLE) {
    ShowWindow(hwnd, SW_SHOW);
  }
  // Returns 0 if showing the window destroyed it.
  return IsWindow(hwnd) ? hwnd : 0;
}

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  const void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId,
                        instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  // Already-destroying windows return FALSE, which stops re-entrant destruction from handlers.
  if (!w || w->destroying) return FALSE;

  // Owned windows go first, completely.
  for (HWND other : std::vector<HWND>(TopLevelWindows())) {
    const WindowRecord* o = FindWindowRecord(other);
    if (o && o->owner == hwnd) DestroyWindow(other);
  }
  // Handlers of the owned windows may already have destroyed this window.
  if ((w = FindWindowRecord(hwnd)) == nullptr || w->destroying) return FALSE;

  if (w->style & WS_VISIBLE) {
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if ((w = FindWindowRecord(hwnd)) == nullptr || w->destroying) return FALSE;
  }
  // The parent is notified before any window in the subtree is marked as destroying.
  NotifyParent(*w, WM_DESTROY);
  if ((w = FindWindowRecord(hwnd)) == nullptr || w->destroying) return FALSE;

  std::vector<HWND> subtree;
  CollectPreOrder(hwnd, subtree);
  // Every window in the subtree is marked before any message is sent, so DestroyWindow calls made
  // from WM_DESTROY handlers return FALSE.
  for (HWND h : subtree) FindWindowRecord(h)->destroying = true;
  for (HWND h : subtree) {
    ForgetWindowState(h);
    KillWindowTimers(h);
  }

  // WM_DESTROY parent first, then WM_NCDESTROY children first.
  for (HWND h : subtree)
    if (IsWindow(h)) SendMessage(h, WM_DESTROY, 0, 0);
  // With parent P and children A then B, WM_DESTROY goes to P, A, B and WM_NCDESTROY goes to B, A,
  // P.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    if (IsWindow(*it)) SendMessage(*it, WM_NCDESTROY, 0, 0);

  // Freeing runs children first, so each child's SiblingList still finds its parent's record when
  // the child is unlinked.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    WindowRecord* d = FindWindowRecord(*it);
    if (!d) continue;
    // The state is cleared a second time because WM_DESTROY handlers may have set focus, capture
    // or timers again.
    ForgetWindowState(*it);
    KillWindowTimers(*it);
    DropQueuedMessages(*it);
    HostDestroy(*it);
    Unlink(*d);
    --d->cls->liveWindows;
    RemoveWindowRecord(*it);
  }
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr; }
