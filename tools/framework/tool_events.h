// SetProc bindings and tool events.
//
// A tool's binding names a global procedure of the program (held with the
// procedure's serial number, so that a removed procedure is noticed) or a
// macro name run with RUN. An event calls it with the event vector: a global
// real array of 7 elements named _auto_vec (or _auto_vec_1 .. _auto_vec_3
// when that name is taken), deleted after the call.
#pragma once

#include <string>
#include <string_view>

#include "core/builtins.h"
#include "platform/win_types.h"
#include "tools/framework/tool_record.h"

namespace mvn {

enum ToolEventCode : int {
  kEventClose = 1,
  kEventClick = 2,
  kEventHelp = 3,
  kEventMenuCommand = 2048,
};

struct ToolEvent {
  int code = kEventClose;
  // Forms and Menus: the item the event concerns (-1: the whole tool).
  int item = -1;
  double datum1 = 0;
  double datum2 = 0;
  // Sheets and Boards: the text of the procedure's second argument.
  std::string extra = "0";
};

// XxxSetProc(procedure or macro name) for the kind's current tool.
// `predefined_refusal`: the message that refuses a tool with a negative
// number (0: such tools may have a binding); `modifiers`: how many the
// procedure must declare.
bool SetProcCall(const BuiltinCall& call, ToolKind kind, int predefined_refusal, int modifiers = 0);

// Bindings held outside a tool record (a DDE initiate procedure) go by the
// same id: SetProcCall's argument checked for a procedure of `parameters`
// parameters and `modifiers` modifiers, replacing the binding `*id` (0 for
// none; an empty macro name drops it).
bool SetBindingCall(const BuiltinCall& call, int parameters, int modifiers, DWORD* id);
void DropBinding(DWORD* id);

// Calls the binding with the argument text ("3,14,_dde_cmds,_dde_data") as
// a top-level event run.
enum class BindingCall { kRan, kFailed, kNoBinding, kBusy, kTooLong };
BindingCall CallBinding(DWORD id, std::string_view arguments);

// Delivers an event of the tool to its SetProc procedure. True when the
// tool's default behaviour applies: no binding, a program is running, the
// call could not be made, or the procedure left element 7 non-zero.
bool DeliverToolEvent(HWND tool, const ToolEvent& event);

// The user's close request of a tool: the SetProc procedure is asked and may
// keep the tool open. True when the tool is to close: the procedure let it,
// and the window is still that tool (the procedure neither destroyed nor
// replaced it).
bool CloseRequestGranted(HWND tool, const ToolEvent& event = {.code = kEventClose});

// HelpSetProc(procedure or macro name): the runtime's help procedure; an
// empty macro name drops it.
bool HelpSetProcCall(const BuiltinCall& call);
// A help request on a tool (0: none is active) or on one of its items
// goes to the help procedure, with the tool's numbers and kind value (0
// when there is no tool). Nothing happens without one, or on the
// Scheduler.
void DeliverHelpEvent(HWND tool, int item = -1);

// Drops the tool's binding (the tool is being destroyed).
void DropToolBinding(HWND tool);

}  // namespace mvn
