// Whether anything could still start a program run once the current one has
// ended. A headless MvnRun ends when nothing can.
#pragma once

#include <functional>

#include "platform/win_types.h"

namespace mvn {

// Sources of later runs that the tool windows alone do not show; a hook left
// empty counts as "none".
struct PendingRunHooks {
  // The Scheduler holds at least one command.
  std::function<bool()> scheduler_has_items;
  // A DDE initiate procedure waits for other applications.
  std::function<bool()> dde_initiate_registered;
};
PendingRunHooks& PendingRunCommandHooks();

// A Form wait, a Scheduler item, an open DDE session, a DDE initiate
// procedure or a tool window with a SetProc procedure (anywhere below the
// frame) could start another run.
bool AnotherRunPossible(HWND frame);

}  // namespace mvn
