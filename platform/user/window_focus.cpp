// Keyboard focus, window activation and mouse capture.
#include <algorithm>

#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_record.h"

namespace {

// The focus window, which is the active window or one of its descendants.
HWND g_focus = 0;
// Always a top-level window or 0.
HWND g_active = 0;
HWND g_capture = 0;

// Returns 0 if a missing record breaks the parent chain.
HWND TopLevelOf(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  while (w && (w->style & WS_CHILD)) {
    hwnd = w->parent;
    w = FindWindowRecord(hwnd);
  }
  return w ? hwnd : 0;
}

// True only for a nonzero hwnd that is root itself or one of root's descendants.
bool InTree(HWND root, HWND hwnd) { return hwnd && (hwnd == root || IsChild(root, hwnd)); }

}  // namespace

// Returns the previous focus, or 0 for a stale handle without changing anything. SetFocus(0)
// clears the focus.
HWND SetFocus(HWND hwnd) {
  const HWND old = g_focus;
  if (hwnd && !IsWindow(hwnd)) return 0;
  if (hwnd) {
    HWND top = TopLevelOf(hwnd);
    // Activation may itself move or clear the focus, which is why g_focus is read again after it.
    if (top != g_active) ActivateWindow(top, WA_ACTIVE);
    if (g_focus == hwnd) return old;
  }
  if (hwnd == old) return old;
  // The new focus is stored before the messages go out, so handlers see it. Each later step checks
  // g_focus again in case a handler moved the focus elsewhere.
  g_focus = hwnd;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  if (hwnd && g_focus == hwnd && IsWindow(hwnd)) {
    SendMessage(hwnd, WM_SETFOCUS, old, 0);
    if (const WindowRecord* w = FindWindowRecord(hwnd); w && g_focus == hwnd) HostFocus(*w);
  }
  return old;
}

HWND GetFocus() { return g_focus; }

HWND ActivateWindow(HWND hwnd, WORD how, bool fromNative) {
  // Any window is normalized to its top-level ancestor; activating the already-active window sends
  // nothing.
  hwnd = TopLevelOf(hwnd);
  const HWND old = g_active;
  if (hwnd == old) return old;
  // Set before WM_ACTIVATE goes to the old window, so its handler sees the new active window.
  g_active = hwnd;
  if (old && IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, IsIconic(old) ? 1 : 0));
  }
  if (g_active != hwnd) return old;  // the old window's handler changed it
  if (hwnd) {
    WindowRecord* w = FindWindowRecord(hwnd);
    auto& top = TopLevelWindows();
    // Moves the activated window to the front of the z-order list and tells the host.
    top.erase(std::remove(top.begin(), top.end(), hwnd), top.end());
    top.insert(top.begin(), hwnd);
    HostSyncZOrder(*w);
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwnd, WM_ACTIVATE, how, MAKELPARAM(old, IsIconic(hwnd) ? 1 : 0));
    // With fromNative the host widget is not asked to activate, since it already has.
    if ((w = FindWindowRecord(hwnd)) != nullptr && g_active == hwnd && !fromNative)
      HostActivate(*w);
  }
  // The focus never stays in a window that is no longer active.
  if (g_focus && !InTree(g_active, g_focus)) SetFocus(0);
  return old;
}

HWND SetActiveWindow(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  return ActivateWindow(hwnd, WA_ACTIVE);
}

HWND GetActiveWindow() { return g_active; }

HWND SetCapture(HWND hwnd) {
  const HWND old = g_capture;
  // A stale handle leaves capture unchanged, but the old capture is still returned.
  if (IsWindow(hwnd)) g_capture = hwnd;
  return old;
}

void ReleaseCapture() { g_capture = 0; }

HWND GetCapture() { return g_capture; }

void ForgetWindowState(HWND hwnd) {
  // Clears the globals without sending any message; this is used during teardown.
  if (g_focus == hwnd) g_focus = 0;
  if (g_active == hwnd) g_active = 0;
  if (g_capture == hwnd) g_capture = 0;
}
