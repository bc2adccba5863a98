// What the five controls share: the host's routines, the window messages
// they answer, the custom control protocol and the painting convention.
#pragma once

#include <cstdint>

#include "ctlset/control_host.h"

namespace ctlset {

const ControlHost& Host();
void SetHost(const ControlHost* host);

// Window messages and other numbers of the window system.
enum : unsigned {
  kCreate = 0x0001, kDestroy = 0x0002, kSize = 0x0005, kEnable = 0x000A, kPaint = 0x000F,
  kEraseBackground = 0x0014, kControlColor = 0x0019, kSetFont = 0x0030, kGetFont = 0x0031,
  kCommand = 0x0111, kTimer = 0x0113, kHScroll = 0x0114, kVScroll = 0x0115, kLeftButtonDown = 0x0201,
  kLeftButtonUp = 0x0202, kUser = 0x0400,
};
// The custom control protocol.
enum : unsigned {
  kQuerySize = kUser + 256, kQueryFlags = kUser + 257, kQueryValue = kUser + 258,
  kQueryStringCount = kUser + 259, kQueryStringLength = kUser + 260, kGetString = kUser + 261,
  kFormResized = kUser + 262, kSetNumbers = kUser + 263, kSetString = kUser + 264, kClear = kUser + 265,
};
// Size answers and flags.
constexpr std::intptr_t kSizeFailed = -1;
constexpr std::intptr_t kSizeKeep = -2;
constexpr std::intptr_t kSizeWholeForm = -3;
constexpr std::intptr_t kFlagGrayedStaysEnabled = 6;

constexpr std::intptr_t Packed(int low, int high) {
  return static_cast<std::intptr_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(low)) |
                                    static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16);
}
inline int Low(std::intptr_t v) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(v) & 0xFFFF); }
inline int High(std::intptr_t v) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(v) >> 16); }

// Sends the parent a command with the control's ID, the control and
// notification code 0.
void NotifyParent(Window control);

// Paints the control: fills the update area with the brush the parent
// gives for it, selects the font (when not 0) and draws text
// transparently; `draw` draws the rest.
template <typename Draw>
void PaintControl(Window control, Handle font, Draw draw);
Handle BeginControlPaint(Window control, Paint& paint, Handle font, Handle& old_font);
void EndControlPaint(Window control, Paint& paint, Handle old_font);

template <typename Draw>
void PaintControl(Window control, Handle font, Draw draw) {
  Paint paint{};
  Handle old_font = 0;
  const Handle dc = BeginControlPaint(control, paint, font, old_font);
  Rect client{};
  Host().get_client_rect(control, &client);
  draw(dc, client);
  EndControlPaint(control, paint, old_font);
}

// The size of a text in the font, plus 2 pixels each way, as a size answer.
std::intptr_t TextSizeAnswer(Window control, Handle font, const char* text);

// The window procedures.
std::intptr_t ClockProc(Window, unsigned, std::uintptr_t, std::intptr_t);
std::intptr_t TimerProc(Window, unsigned, std::uintptr_t, std::intptr_t);
std::intptr_t ScrollBarProc(Window, unsigned, std::uintptr_t, std::intptr_t);
std::intptr_t SizeMsgProc(Window, unsigned, std::uintptr_t, std::intptr_t);
std::intptr_t LinesProc(Window, unsigned, std::uintptr_t, std::intptr_t);

}  // namespace ctlset
