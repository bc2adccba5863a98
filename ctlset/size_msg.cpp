// CC_SizeMsg: an invisible control that notifies its parent whenever the
// Form is resized.
#include "ctlset/controls.h"

namespace ctlset {

std::intptr_t SizeMsgProc(Window hwnd, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
  switch (msg) {
    case kQuerySize:
      // Out of sight: 3 x 3 pixels at (-10, -10).
      Host().move_window(hwnd, -10, -10, 3, 3, 0);
      return kSizeKeep;
    case kFormResized:
      NotifyParent(hwnd);
      return 0;
    case kQueryFlags: case kQueryValue: case kQueryStringCount: case kQueryStringLength: case kGetString:
    case kSetNumbers: case kSetString: case kClear:
      return 0;
    default:
      return Host().def_window_proc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace ctlset
