/*
 * Keeps the process-wide state in one function-local static: the workspace handle, one current
 * tool per kind (indexed by kind less kKindLog), and the numbering counter that every kind shares.
 * Searches look only at direct children, so a tool inside a Form is found only when that Form is
 * the container. ForgetTool must run while a tool is being destroyed, so that no stale handle
 * stays current and its binding is dropped.
 */
#include "tools/framework/tool_registry.h"

#include <array>
#include <cstdint>

#include "platform/user/window.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_kinds.h"

namespace mvn {
namespace {

struct Registry {
  HWND workspace = 0;
  std::array<HWND, kKindFont - kKindLog + 1> current{};
  int counter = 0;
};

Registry& State() {
  static Registry registry;
  return registry;
}

constexpr int kLastToolNumber = 32767;

}  // namespace

void SetToolWorkspace(HWND client) { State().workspace = client; }
HWND ToolWorkspace() { return State().workspace; }

// The signed cast makes a stored word of 0xFFFF read as -1.
int ToolNumber(HWND tool) { return static_cast<std::int16_t>(GetWindowWord(tool, kToolNumber)); }

HWND FindTool(ToolKind kind, int number, HWND container) {
  if (!container) return 0;
  for (HWND h = GetWindow(container, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (ToolKindOf(h) == kind && ToolNumber(h) == number) return h;
  }
  return 0;
}

bool IsTopLevelTool(HWND tool) {
  const HWND workspace = State().workspace;
  return workspace != 0 && GetParent(tool) == workspace;
}

HWND ToolForm(HWND tool) {
  const HWND parent = GetParent(tool);
  return ToolKindOf(parent) == kKindForm ? parent : 0;
}

HWND CurrentTool(ToolKind kind) {
  const HWND tool = State().current[kind - kKindLog];
  // A stored handle whose window has since been destroyed reads as 0.
  return IsWindow(tool) ? tool : 0;
}

void SetCurrentTool(ToolKind kind, HWND tool) { State().current[kind - kKindLog] = tool; }

void ForgetTool(HWND tool) {
  DropToolBinding(tool);
  for (HWND& current : State().current) {
    if (current == tool) current = 0;
  }
}

std::optional<int> NextFreeNumber(int& counter, const std::vector<bool>& in_use) {
  int number = counter;
  // At most 32767 tries visit each number 1..32767 once, starting just after the counter: counter
  // 5 tries 6 first, counter 32767 wraps to 1.
  for (int tries = 0; tries < kLastToolNumber; ++tries) {
    number = number >= kLastToolNumber ? 1 : number + 1;
    if (!in_use[static_cast<std::size_t>(number)]) {
      counter = number;
      return number;
    }
  }
  return std::nullopt;
}

std::optional<int> NextFreeToolNumber(ToolKind kind) {
  // The numbers in use, gathered once rather than searched for each try.
  std::vector<bool> in_use(kLastToolNumber + 1, false);
  for (HWND h = GetWindow(State().workspace, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    const int number = ToolNumber(h);
    // Numbers below 1 are never marked, and the search never hands them out.
    if (ToolKindOf(h) == kind && number >= 1) in_use[static_cast<std::size_t>(number)] = true;
  }
  return NextFreeNumber(State().counter, in_use);
}

void ResetToolNumberCounter() { State().counter = 0; }

}  // namespace mvn
