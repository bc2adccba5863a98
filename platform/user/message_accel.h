// Accelerator tables: key combinations translated into WM_COMMAND.
#pragma once

#include <vector>

#include "platform/win_types.h"

struct ACCEL {
  BYTE fVirt = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT
  WORD key = 0;    // a virtual-key code with FVIRTKEY, else a character code
  WORD cmd = 0;
};

HACCEL CreateAcceleratorTable(const std::vector<ACCEL>& entries);
BOOL DestroyAcceleratorTable(HACCEL accel);
// When the message is a key that matches an entry, sends WM_COMMAND (wParam the
// command, lParam high word 1) to hwnd and returns true.
BOOL TranslateAccelerator(HWND hwnd, HACCEL accel, const MSG* msg);
