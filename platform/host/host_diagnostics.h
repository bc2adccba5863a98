// The host's own diagnostics: Qt's warnings and notes, and the runtime
// directory Qt expects.
//
// Standard output and standard error carry the Logs of a headless run, so
// nothing of the host may reach them unasked. Qt's messages go to the debug
// log: the file named by the environment variable MVN_DEBUG_LOG, or standard
// error once verbose diagnostics are asked for (MvnRun --verbose); otherwise
// they are dropped. Fatal messages, which end the process, always reach
// standard error.
#pragma once

#include <string>

// Installs the message handler and gives the process a runtime directory
// when XDG_RUNTIME_DIR is missing. PlatformInit calls it before Qt starts.
void InstallHostDiagnostics();
// Sends Qt's messages to standard error as well (when no MVN_DEBUG_LOG file
// takes them).
void SetVerboseDiagnostics(bool verbose);

// Makes sure XDG_RUNTIME_DIR names a directory that only this user can use
// (mode 0700, owned by the user, no symbolic link): when it is unset or
// empty, `base`/mvn-runtime-UID is created or reused, or, when that name is
// taken by something unusable, a fresh private directory under `base`.
// Returns the directory in use, or an empty string when none could be made
// (then the variable is left as it was).
std::string EnsureRuntimeDirectory(const std::string& base);
