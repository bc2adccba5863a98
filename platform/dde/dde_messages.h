// The DDE window messages, the flag words of their memory blocks and the
// acknowledgement status words.
#pragma once

#include "platform/win_types.h"

constexpr UINT WM_DDE_INITIATE = 0x03E0;   // 992
constexpr UINT WM_DDE_TERMINATE = 0x03E1;  // 993
constexpr UINT WM_DDE_ADVISE = 0x03E2;     // 994
constexpr UINT WM_DDE_UNADVISE = 0x03E3;   // 995
constexpr UINT WM_DDE_ACK = 0x03E4;        // 996
constexpr UINT WM_DDE_DATA = 0x03E5;       // 997
constexpr UINT WM_DDE_REQUEST = 0x03E6;    // 998
constexpr UINT WM_DDE_POKE = 0x03E7;       // 999
constexpr UINT WM_DDE_EXECUTE = 0x03E8;    // 1000

// The flags word that opens a data, poke or advise options block.
constexpr WORD kDdeAckRequested = 0x8000;
constexpr WORD kDdeDeferUpdate = 0x4000;
constexpr WORD kDdeRelease = 0x2000;
constexpr WORD kDdeResponse = 0x1000;

// Status words of WM_DDE_ACK.
constexpr WORD kDdeAckPositive = 0x8000;
constexpr WORD kDdeAckNegative = 0;

// The clipboard format of text.
constexpr WORD kDdeFormatText = 1;

// The flags and format words before the data of a data, poke or options block.
constexpr DWORD kDdeBlockHeaderBytes = 4;
