// The runtime's shutdown order.
#include "shell/shutdown.h"

#include <vector>

#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "runtime/run_control.h"
#include "shell/frame_window.h"
#include "shell/start_runtime.h"
#include "tools/framework/font_table.h"
#include "tools/print/print_job.h"

namespace mvn {
namespace {

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// Collects every child of the client first and destroys them afterwards, so destroying a window
// never disturbs the GW_HWNDNEXT walk; a handle that is no longer a window when its turn comes is
// skipped.
void DestroyToolWindows(HWND client) {
  std::vector<HWND> tools;
  for (HWND child = GetWindow(client, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    tools.push_back(child);
  }
  for (HWND tool : tools) {
    if (IsWindow(tool)) DestroyWindow(tool);
  }
}

}  // namespace

ShutdownHooks& ShutdownCommandHooks() {
  static ShutdownHooks hooks;
  return hooks;
}

// The order matters: DDE is served to its end while the program document still exists, the timer
// and executor stop before any tool goes, the hook sees the tools intact, and variables and tables
// are freed only after every tool window is destroyed.
void RunShutdown() {
  const ShutdownHooks& hooks = ShutdownCommandHooks();
  Call(hooks.wait_for_dde);
  // The exit question has been answered: whatever is still open is dropped.
  EndProgramDocument(false);
  KillTimer(FrameWindow(), kSystemTimerId);
  if (ProgramRunner* runner = CurrentProgramRunner()) {
    runner->ResetExecutor();
    runner->DropCallFrames();
  }
  Call(hooks.before_tools_destroyed);
  DestroyToolWindows(FrameClient());
  DropDefaultFont();
  Call(hooks.free_variables);
  Call(hooks.free_tables);
  FreeStartResources();
}

}  // namespace mvn
