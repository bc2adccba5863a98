// RESET's visit of the tool windows.
#pragma once

namespace mvn {

// The RESET flag of Logs.
inline constexpr int kResetLogs = 256;

// Visits the workspace's tool windows from the bottom of the stacking
// order: with the Log flag a Log the program made is closed and a
// predefined Log is emptied with its tab stops set back. The other kinds
// come with their tools.
void ResetTools(int flags);

}  // namespace mvn
