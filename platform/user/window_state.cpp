// Visibility, enabling, minimize/maximize, placement, z-order and text.
#include <algorithm>
#include <cstring>

#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "platform/user/window_record.h"

namespace {

// Minimize is tested first, so a style with both bits set reports SIZE_MINIMIZED; the result
// becomes WM_SIZE's wParam.
WPARAM SizeKind(const WindowRecord& w) {
  if (w.style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (w.style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

// The client rect's right and bottom go out as width (low word) and height (high word) of lParam.
void SendSize(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return;
  RECT c;
  GetClientRect(hwnd, &c);
  SendMessage(hwnd, WM_SIZE, SizeKind(*w), MAKELPARAM(c.right, c.bottom));
}

// A child reports its client origin in its parent's client coordinates, a top-level window in
// screen coordinates; the WORD casts keep negative values as 16-bit two's complement, so -5
// travels as 0xFFFB.
void SendMove(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return;
  POINT o = ClientOriginOnScreen(*w);
  if (w->style & WS_CHILD) ScreenToClient(w->parent, &o);
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
}

void Restack(WindowRecord& w, HWND insertAfter) {
  auto& list = SiblingList(w);
  // The handle is removed first so it appears once in the list; an insertAfter not found there
  // puts the window at the bottom.
  list.erase(std::remove(list.begin(), list.end(), w.hwnd), list.end());
  if (insertAfter == HWND_TOP) {
    list.insert(list.begin(), w.hwnd);
  } else if (insertAfter == HWND_BOTTOM) {
    list.push_back(w.hwnd);
  } else {
    auto it = std::find(list.begin(), list.end(), insertAfter);
    list.insert(it == list.end() ? list.end() : it + 1, w.hwnd);
  }
  HostSyncZOrder(w);
}

// Sets the visible bit; hiding the active window or the focus moves them on.
void SetVisible(HWND hwnd, bool visible) {
  WindowRecord* w = FindWindowRecord(hwnd);
  // Nothing happens, and no WM_SHOWWINDOW is sent, when the visible bit already matches the
  // request.
  if (!w || ((w->style & WS_VISIBLE) != 0) == visible) return;
  SendMessage(hwnd, WM_SHOWWINDOW, visible, 0);
  // The record is looked up again because the window may no longer exist once its procedure has
  // handled WM_SHOWWINDOW; the earlier pointer is not reused.
  if ((w = FindWindowRecord(hwnd)) == nullptr) return;
  if (visible) {
    w->style |= WS_VISIBLE;
  } else {
    w->style &= ~WS_VISIBLE;
  }
  HostSyncVisible(*w);
  if (visible) {
    // Showing invalidates the whole client area with erase and returns; the focus and activation
    // steps below apply only to hiding.
    InvalidateRect(hwnd, nullptr, TRUE);
    return;
  }
  HWND focus = GetFocus();
  // Focus is dropped when it is on the window itself or on any of its descendants.
  if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(0);
  if (GetActiveWindow() == hwnd) {
    // The owner, else the topmost other visible top-level window, takes over.
    HWND next = w->owner && IsWindowVisible(w->owner) ? w->owner : 0;
    // The break at the top of the loop keeps the first match in TopLevelWindows order; if nothing
    // qualifies, SetActiveWindow(0) is called.
    for (HWND top : TopLevelWindows()) {
      if (next) break;
      if (top != hwnd && IsWindowVisible(top) && IsWindowEnabled(top)) next = top;
    }
    SetActiveWindow(next);
  }
}

// Moves a window into the minimized, maximized or normal state.
void SetPlacementState(HWND hwnd, DWORD state) {
  WindowRecord* w = FindWindowRecord(hwnd);
  const DWORD mask = WS_MINIMIZE | WS_MAXIMIZE;
  // State must be exactly 0, WS_MINIMIZE or WS_MAXIMIZE; the call is a no-op when the window is
  // already in it.
  if (!w || (w->style & mask) == state) return;
  // The normal rect is saved only when leaving the normal state, so going from minimized to
  // maximized keeps the rect from before the first change.
  if (!(w->style & mask)) w->normalRect = w->rect;
  w->style = (w->style & ~mask) | state;
  RECT r = w->normalRect;
  if (state == WS_MAXIMIZE) {
    RECT area = HostScreenWorkArea();
    if (w->style & WS_CHILD) GetClientRect(w->parent, &area);
    RECT in = NonClientInsets(*w);
    // The work area is grown by the nonclient insets so that the client area fills it: area
    // 0,0,640,480 with insets 4,23,4,4 gives the rect -4,-23,644,484.
    r = RECT{area.left - in.left, area.top - in.top, area.right + in.right,
             area.bottom + in.bottom};
  } else if (state == WS_MINIMIZE && (w->style & WS_CHILD)) {
    RECT area{};
    GetClientRect(w->parent, &area);
    // A minimized child becomes a 36 by 36 square at the bottom-left of its parent's client area:
    // a parent client of 0,0,300,200 gives 0,164,36,200. A minimized top-level window takes its
    // normal rect.
    r = RECT{area.left, area.bottom - 36, area.left + 36, area.bottom};
  }
  w->rect = r;
  HostSyncGeometry(*w);
  // WM_SIZE is sent before WM_MOVE, both after the host has the new geometry.
  SendSize(hwnd);
  SendMove(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

BOOL ShowWindow(HWND hwnd, int command) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  bool activate = false;
  switch (command) {
    case SW_HIDE:
      SetVisible(hwnd, false);
      return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      SetPlacementState(hwnd, WS_MINIMIZE);
      // Of the three minimize commands only SW_SHOWMINIMIZED activates.
      activate = command == SW_SHOWMINIMIZED;
      break;
    case SW_SHOWMAXIMIZED:
      SetPlacementState(hwnd, WS_MAXIMIZE);
      activate = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      SetPlacementState(hwnd, 0);
      activate = true;
      break;
    case SW_SHOWNOACTIVATE:
      SetPlacementState(hwnd, 0);
      break;
    case SW_SHOW:
      activate = true;
      break;
    case SW_SHOWNA:
      break;
    default:
      // An unknown command changes nothing and reports the earlier visibility.
      return wasVisible;
  }
  // Each command reaching here shows the window, except SW_MINIMIZE, which leaves a hidden window
  // hidden.
  SetVisible(hwnd, command != SW_MINIMIZE || wasVisible);
  // Minimizing the active window hands activation to its owner, or to none when there is no owner.
  if (command == SW_MINIMIZE && GetActiveWindow() == hwnd)
    SetActiveWindow(GetWindow(hwnd, GW_OWNER));
  w = FindWindowRecord(hwnd);
  // Only a window that still exists and is top-level is activated.
  if (activate && w && !(w->style & WS_CHILD)) SetActiveWindow(hwnd);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  // Climbs through parents: TRUE only if every window up to and including the first non-child has
  // WS_VISIBLE; a missing parent record gives FALSE.
  while (w) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!(w->style & WS_CHILD)) return TRUE;
    w = FindWindowRecord(w->parent);
  }
  return FALSE;
}

BOOL IsIconic(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  // An unchanged state returns at once with no WM_ENABLE; the result is always the previous
  // disabled state.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // Disabling takes the focus from the window or its descendants and releases a capture the
    // window holds.
    HWND focus = GetFocus();
    if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(0);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  HostSyncEnabled(*w);
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  RECT oldClient;
  GetClientRect(hwnd, &oldClient);
  RECT r = w->rect;
  // A move keeps the current size; a resize keeps the (possibly moved) left and top, with negative
  // sizes clamped to 0.
  if (!(flags & SWP_NOMOVE)) r = RECT{x, y, x + RectWidth(r), y + RectHeight(r)};
  if (!(flags & SWP_NOSIZE)) r = RECT{r.left, r.top, r.left + std::max(width, 0),
                                      r.top + std::max(height, 0)};
  // "moved" compares with the old window rect, while "sized" compares client extents read before
  // and after the change.
  const bool moved = r.left != w->rect.left || r.top != w->rect.top;
  w->rect = r;
  // The normal rect follows the window rect only while the window is neither minimized nor
  // maximized.
  if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = r;
  RECT newClient;
  GetClientRect(hwnd, &newClient);
  const bool sized = newClient.right != oldClient.right || newClient.bottom != oldClient.bottom;
  // The host is updated only when something changed or SWP_FRAMECHANGED asks for it.
  if (moved || sized || (flags & SWP_FRAMECHANGED)) HostSyncGeometry(*w);
  if (!(flags & SWP_NOZORDER)) Restack(*w, insertAfter);
  if (flags & SWP_SHOWWINDOW) SetVisible(hwnd, true);
  if (flags & SWP_HIDEWINDOW) SetVisible(hwnd, false);
  if (moved) SendMove(hwnd);
  if (sized) {
    SendSize(hwnd);
    const WindowRecord* s = FindWindowRecord(hwnd);
    if (s && !(flags & SWP_NOREDRAW)) {
      // Redraw-on-resize classes repaint all; others only the new area.
      if (s->cls->style & (CS_HREDRAW | CS_VREDRAW)) {
        InvalidateRect(hwnd, nullptr, TRUE);
      } else {
        // Only revealed strips are invalidated: a client growing from 100 by 80 to 120 by 90
        // invalidates 100,0,120,90 and 0,80,120,90; shrinking invalidates nothing.
        if (newClient.right > oldClient.right) {
          RECT strip{oldClient.right, 0, newClient.right, newClient.bottom};
          InvalidateRect(hwnd, &strip, TRUE);
        }
        if (newClient.bottom > oldClient.bottom) {
          RECT strip{0, oldClient.bottom, newClient.right, newClient.bottom};
          InvalidateRect(hwnd, &strip, TRUE);
        }
      }
    }
  }
  w = FindWindowRecord(hwnd);
  // Activation applies to visible top-level windows unless SWP_NOACTIVATE is given; the result is
  // FALSE if the window is gone.
  if (w && !(flags & SWP_NOACTIVATE) && !(w->style & WS_CHILD) && (w->style & WS_VISIBLE))
    SetActiveWindow(hwnd);
  return w != nullptr;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // repaint FALSE becomes SWP_NOREDRAW, so a resize then invalidates nothing.
  return SetWindowPos(hwnd, 0, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT{SWP_NOREDRAW}));
}

BOOL BringWindowToTop(HWND hwnd) {
  // Neither SWP_NOZORDER nor SWP_NOACTIVATE is set, so a visible top-level window is also
  // activated.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The buffer holds an empty string even if the handler writes nothing.
  buffer[0] = '\0';
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  // A null text is sent as an empty string; the result is TRUE when the handler returns nonzero.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextLength(HWND hwnd) {
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
