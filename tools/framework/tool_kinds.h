// The one table of tool kinds: for each kind its window class, the kind value
// by which programs name it (RESET bits, event vectors), its name in
// messages, whether it may live inside a Form, its "No Log is
// selected."-style message, its SetProc shape and its print flags.
#pragma once

#include <optional>
#include <string>

#include "platform/win_types.h"
#include "tools/framework/tool_record.h"

namespace mvn {

struct ToolKindInfo {
  ToolKind kind;
  const char* window_class;
  WORD kind_value;        // 0: the kind has no named value (files use RESET bit 8)
  const char* name;       // "Log" in "Unable to find Log 5."
  bool placeable;         // may live inside a Form
  int none_selected;      // message number of "No Log is selected." and its kin; 0: none
  int setproc_parameters; // parameters of a SetProc procedure; 0: the kind takes none
  int max_print_flags;    // the largest rsFlags of XxxControl(_Print) (bits 1, 2 shared)
};

const ToolKindInfo& KindInfo(ToolKind kind);
// The kind of a tool window, or nothing for any other window.
std::optional<ToolKind> ToolKindOf(HWND hwnd);
// A tool named as in messages: "Log 5".
std::string ToolName(ToolKind kind, int number);

}  // namespace mvn
