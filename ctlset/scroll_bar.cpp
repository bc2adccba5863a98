// CC_ScrollBar: a standard scroll bar inside the control, optionally docked
// to an edge of the Form, with a range, a position and a page step. The
// parent learns of a new position once the user lets go of the bar.
#include "ctlset/controls.h"

namespace ctlset {
namespace {

// These are byte offsets of eight 16-bit words. kInner is the platform scroll bar child, kReported
// the position the parent last heard of, and kTracking is 1 while the thumb is dragged.
enum Word : int {
  kInner = 0, kStyle = 2, kMinimum = 4, kMaximum = 6, kPosition = 8, kPage = 10, kTracking = 12, kReported = 14,
};
// These style bits come from the low word of a first number of 65536 or more in the set-numbers
// message.
enum StyleBit : int { kVertical = 1, kDock = 2, kDockCorner = 4 };
// The platform's scroll bar.
enum : unsigned { kSetPos = 0x00E0, kSetRange = 0x00E2 };
enum Code : int { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbPosition = 4, kThumbTrack = 5,
                  kEndScroll = 8 };
enum Metric : int { kVScrollWidth = 2, kHScrollHeight = 3, kVScrollArrow = 20, kHScrollArrow = 21 };
constexpr std::uint32_t kChildVisible = 0x40000000 | 0x10000000;
// Every number is held in a signed 16-bit word, so position, range and page step must each lie
// within ±32767.
constexpr int kLimit = 32767;

int Get(Window hwnd, int offset) { return static_cast<std::int16_t>(Host().get_window_word(hwnd, offset)); }
void Set(Window hwnd, int offset, int value) {
  Host().set_window_word(hwnd, offset, static_cast<std::uint16_t>(value));
}

// Along the bottom (horizontal) or the right edge (vertical) of the
// parent's client area grown by a pixel each way.
void Dock(Window hwnd) {
  const int style = Get(hwnd, kStyle);
  if (!(style & (kDock | kDockCorner))) return;
  Rect area{};
  Host().get_client_rect(Host().get_parent(hwnd), &area);
  // The box is grown by one pixel on each side, so a 400 x 300 client area gives
  // (-1,-1)-(401,301).
  const int left = -1, top = -1, right = area.right + 1, bottom = area.bottom + 1;
  const int thickness_h = Host().system_metric(kHScrollHeight);
  const int thickness_v = Host().system_metric(kVScrollWidth);
  if (style & kVertical) {
    // A corner dock stops short by the other bar's thickness less one. For a 302-pixel span and a
    // 17-pixel horizontal bar, the length is 302 - 16 = 286.
    const int length = bottom - top - ((style & kDockCorner) ? thickness_h - 1 : 0);
    Host().move_window(hwnd, right - thickness_v, top, thickness_v, length, 1);
  } else {
    const int length = right - left - ((style & kDockCorner) ? thickness_v - 1 : 0);
    Host().move_window(hwnd, left, bottom - thickness_h, length, thickness_h, 1);
  }
}

void UpdateBar(Window hwnd) {
  const Window inner = Get(hwnd, kInner);
  // Until the query-size message creates the inner bar, set values are only stored, and they are
  // applied when it is created.
  if (!inner) return;
  Host().send_message(inner, kSetRange, static_cast<std::uintptr_t>(Get(hwnd, kMinimum)), Get(hwnd, kMaximum));
  Host().send_message(inner, kSetPos, static_cast<std::uintptr_t>(Get(hwnd, kPosition)), 0);
}

std::intptr_t QuerySize(Window hwnd) {
  // Docking comes first so the client rectangle read next already has its docked size, and the
  // inner bar is then created to fill it.
  Dock(hwnd);
  const bool vertical = Get(hwnd, kStyle) & kVertical;
  Rect client{};
  Host().get_client_rect(hwnd, &client);
  const Window inner = Host().create_window("SCROLLBAR", "", kChildVisible | (vertical ? 1u : 0u), 0, 0,
                                            client.right, client.bottom, hwnd, 1);
  if (!inner) return kSizeFailed;
  Set(hwnd, kInner, inner);
  UpdateBar(hwnd);
  // A docked bar has already placed itself, so the caller is told to keep its size.
  if (Get(hwnd, kStyle) & (kDock | kDockCorner)) return kSizeKeep;
  // An undocked bar takes the platform's thickness one way and two arrow lengths plus 100 pixels
  // the other way.
  return vertical ? Packed(Host().system_metric(kVScrollWidth), 2 * (Host().system_metric(kVScrollArrow) + 50))
                  : Packed(2 * (Host().system_metric(kHScrollArrow) + 50), Host().system_metric(kHScrollHeight));
}

// (style,) position [, minimum [, maximum [, page step]]]
std::intptr_t SetNumbers(Window hwnd, std::uintptr_t count, const std::int32_t* values) {
  std::uintptr_t at = 0;
  // Only before the inner bar exists can a first number of 65536 or more be a style. For example,
  // 65539 keeps its low word 3, which means vertical and docked.
  if (!Get(hwnd, kInner) && count > 0 && values[0] >= 65536) {
    Set(hwnd, kStyle, values[0] & 0xFFFF);
    at = 1;
  }
  // Numbers that are not given keep their stored values, so a single number moves the position
  // within the current range.
  int taken[4] = {Get(hwnd, kPosition), Get(hwnd, kMinimum), Get(hwnd, kMaximum), Get(hwnd, kPage)};
  for (int i = 0; at < count; ++at, ++i) {
    // Too many numbers answer minus the index of the first extra one. A style followed by five
    // numbers answers -5.
    if (i == 4) return -static_cast<std::intptr_t>(at);
    if (values[at] < -kLimit || values[at] > kLimit) return -static_cast<std::intptr_t>(at);
    taken[i] = values[at];
  }
  // This repeats the test that set `at`. Setting the style does not create the inner bar, so the
  // result is the same, and it is 1 when a style was taken.
  const std::intptr_t first = count > 0 && Get(hwnd, kInner) == 0 && values[0] >= 65536 ? 1 : 0;
  // The answer is minus the index of the offending number: the minimum when it exceeds the
  // maximum, otherwise the position when it lies outside the range.
  if (taken[1] > taken[2]) return -(first + 1);
  if (taken[0] < taken[1] || taken[0] > taken[2]) return -first;
  Set(hwnd, kPosition, taken[0]);
  Set(hwnd, kMinimum, taken[1]);
  Set(hwnd, kMaximum, taken[2]);
  Set(hwnd, kPage, taken[3]);
  // A set position counts as already reported, so only movement by the user later notifies the
  // parent.
  Set(hwnd, kReported, taken[0]);
  UpdateBar(hwnd);
  return 1;
}

// The parent is notified only when the position differs from the last one reported, so a drag
// released where it started sends nothing.
void ReportIfMoved(Window hwnd) {
  if (Get(hwnd, kPosition) == Get(hwnd, kReported)) return;
  Set(hwnd, kReported, Get(hwnd, kPosition));
  NotifyParent(hwnd);
}

void Scroll(Window hwnd, int code, int thumb) {
  const int minimum = Get(hwnd, kMinimum), maximum = Get(hwnd, kMaximum);
  int position = Get(hwnd, kPosition);
  int page = Get(hwnd, kPage);
  // A negative page step is a percentage of the range.
  if (page < 0) page = -page * (maximum - minimum) / 100;
  if (page <= 0) page = 1;
  switch (code) {
    case kLineUp: position -= 1; break;
    case kLineDown: position += 1; break;
    case kPageUp: position -= page; break;
    case kPageDown: position += page; break;
    case kThumbPosition: position = thumb; break;
    // While dragging only the flag changes. The position moves when the thumb-position code
    // arrives.
    case kThumbTrack:
      Set(hwnd, kTracking, 1);
      return;
    case kEndScroll:
      Set(hwnd, kTracking, 0);
      ReportIfMoved(hwnd);
      return;
    default: return;
  }
  // The position is clamped to the range, so 95 plus a page of 10 on 0..100 gives 100.
  position = position < minimum ? minimum : position > maximum ? maximum : position;
  if (position != Get(hwnd, kPosition)) {
    Set(hwnd, kPosition, position);
    Host().send_message(Get(hwnd, kInner), kSetPos, static_cast<std::uintptr_t>(position), 0);
  }
  // Line and page moves wait for the end-scroll code to report, while a thumb release reports at
  // once.
  if (code == kThumbPosition) ReportIfMoved(hwnd);
}

}  // namespace

std::intptr_t ScrollBarProc(Window hwnd, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
  switch (msg) {
    case kCreate:
      // The defaults are a range of 0..100, position 0 and a page step of 10% of the range.
      Set(hwnd, kMaximum, 100);
      Set(hwnd, kPage, -10);
      return 0;
    case kQuerySize:
      return QuerySize(hwnd);
    case kFormResized:
      Dock(hwnd);
      return 0;
    case kQueryValue:
      return Get(hwnd, kPosition);
    case kSetNumbers:
      return SetNumbers(hwnd, wparam, reinterpret_cast<const std::int32_t*>(lparam));
    case kHScroll:
    case kVScroll:
      // The thumb argument is the low word of lparam, and only the thumb-position code uses it.
      Scroll(hwnd, static_cast<int>(wparam), Low(lparam));
      return 0;
    case kSize:
      // This keeps the inner bar filling the control, and the message still goes on to default
      // handling.
      if (const Window inner = Get(hwnd, kInner)) Host().move_window(inner, 0, 0, Low(lparam), High(lparam), 1);
      return Host().def_window_proc(hwnd, msg, wparam, lparam);
    case kEnable:
      // Enabling and disabling go to the inner bar and are not passed to default handling.
      if (const Window inner = Get(hwnd, kInner)) Host().enable_window(inner, static_cast<int>(wparam));
      return 0;
    case kQueryStringCount: case kQueryStringLength: case kGetString: case kSetString: case kClear:
      return 0;
    default:
      return Host().def_window_proc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace ctlset
