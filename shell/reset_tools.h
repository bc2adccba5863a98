// RESET's visit of the tool windows.
#pragma once

namespace mvn {

// The RESET flag of Logs.
inline constexpr int kResetLogs = 256;

// Visits the workspace's tool windows from the bottom of the stacking
// order; a tool whose kind value is among the flags is closed, except that a
// predefined Log is emptied with its tab stops and font set back. With every
// bit set the XxxQUnique counter starts again.
void ResetTools(int flags);

}  // namespace mvn
