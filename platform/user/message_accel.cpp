// Accelerator tables.
#include "platform/kernel/handle_table.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/message_accel.h"

namespace {

HandleTable<std::vector<ACCEL>>& Tables() {
  static HandleTable<std::vector<ACCEL>> tables;
  return tables;
}

// A virtual-key entry needs a key-down with Shift, Ctrl and Alt exactly as the entry asks, so
// FVIRTKEY|FCONTROL with 'S' matches Ctrl+S but not Ctrl+Shift+S. A character entry matches the
// WM_CHAR code and checks only Alt.
bool Matches(const ACCEL& a, const MSG& msg, bool shift, bool ctrl, bool alt) {
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool charMsg = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (a.fVirt & FVIRTKEY) {
    return keyDown && a.key == msg.wParam && shift == ((a.fVirt & FSHIFT) != 0) &&
           ctrl == ((a.fVirt & FCONTROL) != 0) && alt == ((a.fVirt & FALT) != 0);
  }
  return charMsg && a.key == msg.wParam && alt == ((a.fVirt & FALT) != 0);
}

}  // namespace

HACCEL CreateAcceleratorTable(const std::vector<ACCEL>& entries) {
  return Tables().Add(std::make_unique<std::vector<ACCEL>>(entries));
}

BOOL DestroyAcceleratorTable(HACCEL accel) { return Tables().Remove(accel) ? TRUE : FALSE; }

// The first matching entry in table order wins. Its WM_COMMAND is sent at once, and the caller
// should then not dispatch the message.
BOOL TranslateAccelerator(HWND hwnd, HACCEL accel, const MSG* msg) {
  const std::vector<ACCEL>* table = Tables().Get(accel);
  if (!table || !msg || !hwnd) return FALSE;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  // Bit 29 of a key message says Alt was held.
  const bool alt = (msg->lParam & (1 << 29)) != 0 || GetKeyState(VK_MENU) < 0;
  for (const ACCEL& a : *table) {
    if (!Matches(a, *msg, shift, ctrl, alt)) continue;
    SendMessage(hwnd, WM_COMMAND, a.cmd, MAKELONG(0, 1));
    return TRUE;
  }
  return FALSE;
}
