// Update regions, WM_PAINT and the paint device context.
#include <algorithm>

#include "platform/gdi/dc_qt.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "platform/user/window_record.h"

namespace {

// Zero or negative width or height counts as empty.
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b) {
  // Disjoint inputs give an inverted rectangle, which IsEmpty rejects.
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

RECT Union(const RECT& a, const RECT& b) {
  // The bounding box: {0,0,10,10} and {20,20,30,30} give {0,0,30,30}.
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

bool Covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Paints a window before its children and skips windows that are not visible.
void PaintTree(HWND hwnd) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || !IsWindowVisible(hwnd)) return;
  if (w->hasUpdate) SendMessage(hwnd, WM_PAINT, 0, 0);
  // The WM_PAINT handler may have destroyed the window.
  if ((w = FindWindowRecord(hwnd)) == nullptr) return;
  for (HWND child : std::vector<HWND>(w->children)) PaintTree(child);
}

}  // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || !ps) return 0;
  // The region is taken and cleared before WM_ERASEBKGND, so an invalidation made during erase
  // starts a new region.
  const RECT rc = w->hasUpdate ? w->update : RECT{};
  BOOL erase = w->hasUpdate && w->eraseUpdate;
  w->hasUpdate = false;
  w->eraseUpdate = false;
  HDC dc = HostBeginPaintDC(*w, rc);
  // fErase stays TRUE only when an erase was pending and WM_ERASEBKGND returned 0 or no DC was
  // made.
  if (erase && dc && SendMessage(hwnd, WM_ERASEBKGND, dc, 0)) erase = FALSE;
  ps->hdc = dc;
  ps->fErase = erase;
  ps->rcPaint = rc;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  // Only the DC is released; the window handle is ignored.
  if (!ps || !ps->hdc) return FALSE;
  ReleasePainterDC(ps->hdc);
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    // A null hwnd invalidates each top-level window; children are not invalidated directly.
    for (HWND top : TopLevelWindows()) InvalidateRect(top, rect, erase);
    return TRUE;
  }
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  RECT client;
  GetClientRect(hwnd, &client);
  const RECT r = rect ? Intersect(*rect, client) : client;
  // The rectangle is clipped to the client area first, and an empty result changes nothing but
  // still returns TRUE.
  if (IsEmpty(r)) return TRUE;
  w->update = w->hasUpdate ? Union(w->update, r) : r;
  w->hasUpdate = true;
  // The erase request is sticky until the region is validated or painted.
  w->eraseUpdate = w->eraseUpdate || erase;
  HostRequestPaint(*w, r);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  // The update region is one rectangle, so only a rectangle that covers it
  // empties it.
  if (!rect || Covers(*rect, w->update)) {
    w->hasUpdate = false;
    w->eraseUpdate = false;
  }
  return TRUE;
}

// The erase argument is ignored.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->hasUpdate ? w->update : RECT{};
  return w->hasUpdate ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  // The window and its visible descendants that have update regions are painted synchronously.
  PaintTree(hwnd);
  return TRUE;
}
