// The "MDICLIENT" window: creation, activation and arrangement of its
// children.
#include <QWidget>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/user/mdi.h"
#include "platform/user/mdi_arrange.h"
#include "platform/user/menu_record.h"
#include "platform/user/message.h"
#include "platform/user/sys_color.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"
#include "platform/user/window_record.h"

namespace {

// One record per client window. `active` is the active child or 0, and `firstChildId` is the base
// of the ids given to new children.
struct ClientState {
  HWND active = 0;
  UINT firstChildId = 0;
  HMENU windowMenu = 0;
};

// Entries are added at the client's WM_CREATE and erased at WM_NCDESTROY. StateOf therefore
// returns null for any handle that is not a live client.
std::unordered_map<HWND, ClientState>& Clients() {
  static std::unordered_map<HWND, ClientState> clients;
  return clients;
}

ClientState* StateOf(HWND client) {
  auto it = Clients().find(client);
  return it == Clients().end() ? nullptr : &it->second;
}

// The client's children in stacking order, topmost first.
std::vector<HWND> Children(HWND client) {
  // Returns a copy of the child list, so callers can move or activate windows while they loop over
  // it.
  const WindowRecord* w = FindWindowRecord(client);
  return w ? w->children : std::vector<HWND>{};
}

bool Visible(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  // A child that is being destroyed never counts as visible, so it is never chosen to take over
  // activation.
  return w && (w->style & WS_VISIBLE) && !w->destroying;
}

// Drops a remembered active child that no longer exists or has moved to another parent. Without
// this, messages would go to a dead handle.
HWND ValidActive(HWND client, ClientState& state) {
  if (state.active && (!IsWindow(state.active) || GetParent(state.active) != client))
    state.active = 0;
  return state.active;
}

// The frame's menu bar carries the system box of a maximized active child.
void RefreshSystemBox(HWND client) {
  ClientState* state = StateOf(client);
  const HWND active = state ? ValidActive(client, *state) : 0;
  // Passes the frame the active child only when that child is maximized and visible; in every
  // other case it passes 0.
  ShowChildSystemBox(GetParent(client), active && IsZoomed(active) && Visible(active) ? active : 0);
}

void RepaintFrame(HWND hwnd) {
  if (QWidget* widget = WidgetOfWindow(hwnd)) widget->update();
}

void Activate(HWND client, HWND child) {
  ClientState* state = StateOf(client);
  if (!state) return;
  const HWND old = ValidActive(client, *state);
  // A handle that is not a live child of this client is ignored, and the current activation stays
  // as it is.
  if (child && (!IsWindow(child) || GetParent(child) != client)) return;
  // Activating the child that is already active only raises it; no activation messages are sent.
  if (child == old) {
    if (child) SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  // This is computed before the old child is restored. In the steps below, the old child is
  // restored before the new one is maximized, so only one child is ever maximized at a time.
  const bool keepMaximized = old && child && IsZoomed(old);
  state->active = child;
  if (old) {
    if (keepMaximized) ShowWindow(old, SW_SHOWNOACTIVATE);
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    // The lParam is built as LOWORD = the child being activated and HIWORD = the child losing
    // activation.
    SendMessage(old, WM_MDIACTIVATE, FALSE, MAKELPARAM(child, old));
    RepaintFrame(old);
  }
  // The messages sent above may run handlers that destroy the client or activate some other child.
  // So the state is looked up again, and this activation stops if it has been superseded.
  if (!child || (state = StateOf(client)) == nullptr || state->active != child) return;
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (keepMaximized) ShowWindow(child, SW_MAXIMIZE);
  SendMessage(child, WM_NCACTIVATE, TRUE, 0);
  SendMessage(child, WM_MDIACTIVATE, TRUE, MAKELPARAM(child, old));
  RepaintFrame(child);
  RefreshSystemBox(client);
  // The focus follows only inside the active frame.
  HWND top = client;
  while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
  const HWND focus = GetFocus();
  // The focus moves only when the top-level window above the client is the active window and the
  // focus is not already in the child or one of its descendants.
  if (IsWindow(child) && GetActiveWindow() == top && focus != child && !IsChild(child, focus))
    SetFocus(child);
}

// The topmost visible child other than `except`.
HWND TopmostVisible(HWND client, HWND except) {
  for (HWND h : Children(client))
    if (h != except && Visible(h)) return h;
  return 0;
}

HWND CreateChild(HWND client, const MDICREATESTRUCT* mcs) {
  const ClientState* state = StateOf(client);
  if (!mcs || !state) return 0;
  RECT area;
  GetClientRect(client, &area);
  int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
  // cy takes its default only together with cx, so a caller-given cy is replaced when cx is
  // CW_USEDEFAULT.
  if (cx == CW_USEDEFAULT) {
    cx = area.right * 3 / 4;
    cy = area.bottom * 3 / 4;
  }
  if (x == CW_USEDEFAULT) {
    const int count = static_cast<int>(Children(client).size());
    // Cascades one more window than there are children and takes the last rectangle. That is the
    // spot on top of the existing stack.
    const RECT spot = CascadeRects(area, count + 1, GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSIZE),
                                   GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2)
                          .back();
    x = spot.left;
    y = spot.top;
  }
  // The id is firstChildId plus the current number of children. For example, base 100 with two
  // children gives 102.
  const auto id = static_cast<HMENU>(state->firstChildId + Children(client).size());
  const DWORD style = mcs->style | WS_CHILD | WS_CLIPSIBLINGS;
  // The child is created hidden and shown afterwards, so that activation runs only after it is on
  // screen.
  HWND child = CreateWindow(mcs->szClass, mcs->szTitle, style & ~WS_VISIBLE, x, y, cx, cy, client,
                            id, mcs->hOwner, mcs);
  if (!child) return 0;
  if (style & WS_VISIBLE) {
    ShowWindow(child, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    Activate(client, child);
  }
  return child;
}

void Next(HWND client, HWND from, bool previous) {
  ClientState* state = StateOf(client);
  if (!state) return;
  if (!from) from = ValidActive(client, *state);
  std::vector<HWND> visible;
  for (HWND h : Children(client))
    if (Visible(h)) visible.push_back(h);
  // With fewer than two visible children there is nothing to switch to.
  if (visible.size() < 2) return;
  if (previous) {
    // `previous` activates the bottommost visible child; it does not use `from`.
    Activate(client, visible.back());
    return;
  }
  auto at = std::find(visible.begin(), visible.end(), from);
  // The child after `from` in topmost-first order is chosen. If `from` is missing or is the last
  // one, the choice wraps to the topmost.
  const HWND next = (at == visible.end() || at + 1 == visible.end()) ? visible.front() : *(at + 1);
  Activate(client, next);
  // Sending `from` to the bottom lets repeated "next" requests cycle through every visible child.
  if (from && from != next)
    SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The area left for tiled and cascaded windows: the client less a row of
// icons when any child is minimized.
RECT ArrangeArea(HWND client) {
  RECT area;
  GetClientRect(client, &area);
  for (HWND h : Children(client)) {
    if (Visible(h) && IsIconic(h)) {
      // Only one row of icon spacing is reserved, however many icons there are, and it is clamped
      // so the area never turns inside out.
      area.bottom = std::max(area.top, area.bottom - GetSystemMetrics(SM_CYICONSPACING));
      break;
    }
  }
  return area;
}

// Visible, non-minimized children, topmost first; a maximized active child
// is restored first.
std::vector<HWND> Arrangeable(HWND client) {
  if (ClientState* state = StateOf(client)) {
    const HWND active = ValidActive(client, *state);
    // The maximized active child is restored before the list is collected, so it is arranged at a
    // normal size.
    if (active && IsZoomed(active)) ShowWindow(active, SW_SHOWNOACTIVATE);
  }
  std::vector<HWND> out;
  for (HWND h : Children(client))
    if (Visible(h) && !IsIconic(h)) out.push_back(h);
  return out;
}

void Place(HWND hwnd, const RECT& r) {
  SetWindowPos(hwnd, 0, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Tile(HWND client, WPARAM how) {
  const std::vector<HWND> windows = Arrangeable(client);
  const std::vector<RECT> cells = TileRects(ArrangeArea(client), static_cast<int>(windows.size()),
                                            (how & MDITILE_HORIZONTAL) != 0);
  // TileRects returns exactly one cell per window, so cells[i] always exists here.
  for (std::size_t i = 0; i < windows.size(); ++i) Place(windows[i], cells[i]);
}

void Cascade(HWND client) {
  const std::vector<HWND> windows = Arrangeable(client);
  // The steps are the same as in CreateChild, so arranged and newly created windows line up.
  const std::vector<RECT> spots =
      CascadeRects(ArrangeArea(client), static_cast<int>(windows.size()),
                   GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSIZE),
                   GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2);
  // The bottom window takes the first place, the topmost the last.
  for (std::size_t i = 0; i < windows.size(); ++i) Place(windows[windows.size() - 1 - i], spots[i]);
}

void ArrangeIcons(HWND client) {
  std::vector<HWND> icons;
  for (HWND h : Children(client))
    if (Visible(h) && IsIconic(h)) icons.push_back(h);
  RECT area;
  GetClientRect(client, &area);
  int height = 0;
  if (!icons.empty()) {
    RECT r;
    // The first icon's height is used to place every icon.
    GetWindowRect(icons.front(), &r);
    height = r.bottom - r.top;
  }
  const std::vector<POINT> spots =
      IconPositions(area, static_cast<int>(icons.size()), GetSystemMetrics(SM_CXICONSPACING),
                    GetSystemMetrics(SM_CYICONSPACING), height);
  for (std::size_t i = 0; i < icons.size(); ++i)
    SetWindowPos(icons[i], 0, spots[i].x, spots[i].y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A maximized child follows the client's size.
void FitMaximized(HWND client) {
  RECT area;
  GetClientRect(client, &area);
  for (HWND h : Children(client)) {
    const WindowRecord* w = FindWindowRecord(h);
    if (!w || !(w->style & WS_MAXIMIZE)) continue;
    const RECT in = NonClientInsets(*w);
    // The child is offset by its non-client insets so that its frame lies outside the client. For
    // example, insets (4, 23, 4, 4) in an 800x600 client give position (-4, -23) and size 808x627.
    SetWindowPos(h, 0, -in.left, -in.top, area.right + in.left + in.right,
                 area.bottom + in.top + in.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

LRESULT MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      const auto* ccs = cs ? static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr;
      // operator[] creates the state even when no CLIENTCREATESTRUCT was passed, so the client is
      // registered either way.
      ClientState& state = Clients()[hwnd];
      if (ccs) {
        state.firstChildId = ccs->idFirstChild;
        state.windowMenu = ccs->hWindowMenu;
      }
      return 0;
    }
    case WM_NCDESTROY:
      // The state is erased first, so StateOf sees no client while DefWindowProc finishes the
      // teardown.
      Clients().erase(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_MDICREATE:
      return CreateChild(hwnd, reinterpret_cast<const MDICREATESTRUCT*>(lParam));
    case WM_MDIDESTROY:
      DestroyWindow(static_cast<HWND>(wParam));
      return 0;
    case WM_MDIACTIVATE:
      Activate(hwnd, static_cast<HWND>(wParam));
      return 0;
    case WM_MDIGETACTIVE: {
      ClientState* state = StateOf(hwnd);
      const HWND active = state ? ValidActive(hwnd, *state) : 0;
      // The result packs the active child in the low word and 1 in the high word when that child
      // is maximized.
      return MAKELONG(active, active && IsZoomed(active) ? 1 : 0);
    }
    case WM_MDIMAXIMIZE:
      ShowWindow(static_cast<HWND>(wParam), SW_MAXIMIZE);
      Activate(hwnd, static_cast<HWND>(wParam));
      return 0;
    case WM_MDIRESTORE:
      ShowWindow(static_cast<HWND>(wParam), SW_SHOWNOACTIVATE);
      return 0;
    case WM_MDINEXT:
      Next(hwnd, static_cast<HWND>(wParam), lParam != 0);
      return 0;
    case WM_MDITILE: Tile(hwnd, wParam); return TRUE;
    case WM_MDICASCADE: Cascade(hwnd); return TRUE;
    case WM_MDIICONARRANGE: ArrangeIcons(hwnd); return 0;
    case WM_SIZE:
      FitMaximized(hwnd);
      return 0;
    case WM_PARENTNOTIFY:
      // A destroyed active child hands activation on.
      if (LOWORD(wParam) == WM_DESTROY) {
        const HWND child = LOWORD(static_cast<std::uintptr_t>(lParam));
        ClientState* state = StateOf(hwnd);
        // Active is cleared before Activate runs, so the dying child is not sent deactivation
        // messages as the old child.
        if (state && state->active == child) {
          state->active = 0;
          Activate(hwnd, TopmostVisible(hwnd, child));
          RefreshSystemBox(hwnd);
        }
      }
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Used by DefMDIChildProc: hands activation on from a child being hidden.
void MdiChildHiding(HWND client, HWND child) {
  ClientState* state = StateOf(client);
  if (!state || state->active != child) return;
  // Clearing `active` first stops Activate from treating the hidden child as the old one. Its
  // deactivation is sent here instead, with 0 as the child being activated.
  state->active = 0;
  SendMessage(child, WM_NCACTIVATE, FALSE, 0);
  SendMessage(child, WM_MDIACTIVATE, FALSE, MAKELPARAM(0, child));
  Activate(client, TopmostVisible(client, child));
  RefreshSystemBox(client);
}

void MdiChildSized(HWND client) { RefreshSystemBox(client); }

void RegisterMdiClientClass() {
  // A static flag keeps repeat calls from registering the class a second time.
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASS wc;
  wc.lpfnWndProc = &MdiClientProc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = kMdiClientClass;
  wc.style = CS_GLOBALCLASS;
  RegisterClass(&wc);
}
