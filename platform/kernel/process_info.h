// What the running system is: the answer to GetWinFlags.
//
// This layer always runs as a protected-mode system with a floating-point
// unit, so start-up code that probes memory in real mode never does.
#pragma once

#include "platform/win_types.h"

constexpr DWORD WF_PMODE = 0x0001;
constexpr DWORD WF_CPU286 = 0x0002;
constexpr DWORD WF_CPU386 = 0x0004;
constexpr DWORD WF_CPU486 = 0x0008;
constexpr DWORD WF_STANDARD = 0x0010;
constexpr DWORD WF_ENHANCED = 0x0020;
constexpr DWORD WF_80x87 = 0x0400;

// WF_PMODE | WF_ENHANCED | WF_CPU486 | WF_80x87.
DWORD GetWinFlags();
