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

int ToolNumber(HWND tool) { return static_cast<std::int16_t>(GetWindowWord(tool, kToolNumber)); }

HWND FindTool(ToolKind kind, int number, HWND container) {
  if (!container) return 0;
  for (HWND h = GetWindow(container, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (ToolKindOf(h) == kind && ToolNumber(h) == number) return h;
  }
  return 0;
}

HWND ToolForm(HWND tool) {
  const HWND parent = GetParent(tool);
  return ToolKindOf(parent) == kKindForm ? parent : 0;
}

HWND CurrentTool(ToolKind kind) {
  const HWND tool = State().current[kind - kKindLog];
  return IsWindow(tool) ? tool : 0;
}

void SetCurrentTool(ToolKind kind, HWND tool) { State().current[kind - kKindLog] = tool; }

void ForgetTool(HWND tool) {
  DropToolBinding(tool);
  for (HWND& current : State().current) {
    if (current == tool) current = 0;
  }
}

std::optional<int> NextFreeToolNumber(ToolKind kind) {
  int& counter = State().counter;
  for (int tries = 0; tries < kLastToolNumber; ++tries) {
    counter = counter >= kLastToolNumber ? 1 : counter + 1;
    if (!FindTool(kind, counter, State().workspace)) return counter;
  }
  return std::nullopt;
}

void ResetToolNumberCounter() { State().counter = 0; }

}  // namespace mvn
