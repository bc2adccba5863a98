// The tool record: what every tool window keeps in the 24 bytes of its
// window storage, and the tool kinds and flags.
#pragma once

#include "platform/win_types.h"

namespace mvn {

// Byte offsets in a tool window's storage.
enum ToolRecordOffset : int {
  kToolDataBlock = 0,    // 16-bit handle of the kind's own block
  kToolFlags = 2,        // 16 bits, below
  kToolKind = 4,         // 16 bits, 102..111
  kToolNumber = 6,       // 16-bit signed
  kToolSetProc = 8,      // 32 bits
  kToolSavedLeft = 12,   // saved position and size for restore
  kToolSavedTop = 14,
  kToolSavedWidth = 16,  // 0: nothing saved
  kToolSavedHeight = 18,
  kToolKindWord1 = 20,   // kind-specific (a Log's tab width)
  kToolKindWord2 = 22,
};
inline constexpr int kToolRecordBytes = 24;

enum ToolKind : WORD {
  kKindLog = 102,
  kKindForm = 103,
  kKindSheet = 104,
  kKindScheduler = 105,
  kKindChart = 106,
  kKindBoard = 107,
  kKindFile = 108,
  kKindMenu = 109,
  kKindDde = 110,
  kKindFont = 111,
};

// Tool flags: bits 0..6 are the program's rsStyle, the others the runtime's.
enum ToolFlag : WORD {
  kToolClose = 0x0001,
  kToolFrame = 0x0002,
  kToolSize = 0x0004,
  kToolTitle = 0x0008,
  kToolMinimize = 0x0010,
  kToolHotClick = 0x0040,
  kToolStyleMask = 0x007F,
  kToolVScroll = 0x0100,
  kToolHScroll = 0x0200,
  kToolFocusFrame = 0x1000,
  kToolNoRestyle = 0x2000,
  kToolPositioned = 0x8000,
};

}  // namespace mvn
