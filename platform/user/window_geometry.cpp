// Window geometry: frames, client areas and coordinate conversion.
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "platform/user/window_record.h"

int RectWidth(const RECT& r) { return r.right - r.left; }
int RectHeight(const RECT& r) { return r.bottom - r.top; }

// Only child windows get frame and caption insets; top-level windows get only scroll-bar insets. A
// thick frame takes precedence over a caption, then a dialog frame, then a plain border.
RECT NonClientInsets(const WindowRecord& w) {
  RECT in{};
  if (w.style & WS_CHILD) {
    // WS_CAPTION includes the WS_DLGFRAME bit, but a caption has a plain
    // border (or a sizing one).
    const bool caption = (w.style & WS_CAPTION) == WS_CAPTION;
    int frame = 0;
    if (w.style & WS_THICKFRAME) {
      frame = GetSystemMetrics(SM_CXFRAME);
    } else if (caption) {
      frame = GetSystemMetrics(SM_CXBORDER);
    } else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
      frame = GetSystemMetrics(SM_CXDLGFRAME);
    } else if (w.style & WS_BORDER) {
      frame = GetSystemMetrics(SM_CXBORDER);
    }
    in = RECT{frame, frame, frame, frame};
    // A caption replaces the top border line.
    if (caption) in.top += GetSystemMetrics(SM_CYCAPTION) - 1;
  }
  // A minimized window gets no scroll-bar insets. Each bar takes one pixel less than its metric.
  if (!(w.style & WS_MINIMIZE)) {
    if (w.style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL) - 1;
    if (w.style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL) - 1;
  }
  return in;
}

// Works recursively: a child's rect is in its parent's client coordinates, so the parent's client
// origin is added. A top-level at (100,50) without insets and a child at left 10 with a 1-pixel
// border give an x of 111.
POINT ClientOriginOnScreen(const WindowRecord& w) {
  RECT in = NonClientInsets(w);
  POINT p{w.rect.left + in.left, w.rect.top + in.top};
  if (w.style & WS_CHILD) {
    if (const WindowRecord* parent = FindWindowRecord(w.parent)) {
      POINT o = ClientOriginOnScreen(*parent);
      p.x += o.x;
      p.y += o.y;
    }
  }
  return p;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || !rect) return FALSE;
  RECT in = NonClientInsets(*w);
  int cx = RectWidth(w->rect) - in.left - in.right;
  int cy = RectHeight(w->rect) - in.top - in.bottom;
  *rect = RECT{0, 0, cx > 0 ? cx : 0, cy > 0 ? cy : 0};
  return TRUE;
}

// Converts a child's stored rect to screen coordinates. A child whose parent record is missing
// gets its rect as stored.
BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || !rect) return FALSE;
  *rect = w->rect;
  if (w->style & WS_CHILD) {
    if (const WindowRecord* parent = FindWindowRecord(w->parent)) {
      POINT o = ClientOriginOnScreen(*parent);
      *rect = RECT{rect->left + o.x, rect->top + o.y, rect->right + o.x, rect->bottom + o.y};
    }
  }
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOriginOnScreen(*w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOriginOnScreen(*w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

namespace {

bool Contains(const RECT& r, POINT p) {
  // Half-open, like the hit-test rectangles.
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The deepest visible child under a screen point; disabled children are not
// entered, so the point belongs to their parent.
HWND DeepestChild(HWND hwnd, POINT screen) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return hwnd;
  // Children are kept topmost first, so the first child that contains the point is the topmost
  // one.
  for (HWND child : w->children) {
    const WindowRecord* c = FindWindowRecord(child);
    RECT r;
    if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
    if (GetWindowRect(child, &r) && Contains(r, screen)) return DeepestChild(child, screen);
  }
  return hwnd;
}

}  // namespace

// Walks the top-level list topmost first. A top-level window's rect is already in screen
// coordinates. Returns 0 when no visible window contains the point.
HWND WindowFromPoint(POINT screen) {
  for (HWND top : TopLevelWindows()) {
    const WindowRecord* w = FindWindowRecord(top);
    if (w && (w->style & WS_VISIBLE) && Contains(w->rect, screen))
      return DeepestChild(top, screen);
  }
  return 0;
}
