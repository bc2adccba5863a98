// The window manager's records, for the platform's own .cpp files.
//
// Classes live in a list so that windows can point at them; windows live in a
// handle table. Children are kept in z-order, topmost first, as are the
// top-level windows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/user/window_qt.h"
#include "platform/win_types.h"

struct WindowClassRecord {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int wndExtra = 0;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
  std::string menuName;
  std::vector<BYTE> extra;
  WidgetFactory factory = nullptr;
  int liveWindows = 0;
};

struct WindowRecord {
  HWND hwnd = 0;
  std::shared_ptr<WindowClassRecord> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = 0;
  HWND owner = 0;
  WORD id = 0;  // child id, or the menu of a top-level window
  HINSTANCE instance = 0;
  std::string text;
  RECT rect;         // parent-client coordinates for children, screen for top-level
  RECT normalRect;   // the rectangle to restore after minimize or maximize
  std::vector<HWND> children;
  std::vector<BYTE> extra;
  bool hasUpdate = false;
  bool eraseUpdate = false;
  RECT update;       // client coordinates
  bool destroying = false;
};

WindowRecord* FindWindowRecord(HWND hwnd);
std::shared_ptr<WindowClassRecord> FindClassRecord(const char* name);

// The z-ordered sibling list a window sits in (its parent's children or the
// top-level list).
std::vector<HWND>& SiblingList(const WindowRecord& w);
std::vector<HWND>& TopLevelWindows();
// Every live window, in handle order.
std::vector<HWND> AllWindows();

// The frame insets of a window (non-client area) in pixels.
RECT NonClientInsets(const WindowRecord& w);
// The client rectangle's origin in screen coordinates.
POINT ClientOriginOnScreen(const WindowRecord& w);
int RectWidth(const RECT& r);
int RectHeight(const RECT& r);

// Window table operations used by creation and destruction.
HWND AddWindowRecord(std::unique_ptr<WindowRecord> record);
void RemoveWindowRecord(HWND hwnd);

// The host widget side, implemented with Qt.
void HostCreate(WindowRecord& w);
void HostDestroy(HWND hwnd);
void HostSyncGeometry(const WindowRecord& w);
void HostSyncVisible(const WindowRecord& w);
void HostSyncEnabled(const WindowRecord& w);
void HostSyncText(const WindowRecord& w);
void HostSyncZOrder(const WindowRecord& w);
void HostSyncParent(const WindowRecord& w);
void HostRequestPaint(const WindowRecord& w, const RECT& client);
// A DC over the window's backing image, clipped to `clip` (client
// coordinates); ended with ReleasePainterDC.
HDC HostBeginPaintDC(const WindowRecord& w, const RECT& clip);
// The screen area available to top-level windows.
RECT HostScreenWorkArea();
void HostActivate(const WindowRecord& w);
void HostFocus(const WindowRecord& w);
// True when the window's widget is a native control made by a factory.
bool HostIsNativeControl(HWND hwnd);

// Activates the top-level window of hwnd with the given WM_ACTIVATE state
// (WA_ACTIVE, or WA_CLICKACTIVE for a mouse click); returns the one before.
// `fromNative` when the window system did it already: the widget is then
// not asked again, so that the two never chase each other.
HWND ActivateWindow(HWND hwnd, WORD how, bool fromNative = false);
// Focus, activation and capture bookkeeping when a window goes away.
void ForgetWindowState(HWND hwnd);
// Timers of a window that goes away.
void KillWindowTimers(HWND hwnd);
// Queued messages of a window that goes away.
void DropQueuedMessages(HWND hwnd);
