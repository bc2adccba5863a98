// Serving the DDE queue while the runtime is idle, and ending every
// conversation at shutdown and RESET.
#pragma once

namespace mvn {

// Takes and processes one queued message; false when the queue was empty.
bool ServeDDEQueue();
// Starts the termination of every session; the number of those that still
// have a living partner.
int EndAllSessions();

}  // namespace mvn
