#include "cli/progman_server.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "cli/progman_command.h"
#include "platform/dde/dde_messages.h"
#include "platform/dde/dde_transport.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace mvn {

namespace {

constexpr char kServerClass[] = "MvnProgman";
constexpr char kProgman[] = "PROGMAN";

// The state of the one server window (window longs hold 32 bits, too few
// for a pointer).
ProgmanServerState* g_state = nullptr;

bool NamesProgman(ATOM atom) {
  if (atom == 0) return true;  // any application or topic
  char name[kMaxAtomName + 1] = {};
  GlobalGetAtomName(atom, name, sizeof name);
  return strcasecmp(name, kProgman) == 0;
}

std::string BlockText(HGLOBAL block) {
  const DWORD size = GlobalSize(block);
  const auto* data = static_cast<const char*>(GlobalLock(block));
  std::string text = data != nullptr ? std::string(data, strnlen(data, size)) : std::string();
  if (data != nullptr) GlobalUnlock(block);
  return text;
}

int Number(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > 3276) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Runs a database tool on a directory and waits for it; a tool that is not
// installed is passed over.
void RunTool(const char* tool, const std::string& directory) {
  const char* argv[] = {tool, directory.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, tool, nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return;
  int status = 0;
  waitpid(pid, &status, 0);
}

// The installer is done: the extensions it registered for MvnRun become file
// types, and the desktop and mime databases are brought up to date before
// the acknowledgement, so that the menu is complete when the installer ends.
bool FinishInstallation(ProgmanServerState& state) {
  state.exit_asked = true;
  const std::vector<std::string> extensions = MvnRunExtensions();
  const bool registered = RegisterMorvaneTypes(state.types, extensions);
  if (state.changed || !extensions.empty()) RunTool("update-desktop-database", state.places.applications);
  if (!extensions.empty())
    RunTool("update-mime-database", std::filesystem::path(state.types.mime_packages).parent_path().native());
  return registered;
}

bool Apply(ProgmanServerState& state, const ProgmanCommand& command) {
  const std::vector<std::string>& args = command.arguments;
  const auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
  if (command.name == "creategroup" && !arg(0).empty()) {
    state.current_group = arg(0);
    state.changed = true;
    return CreateMenuGroup(state.places, arg(0));
  }
  if (command.name == "deletegroup" && !arg(0).empty()) {
    state.changed = true;
    return DeleteMenuGroup(state.places, arg(0));
  }
  if (command.name == "additem" && !arg(0).empty() && !state.current_group.empty()) {
    state.changed = true;
    return AddMenuItem(state.places, state.current_group, MenuItem{arg(0), arg(1), arg(2), Number(arg(3))},
                       state.mvnrun);
  }
  if (command.name == "showgroup") return true;
  if (command.name == "exitprogman") return FinishInstallation(state);
  return false;
}

LRESULT ServerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND from = static_cast<HWND>(wParam);
  const WORD low = LOWORD(static_cast<std::uintptr_t>(lParam));
  const WORD high = HIWORD(static_cast<std::uintptr_t>(lParam));
  switch (msg) {
    case WM_DDE_INITIATE:
      if (NamesProgman(low) && NamesProgman(high))
        SendMessage(from, WM_DDE_ACK, hwnd, MAKELPARAM(GlobalAddAtom(kProgman), GlobalAddAtom(kProgman)));
      return 0;
    case WM_DDE_EXECUTE: {
      const bool done = g_state && ExecuteProgmanCommands(*g_state, BlockText(high));
      // The command block goes back with the acknowledgement; the client frees it.
      if (!PostDdeMessage(from, WM_DDE_ACK, hwnd, MAKELPARAM(done ? kDdeAckPositive : kDdeAckNegative, high)))
        GlobalFree(high);
      return 0;
    }
    case WM_DDE_TERMINATE:
      PostDdeMessage(from, WM_DDE_TERMINATE, hwnd, 0);
      if (g_state && g_state->exit_asked) g_state->ended = true;
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

bool ExecuteProgmanCommands(ProgmanServerState& state, std::string_view text) {
  std::vector<ProgmanCommand> commands;
  if (!ParseProgmanCommands(text, commands)) return false;
  bool all = true;
  for (const ProgmanCommand& command : commands) all = Apply(state, command) && all;
  return all;
}

HWND CreateProgmanServer(ProgmanServerState& state) {
  WNDCLASS known;
  if (!GetClassInfo(0, kServerClass, &known)) {
    WNDCLASS wc;
    wc.lpfnWndProc = &ServerProc;
    wc.lpszClassName = kServerClass;
    if (!RegisterClass(&wc)) return 0;
  }
  g_state = &state;
  return CreateWindow(kServerClass, kProgman, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
}

}  // namespace mvn
