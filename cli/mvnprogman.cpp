// mvnprogman: a Program Manager for installers. It serves DDE application
// and topic "PROGMAN" on the session bus and turns the group and item
// commands into the user's freedesktop menu (and the extensions registered
// for MvnRun into file types); it ends after an installer
// said "[exitprogman(1)]" and ended its conversation, or when nobody has
// talked to it for a while.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "cli/progman_server.h"
#include "platform/dde/dde_transport.h"
#include "platform/host/application.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

constexpr char kUsage[] =
    "Usage: mvnprogman [--mvnrun PATH]\n"
    "Serves Program Manager's DDE commands (application and topic PROGMAN) on the\n"
    "session bus and turns groups and items into menus and desktop entries under\n"
    "$XDG_CONFIG_HOME/menus and $XDG_DATA_HOME. Installers start it when no\n"
    "Program Manager answers.\n"
    "\n"
    "  --mvnrun PATH  the MvnRun that menu entries run application files with\n"
    "                 (default: MvnRun beside mvnprogman, else MvnRun on PATH)\n"
    "  --help         this text\n"
    "\n"
    "Exit status: 0 after an installer's exitprogman or when left idle, 1 without\n"
    "a session bus, 2 for an unusable command line.\n";

// Nobody talking for this long ends the stand-in.
constexpr auto kIdleLimit = std::chrono::seconds(60);
constexpr auto kPollInterval = std::chrono::milliseconds(5);

std::string DefaultMvnRun() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
  const std::filesystem::path beside = self.parent_path() / "MvnRun";
  return !error && std::filesystem::exists(beside, error) ? beside.native() : "MvnRun";
}

}  // namespace

int main(int argc, char** argv) {
  mvn::ProgmanServerState state;
  state.mvnrun = DefaultMvnRun();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--mvnrun" && i + 1 < argc) {
      state.mvnrun = argv[++i];
    } else {
      std::fprintf(stderr, "mvnprogman: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  if (!PlatformInit(argc, argv, true) || !StartDdeTransport()) {
    std::fprintf(stderr, "mvnprogman: no session bus to serve on\n");
    return 1;
  }
  state.places = mvn::UserMenuPlaces();
  state.types = mvn::UserTypePlaces();
  const HWND server = mvn::CreateProgmanServer(state);
  auto last_heard = std::chrono::steady_clock::now();
  while (server != 0 && !state.ended && std::chrono::steady_clock::now() - last_heard < kIdleLimit) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      DispatchMessage(&msg);
      last_heard = std::chrono::steady_clock::now();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // The TERMINATE posted back must leave before we do.
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  if (server != 0) DestroyWindow(server);
  StopDdeTransport();
  PlatformShutdown();
  return 0;
}
