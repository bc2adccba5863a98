// Window classes and windows of the Win16-style layer.
//
// A window is a record addressed by a 16-bit handle: its class, procedure,
// styles, parent and owner, child id, rectangle, text and extra bytes. Its
// concrete form is a Qt widget that follows the record's state. Procedures
// receive the Windows message numbers with the Win16 packing of wParam and
// lParam.
//
// Coordinates: a child window's rectangle is relative to its parent's client
// area; a top-level window's rectangle is in screen coordinates. Child windows
// have a non-client frame computed from their styles (1 pixel for WS_BORDER,
// 3 for WS_DLGFRAME or WS_THICKFRAME, plus a caption for WS_CAPTION); a
// top-level window's decorations belong to the window manager, so its window
// rectangle is its client area.
//
// Creation sends WM_NCCREATE, WM_NCCALCSIZE is not sent, then WM_CREATE
// (returning -1 destroys the window and CreateWindow returns 0), then WM_SIZE
// and WM_MOVE; WS_VISIBLE shows the window afterwards. DestroyWindow hides the
// window, sends WM_DESTROY to the window and then to its descendants parent
// before child (pre-order), then WM_NCDESTROY children before parent
// (post-order), then frees the handles.
#pragma once

#include "platform/win_types.h"

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON hIcon = 0;
  HCURSOR hCursor = 0;
  // A brush handle, or a system colour index plus one.
  HBRUSH hbrBackground = 0;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

struct CREATESTRUCT {
  const void* lpCreateParams = nullptr;
  HINSTANCE hInstance = 0;
  HMENU hMenu = 0;
  HWND hwndParent = 0;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// Classes. Names compare without regard to case.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
int GetClassName(HWND hwnd, char* buffer, int size);
WORD GetClassWord(HWND hwnd, int index);
WORD SetClassWord(HWND hwnd, int index, WORD value);
LONG_PTR GetClassLong(HWND hwnd, int index);
LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value);

// Creation and destruction. `menuOrId` is the child id for WS_CHILD windows.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                    HINSTANCE instance, const void* param);
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  const void* param);
BOOL DestroyWindow(HWND hwnd);

// Identity and relations.
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND parent);
HWND GetNextWindow(HWND hwnd, UINT relation);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
// Top-level windows (parent 0) in z-order, topmost first.
HWND GetFirstTopLevelWindow();

// Window words: offsets from 0 address the class's extra bytes; negative
// offsets are the GWW_/GWL_ fields. GWL_WNDPROC carries a full pointer;
// extra bytes hold 32-bit values.
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
LONG_PTR GetWindowLong(HWND hwnd, int index);
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value);

// Procedures.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Visibility, state and placement.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL BringWindowToTop(HWND hwnd);

// Text (bytes in Windows-1252).
int GetWindowText(HWND hwnd, char* buffer, int size);
BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowTextLength(HWND hwnd);

// Geometry.
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// The deepest visible, enabled window under a screen point, or 0.
HWND WindowFromPoint(POINT screen);

// Focus, activation and capture.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
