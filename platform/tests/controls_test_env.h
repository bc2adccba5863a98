// Shared set-up of the control, MDI and menu tests: the platform on Qt's
// offscreen platform, the standard controls, and a parent window class that
// records the WM_COMMAND notifications it receives.
#pragma once

#include <vector>

#include "platform/host/application.h"
#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

struct RecordedCommand {
  HWND parent = 0;
  WORD id = 0;
  HWND control = 0;
  WORD code = 0;
};

inline std::vector<RecordedCommand>& RecordedCommands() {
  static std::vector<RecordedCommand> commands;
  return commands;
}

inline LRESULT RecordingParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    RecordedCommands().push_back({hwnd, static_cast<WORD>(wParam),
                                  static_cast<HWND>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                                  HIWORD(static_cast<std::uintptr_t>(lParam))});
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Starts the platform once and registers the classes the tests use.
inline void EnsureControlsPlatform() {
  static bool started = false;
  if (started) return;
  started = true;
  static int argc = 1;
  static char name[] = "platform_tests";
  static char* argv[] = {name, nullptr};
  PlatformInit(argc, argv, true);
  RegisterStandardControls();
  WNDCLASS wc;
  wc.lpfnWndProc = &RecordingParentProc;
  wc.lpszClassName = "MvnTestParent";
  RegisterClass(&wc);
}

// A hidden top-level window that records commands.
inline HWND MakeRecordingParent() {
  EnsureControlsPlatform();
  return CreateWindow("MvnTestParent", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0,
                      nullptr);
}

// How many recorded commands came from `control` with `code`.
inline int CountCommands(HWND control, WORD code) {
  int n = 0;
  for (const RecordedCommand& c : RecordedCommands())
    if (c.control == control && c.code == code) ++n;
  return n;
}
