// Where tools live and which one of each kind is current: tools are found by
// kind and number in the workspace (the frame's MDI client) or in a Form;
// each kind has at most one current tool; one counter serves every kind's
// XxxQUnique.
#pragma once

#include <optional>
#include <vector>

#include "platform/win_types.h"
#include "tools/framework/tool_record.h"

namespace mvn {

// The workspace holding the top-level tools; the shell sets it once the
// frame exists (0 before and after).
void SetToolWorkspace(HWND client);
HWND ToolWorkspace();

// The tool's number (the signed 16-bit word of its record).
int ToolNumber(HWND tool);
// The tool of that kind and number among the children of `container` (the
// workspace, or a Form), or 0.
HWND FindTool(ToolKind kind, int number, HWND container);
// A tool of the workspace, not inside a Form.
bool IsTopLevelTool(HWND tool);
// The Form that holds a placeable tool, 0 for a top-level tool.
HWND ToolForm(HWND tool);

HWND CurrentTool(ToolKind kind);
void SetCurrentTool(ToolKind kind, HWND tool);
// Forgets a tool that is being destroyed: it stops being current and its
// SetProc binding is dropped.
void ForgetTool(HWND tool);

// The next number of the shared counter (after 32767 it goes on at 1) that
// no tool of the kind has in the workspace; nothing when every number is
// taken.
std::optional<int> NextFreeToolNumber(ToolKind kind);
// The search itself: advances `counter` to the next number 1..32767 for
// which `in_use` is false; nothing (and the counter where it was) when all
// are in use.
std::optional<int> NextFreeNumber(int& counter, const std::vector<bool>& in_use);
// RESET with every bit: the counter starts again.
void ResetToolNumberCounter();

}  // namespace mvn
