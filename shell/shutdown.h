// The runtime's shutdown, run when the frame is destroyed.
//
// In order: wait (at most 10 seconds) for DDE conversations to end; stop the
// system timer and reset the executor; destroy every tool window and free
// all variables and procedures; free the runtime-wide tables and resources.
#pragma once

#include <functional>

namespace mvn {

// Parts of the shutdown that belong to Parts of the runtime that come later;
// hooks left empty are skipped.
struct ShutdownHooks {
  // Serves DDE until the open conversations have ended, at most 10 seconds.
  std::function<void()> wait_for_dde;
  // Runs while the tool windows still exist, before any is destroyed (MvnRun
  // keeps the final texts of the predefined Logs).
  std::function<void()> before_tools_destroyed;
  // Frees all variables and procedures (after the tools are gone).
  std::function<void()> free_variables;
  // Frees the names table, the heap and the other language tables.
  std::function<void()> free_tables;
};
ShutdownHooks& ShutdownCommandHooks();

// Runs the shutdown (the frame's destruction calls it).
void RunShutdown();

}  // namespace mvn
