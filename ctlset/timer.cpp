// CC_Timer: a countdown in seconds. Set with (seconds [, format]); when it
// reaches zero it notifies its parent every second and blinks, until it is
// set again.
#include <cstdio>
#include <cstring>

#include "ctlset/controls.h"

namespace ctlset {
namespace {

// kEndLow and kEndHigh together hold the tick count at which the countdown reaches zero.
enum Word : int { kFont = 0, kSeconds = 2, kState = 4, kFormat = 6, kEndLow = 8, kEndHigh = 10 };
// These are bit flags. kBlink toggles only while running with zero seconds left.
enum State : std::uint16_t { kStopped = 0, kRunning = 1, kBlink = 2 };
constexpr unsigned kTickTimer = 1;
constexpr unsigned kDtRightOneLine = 0x0002 | 0x0004 | 0x0020;

std::uint16_t Word(Window hwnd, int offset) { return Host().get_window_word(hwnd, offset); }
void SetWord(Window hwnd, int offset, std::uint16_t value) { Host().set_window_word(hwnd, offset, value); }

std::uint32_t EndTime(Window hwnd) {
  return static_cast<std::uint32_t>(Word(hwnd, kEndLow)) | static_cast<std::uint32_t>(Word(hwnd, kEndHigh)) << 16;
}

void Display(Window hwnd, char* text, std::size_t size) {
  const unsigned seconds = Word(hwnd, kSeconds);
  const bool running = Word(hwnd, kState) & kRunning;
  switch (Word(hwnd, kFormat)) {
    // 6000 seconds is 100 minutes, which no longer fits two minute digits, so stars are shown.
    case 2:
      if (!running) std::snprintf(text, size, "--:--");
      else if (seconds >= 6000) std::snprintf(text, size, "**:**");
      else std::snprintf(text, size, "%02u:%02u", seconds / 60, seconds % 60);
      break;
    case 3:
      if (!running) std::snprintf(text, size, "--:--:--");
      else std::snprintf(text, size, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
      break;
    default:
      // Format 1, and any stored value other than 2 or 3, shows plain seconds up to four digits.
      if (!running) std::snprintf(text, size, "-");
      else if (seconds > 9999) std::snprintf(text, size, "****");
      else std::snprintf(text, size, "%u", seconds);
      break;
  }
  // In the blink phase every character is a space.
  if (Word(hwnd, kState) & kBlink) std::memset(text, ' ', std::strlen(text));
}

// This returns each format's sample text for sizing the control, matching the character count of
// Display's output.
const char* WidestDisplay(Window hwnd) {
  switch (Word(hwnd, kFormat)) {
    case 2: return "99:99";
    case 3: return "99:99:99";
    default: return "9999";
  }
}

void Tick(Window hwnd) {
  // Ticks are ignored unless the countdown is running.
  if (!(Word(hwnd, kState) & kRunning)) return;
  Host().invalidate(hwnd);
  const std::uint16_t seconds = Word(hwnd, kSeconds);
  if (seconds != 0) {
    // Past the end the unsigned difference no longer fits in 16 bits: 0.
    const std::uint32_t left = (EndTime(hwnd) - Host().tick_count() + 500) / 1000;
    SetWord(hwnd, kSeconds, left > 0xFFFF ? 0 : static_cast<std::uint16_t>(left));
  } else {
    // At zero each tick flips the blink phase, so the text and spaces alternate every second.
    SetWord(hwnd, kState, Word(hwnd, kState) ^ kBlink);
  }
  // The parent is notified on the tick that first reaches zero and on every tick after it.
  if (Word(hwnd, kSeconds) == 0) NotifyParent(hwnd);
}

// (seconds [, format]): the answer of the set-numbers message.
std::intptr_t SetNumbers(Window hwnd, std::uintptr_t count, const std::int32_t* values) {
  // Three or more numbers answer -2, the index of the first extra one.
  if (count >= 3) return -2;
  if (count >= 1) {
    const std::int32_t seconds = values[0];
    // An out-of-range count answers 0, which marks index 0. A count of -1 leaves the countdown
    // untouched so that only the format changes.
    if (seconds < -1 || seconds > 65535) return 0;
    if (seconds >= 0) {
      Host().kill_timer(hwnd, kTickTimer);
      SetWord(hwnd, kSeconds, static_cast<std::uint16_t>(seconds));
      // Zero seconds leaves the timer stopped with no timer set, so Display shows dashes.
      SetWord(hwnd, kState, kStopped);
      if (seconds != 0) {
        // If no timer can be set, the answer is 0 and the state stays stopped.
        if (!Host().set_timer(hwnd, kTickTimer, 1000)) return 0;
        // For example, a tick count of 10000 and 5 seconds gives an end of 15000. The arithmetic
        // is unsigned, so it wraps along with the tick count.
        const std::uint32_t end = Host().tick_count() + static_cast<std::uint32_t>(seconds) * 1000;
        SetWord(hwnd, kEndLow, static_cast<std::uint16_t>(end));
        SetWord(hwnd, kEndHigh, static_cast<std::uint16_t>(end >> 16));
        SetWord(hwnd, kState, kRunning);
      }
      Host().invalidate(hwnd);
    }
  }
  if (count == 2) {
    // A bad format answers -1, after any valid count has already taken effect.
    if (values[1] < 1 || values[1] > 3) return -1;
    SetWord(hwnd, kFormat, static_cast<std::uint16_t>(values[1]));
    Host().invalidate(hwnd);
  }
  return 1;
}

}  // namespace

std::intptr_t TimerProc(Window hwnd, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) {
  // The font is read from window word 0 on every message, so a set-font message takes effect
  // immediately.
  const auto font = static_cast<Handle>(Word(hwnd, kFont));
  switch (msg) {
    case kDestroy:
      Host().kill_timer(hwnd, kTickTimer);
      return 0;
    case kTimer:
      Tick(hwnd);
      return 0;
    case kEraseBackground:
      return 1;
    case kPaint:
      PaintControl(hwnd, font, [hwnd](Handle dc, Rect client) {
        char text[16];
        Display(hwnd, text, sizeof text);
        Host().draw_text(dc, text, -1, &client, kDtRightOneLine);
      });
      return 0;
    case kSetFont:
      if (wparam) SetWord(hwnd, kFont, static_cast<std::uint16_t>(wparam));
      Host().invalidate(hwnd);
      return 0;
    case kGetFont:
      return font;
    case kQuerySize:
      return TextSizeAnswer(hwnd, font, WidestDisplay(hwnd));
    case kQueryFlags:
      return kFlagGrayedStaysEnabled;
    case kQueryValue:
      // A stopped timer answers -1. One that has reached zero is still running and answers 0.
      return (Word(hwnd, kState) & kRunning) ? Word(hwnd, kSeconds) : -1;
    case kSetNumbers:
      return SetNumbers(hwnd, wparam, reinterpret_cast<const std::int32_t*>(lparam));
    case kQueryStringCount: case kFormResized: case kSetString: case kClear:
      return 0;
    default:
      return Host().def_window_proc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace ctlset
