// The frame's File and Edit commands that act on the active tool: the frame
// passes them to the tool as WM_COMMAND, and before its menu opens it sends
// the active tool WM_INITMENU so that the tool enables those it can carry
// out.
#pragma once

#include "platform/win_types.h"

namespace mvn {

enum ToolCommand : UINT {
  kCmdSaveAs = 165,
  kCmdPrint = 167,
  kCmdCut = 180,
  kCmdCopy = 181,
  kCmdPaste = 182,
  kCmdUndo = 183,
  kCmdClearSelection = 185,
  kCmdClearAll = 187,
  kCmdFind = 188,
  kCmdFindAgain = 189,
  kCmdReplace = 190,
  kCmdWhere = 192,
};

}  // namespace mvn
