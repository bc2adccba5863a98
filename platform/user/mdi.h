// The multiple-document interface: a frame window, its "MDICLIENT" window
// and the document windows (MDI children) inside the client.
//
// The frame creates the client as a child with a CLIENTCREATESTRUCT; children
// are created with WM_MDICREATE and are ordinary child windows of the client,
// so their activation, focus and stacking all go through messages. Exactly
// one child is active: it is brought to the top of the client's children,
// gets WM_NCACTIVATE and WM_MDIACTIVATE (wParam TRUE for the child being
// activated, FALSE for the one being deactivated; LOWORD(lParam) the child
// activated, HIWORD(lParam) the child deactivated) and the focus when the
// frame is the active window. When the active child is hidden or destroyed,
// the topmost other visible child becomes active.
//
// A maximized child fills the client (its frame lies outside the client's
// area); activating another child while one is maximized maximizes the new
// one and restores the old. The frame keeps no window list: the client's
// first child id only numbers the children.
#pragma once

#include "platform/win_types.h"

// The parameter of the client's creation.
struct CLIENTCREATESTRUCT {
  HMENU hWindowMenu = 0;
  UINT idFirstChild = 0;
};

// The parameter of WM_MDICREATE. The style is used as given, plus WS_CHILD
// and WS_CLIPSIBLINGS; CW_USEDEFAULT for x places the child by the cascade
// rule and for cx gives it three quarters of the client's size.
struct MDICREATESTRUCT {
  const char* szClass = nullptr;
  const char* szTitle = nullptr;
  HINSTANCE hOwner = 0;
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int cx = CW_USEDEFAULT;
  int cy = CW_USEDEFAULT;
  DWORD style = 0;
  LPARAM lParam = 0;
};

// The parameter of WM_GETMINMAXINFO.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// WM_MDITILE arrangements.
enum : WPARAM { MDITILE_VERTICAL = 0x0000, MDITILE_HORIZONTAL = 0x0001 };

// The client's class name.
constexpr const char* kMdiClientClass = "MDICLIENT";

// Registers "MDICLIENT" (once).
void RegisterMdiClientClass();

// Default handling for the frame: WM_SIZE fills the frame below its menu
// bar with the client, and the focus goes on to the active child (or the
// client when that is minimized).
LRESULT DefFrameProc(HWND frame, HWND client, UINT msg, WPARAM wParam, LPARAM lParam);
// Default handling for an MDI child: activation by click or focus, system
// commands (restore, minimize, maximize, close, next window; move and size
// have no keyboard mode here), WM_CLOSE destroys through the client, a
// double click on the caption maximizes or restores.
LRESULT DefMDIChildProc(HWND child, UINT msg, WPARAM wParam, LPARAM lParam);

// The largest size to which windows may be tracked by default (the screen's
// size); a window's WM_GETMINMAXINFO may raise it.
POINT DefaultMaxTrackSize();
// Asks a window for its tracking limits (WM_GETMINMAXINFO with the defaults
// filled in) and returns them.
MINMAXINFO QueryMinMaxInfo(HWND hwnd);
