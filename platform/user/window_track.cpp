// The mouse loop of moving and sizing a child window. It pumps our own
// queue, as a modal dialog does, so nothing else sees the tracking input.
#include "platform/user/window_track.h"

#include <algorithm>

#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

struct Edges {
  bool left = false, top = false, right = false, bottom = false;
};

Edges EdgesOf(LRESULT hit) {
  switch (hit) {
    case HTLEFT: return {true, false, false, false};
    case HTRIGHT: return {false, false, true, false};
    case HTTOP: return {false, true, false, false};
    case HTBOTTOM: return {false, false, false, true};
    case HTTOPLEFT: return {true, true, false, false};
    case HTTOPRIGHT: return {false, true, true, false};
    case HTBOTTOMLEFT: return {true, false, false, true};
    case HTBOTTOMRIGHT: return {false, false, true, true};
    default: return {};
  }
}

// One dimension of a size: the moved edge follows the mouse, the length
// stays within the limits, and the fixed edge stays where it was.
void Resize(int& low, int& high, int delta, bool moves_low, bool moves_high, int min, int max) {
  if (moves_low) low = std::clamp(low + delta, high - max, high - min);
  if (moves_high) high = std::clamp(high + delta, low + min, low + max);
}

RECT TrackedRect(const RECT& begin, LRESULT hit, POINT delta, const MINMAXINFO& limits) {
  RECT r = begin;
  if (hit == HTCAPTION) {
    r = RECT{begin.left + delta.x, begin.top + delta.y, begin.right + delta.x, begin.bottom + delta.y};
    return r;
  }
  const Edges e = EdgesOf(hit);
  const int min_x = limits.ptMinTrackSize.x, max_x = std::max(limits.ptMaxTrackSize.x, min_x);
  const int min_y = limits.ptMinTrackSize.y, max_y = std::max(limits.ptMaxTrackSize.y, min_y);
  Resize(r.left, r.right, delta.x, e.left, e.right, min_x, max_x);
  Resize(r.top, r.bottom, delta.y, e.top, e.bottom, min_y, max_y);
  return r;
}

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  POINT origin{0, 0};
  ClientToScreen(GetParent(hwnd), &origin);
  return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

void Place(HWND hwnd, const RECT& r) {
  MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

bool IsKey(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }

}  // namespace

bool IsTrackingHit(LRESULT hit) { return hit == HTCAPTION || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT); }

void TrackMoveOrSize(HWND hwnd, LRESULT hit, POINT start) {
  const RECT begin = RectInParent(hwnd);
  const MINMAXINFO limits = QueryMinMaxInfo(hwnd);
  SetCapture(hwnd);
  MSG msg;
  while (GetCapture() == hwnd) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that waits for it
      break;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      Place(hwnd, TrackedRect(begin, hit, POINT{msg.pt.x - start.x, msg.pt.y - start.y}, limits));
      // A move without the button down: the release went elsewhere.
      if (msg.message == WM_LBUTTONUP || !(msg.wParam & MK_LBUTTON)) break;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      Place(hwnd, begin);
      break;
    } else if (!IsKey(msg.message) && !(msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  if (GetCapture() == hwnd) ReleaseCapture();
}
