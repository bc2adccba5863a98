// TranslateMessage: characters from key presses.
#include "platform/user/input.h"
#include "platform/user/input_state.h"
#include "platform/user/message.h"
#include "platform/user/message_queue.h"
#include "platform/user/message_translate.h"

int CharFromVirtualKey(int vk, bool shift, bool ctrl, bool capsLock) {
  // Letters: with Ctrl, the codes 1 to 26 (Ctrl+A gives 1). Otherwise Shift and Caps Lock cancel
  // each other, so Shift with Caps Lock on types 'a'.
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return vk - 'A' + 1;
    return (shift != capsLock) ? vk : vk - 'A' + 'a';
  }
  // With Ctrl, only the keys listed here type anything. Ctrl with a digit or other punctuation
  // gives -1.
  if (ctrl) {
    switch (vk) {
      case VK_RETURN: return '\n';
      case VK_BACK: return 0x7F;
      case VK_OEM_4: return 0x1B;
      case VK_OEM_5: return 0x1C;
      case VK_OEM_6: return 0x1D;
      case VK_ESCAPE: return 0x1B;
      default: return -1;
    }
  }
  // Shifted digits index this string, so Shift+2 gives '@' and Shift+0 gives ')'.
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
  // Keypad digits type their digit whatever the Shift state.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + (vk - VK_NUMPAD0);
  struct Pair {
    int vk;
    char plain;
    char shifted;
  };
  static constexpr Pair kKeys[] = {
      {VK_SPACE, ' ', ' '},       {VK_RETURN, '\r', '\r'},    {VK_BACK, '\b', '\b'},
      {VK_TAB, '\t', '\t'},       {VK_ESCAPE, 0x1B, 0x1B},    {VK_MULTIPLY, '*', '*'},
      {VK_ADD, '+', '+'},         {VK_SUBTRACT, '-', '-'},    {VK_DECIMAL, '.', '.'},
      {VK_DIVIDE, '/', '/'},      {VK_OEM_1, ';', ':'},       {VK_OEM_PLUS, '=', '+'},
      {VK_OEM_COMMA, ',', '<'},   {VK_OEM_MINUS, '-', '_'},   {VK_OEM_PERIOD, '.', '>'},
      {VK_OEM_2, '/', '?'},       {VK_OEM_3, '`', '~'},       {VK_OEM_4, '[', '{'},
      {VK_OEM_5, '\\', '|'},      {VK_OEM_6, ']', '}'},       {VK_OEM_7, '\'', '"'},
  };
  for (const Pair& k : kKeys)
    if (k.vk == vk) return static_cast<unsigned char>(shift ? k.shifted : k.plain);
  return -1;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // A character reported with the native event is preferred. The layout table is only used when
  // there is none.
  int ch = msg->native ? NativeInputChar(msg->native) : -1;
  if (ch == -1) {
    ch = CharFromVirtualKey(static_cast<int>(msg->wParam), GetKeyState(VK_SHIFT) < 0,
                            GetKeyState(VK_CONTROL) < 0, (GetKeyState(VK_CAPITAL) & 1) != 0);
  }
  if (ch < 0) return FALSE;
  MSG out = *msg;
  // A system key press (one with Alt) becomes WM_SYSCHAR, and any other key press becomes WM_CHAR.
  out.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  out.wParam = static_cast<WPARAM>(ch);
  // The character carries no native event, so dispatching it never replays the key press.
  out.native = 0;
  PostMessageFirst(out);
  return TRUE;
}
