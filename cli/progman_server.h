// The Program Manager stand-in's DDE server: one window that answers
// WM_DDE_INITIATE for application and topic "PROGMAN" (or either left
// open), carries out the commands of WM_DDE_EXECUTE on the user's menu
// (desktop_menu.h) and acknowledges each: positively when every command of
// it was understood and done. additem adds to the group last created;
// showgroup changes no file but is acknowledged; exitprogman makes the
// extensions registered for MvnRun in WIN.INI file types (desktop_types.h)
// and updates the desktop and mime databases where their tools are.
#pragma once

#include <string>
#include <string_view>

#include "cli/desktop_menu.h"
#include "cli/desktop_types.h"
#include "platform/win_types.h"

namespace mvn {

struct ProgmanServerState {
  MenuPlaces places;
  TypePlaces types;
  std::string mvnrun;        // what item entries run application files with
  std::string current_group;  // additem's group
  bool exit_asked = false;    // exitprogman came
  bool ended = false;         // ... and the conversation has been terminated
  bool changed = false;       // a desktop entry was written or removed
};

// Carries out a command string; false when it is not one or a command
// failed or is unknown.
bool ExecuteProgmanCommands(ProgmanServerState& state, std::string_view text);

// Creates the server window for `state`, which must outlive it; 0 when it
// cannot be made.
HWND CreateProgmanServer(ProgmanServerState& state);

}  // namespace mvn
