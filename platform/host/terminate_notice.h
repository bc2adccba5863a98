// A request from outside to end the process (SIGTERM), delivered as a call on
// the thread of the event loop instead of inside the signal handler.
#pragma once

#include <functional>

// Installs the SIGTERM handler once. Each request later calls `notice` while
// the event loop takes native events; the handler itself only writes a byte
// to a pipe, the one async-signal-safe way to wake the loop.
bool InstallTerminateNotice(std::function<void()> notice);
