// Key and mouse button state, as of the last message taken and as of now.
#include <array>

#include "platform/user/input.h"
#include "platform/user/input_state.h"

namespace {

struct KeyState {
  std::array<BYTE, 256> down{};    // 1 while down
  std::array<BYTE, 256> toggle{};  // flips on each press
};

KeyState g_sync;
KeyState g_async;
POINT g_cursor;

void Set(KeyState& s, int vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  if (down && !s.down[vk]) s.toggle[vk] ^= 1;
  s.down[vk] = down ? 1 : 0;
}

short Report(const KeyState& s, int vk, bool withToggle) {
  if (vk <= 0 || vk > 255) return 0;
  short v = s.down[vk] ? static_cast<short>(0x8000) : 0;
  if (withToggle && s.toggle[vk]) v |= 1;
  return v;
}

}  // namespace

void NoteRetrievedInput(const MSG& msg) {
  const bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
  if (int mods = msg.native ? NativeInputModifiers(msg.native) : -1; key && mods >= 0) {
    // Modifiers as they were when the key was struck, even when their own
    // key messages were never seen.
    const int vk = static_cast<int>(msg.wParam);
    if (vk != VK_SHIFT) Set(g_sync, VK_SHIFT, mods & MK_SHIFT);
    if (vk != VK_CONTROL) Set(g_sync, VK_CONTROL, mods & MK_CONTROL);
    if (vk != VK_MENU) Set(g_sync, VK_MENU, mods & kAltHeld);
  }
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Set(g_sync, static_cast<int>(msg.wParam), true);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      Set(g_sync, static_cast<int>(msg.wParam), false);
      break;
    default:
      break;
  }
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
    // The button flags of a client mouse message carry the whole state.
    Set(g_sync, VK_LBUTTON, msg.wParam & MK_LBUTTON);
    Set(g_sync, VK_RBUTTON, msg.wParam & MK_RBUTTON);
    Set(g_sync, VK_MBUTTON, msg.wParam & MK_MBUTTON);
    Set(g_sync, VK_SHIFT, msg.wParam & MK_SHIFT);
    Set(g_sync, VK_CONTROL, msg.wParam & MK_CONTROL);
  }
}

void NoteAsyncKey(int virtualKey, bool down) { Set(g_async, virtualKey, down); }

void NoteCursorPos(POINT screen) { g_cursor = screen; }

short GetKeyState(int virtualKey) { return Report(g_sync, virtualKey, true); }

short GetAsyncKeyState(int virtualKey) { return Report(g_async, virtualKey, false); }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = g_cursor;
  return TRUE;
}
