// CC_Clock: the local time of day, "HH:MM:SS", redrawn every second.
#include <cstdio>
#include <ctime>

#include "ctlset/controls.h"

namespace ctlset {
namespace {

// Window word 0 holds the font handle from the set-font message, and 0 leaves the DC's current
// font in place. Every message reads it afresh.
constexpr int kWordFont = 0;
constexpr unsigned kTickTimer = 1;
constexpr unsigned kDtCenterOneLine = 0x0001 | 0x0004 | 0x0020;  // centred, vertically too

}  // namespace

std::intptr_t ClockProc(Window hwnd, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
  const ControlHost& host = Host();
  const auto font = static_cast<Handle>(host.get_window_word(hwnd, kWordFont));
  switch (msg) {
    case kCreate:
      // The timer only makes the control repaint, and each paint reads the clock again, so the
      // text is current at the moment it is drawn.
      host.set_timer(hwnd, kTickTimer, 1000);
      return 0;
    case kDestroy:
      host.kill_timer(hwnd, kTickTimer);
      return 0;
    case kTimer:
      host.invalidate(hwnd);
      return 0;
    case kEraseBackground:
      // Answering nonzero leaves the background alone, because PaintControl fills the update area
      // with the parent's brush instead.
      return 1;
    case kPaint:
      PaintControl(hwnd, font, [](Handle dc, Rect client) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
        Host().draw_text(dc, text, -1, &client, kDtCenterOneLine);
      });
      return 0;
    case kSetFont:
      // A zero font keeps the stored font, but the control still repaints.
      if (wparam) host.set_window_word(hwnd, kWordFont, static_cast<std::uint16_t>(wparam));
      host.invalidate(hwnd);
      return 0;
    case kGetFont:
      return font;
    case kQuerySize:
      // "99:99:99" stands in for the HH:MM:SS text, and TextSizeAnswer adds 2 pixels each way.
      return TextSizeAnswer(hwnd, font, "99:99:99");
    case kQueryFlags:
      return kFlagGrayedStaysEnabled;
    case kQueryValue: case kQueryStringCount: case kFormResized: case kSetNumbers: case kSetString: case kClear:
      return 0;
    default:
      return host.def_window_proc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace ctlset
