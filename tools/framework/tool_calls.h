// The procedures every tool kind offers in the same shape, written once and
// parameterised by kind: XxxSelect, XxxQ, XxxQUnique and XxxControl. A kind
// passes its own syntax message and, for XxxQ and XxxControl, a handler for
// its own actions, consulted before the common ones.
#pragma once

#include <optional>

#include "core/builtins.h"
#include "platform/win_types.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_window.h"

namespace mvn {

// Actions common to XxxQ.
enum ToolQueryAction : int {
  kQueryExists = 1,
  kQuerySelected = 2,
  kQueryStyle = 3,
  kQuerySize = 4,
  kQueryTitle = 8,
  kQueryHwnd = 9,
};

// Actions common to XxxControl.
enum ToolControlAction : int {
  kControlClose = 1,
  kControlShow = 2,
  kControlMaximize = 3,
  kControlSize = 4,
  kControlPrint = 5,
  kControlClear = 6,
  kControlHide = 9,
  kControlSetFont = 10,
  kControlSetTabs = 11,
  kControlRestore = 12,
  kControlMinimize = 16,
};

// A kind's own handling of an XxxQ action for `tool` (0 when the tool does
// not exist): nothing when the action is not the kind's own, else the
// outcome (false after reporting).
using KindQueryHandler = std::optional<bool> (*)(HWND tool, int action, Value* result);
// A kind's own handling of an XxxControl action on its current tool, or of
// a common action that the kind does its own way (_Close of a predefined
// Log, _Clear); nothing when it leaves the action to the common handling.
using KindControlHandler = std::optional<bool> (*)(HWND tool, int action, const BuiltinCall& call);

struct ToolCalls {
  ToolKind kind;
  int select_syntax;  // message number of "Syntax: LogSelect(...)"
  int query_syntax;   // message number of "Syntax: rg = LogQ(...)"
  KindQueryHandler query = nullptr;
  KindControlHandler control = nullptr;
  // Places a tool the runtime places itself when it is shown (the
  // predefined Logs) and answers true; false for any other tool.
  bool (*place_automatically)(HWND) = nullptr;
  // Gives the tool a font of the font table (_SetFont); nullptr when the
  // kind has no font.
  void (*set_font)(HWND tool, HFONT font) = nullptr;
  // Prints the tool into the program document (_Print) with the checked
  // flags and print area (codes not given: _Default); nullptr when the
  // kind cannot be printed.
  bool (*print)(HWND tool, int flags, const ToolRectCodes& area) = nullptr;
};

bool SelectToolCall(const BuiltinCall& call, const ToolCalls& kind);
bool QueryToolCall(const BuiltinCall& call, const ToolCalls& kind);
bool UniqueToolNumberCall(const BuiltinCall& call, ToolKind kind);
bool ControlToolCall(const BuiltinCall& call, const ToolCalls& kind);

// The kind's current tool, or 0 after reporting its "No Log is selected."
HWND CurrentToolOrReport(ToolKind kind);
// The program's rsStyle: a whole number 0..127 that does not mix _Frame
// with _Title or _Size; nothing after reporting.
std::optional<WORD> GetToolStyle(const Value* value);
// Reports "Unknown modifier(s)." when the call has any modifier.
bool NoModifiers(const BuiltinCall& call);

}  // namespace mvn
