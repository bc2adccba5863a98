// Connects the system values (_Size, _Hwnd, _Icon, _PrintLog, _ErrorLog)
// to the frame window and the Logs.
#pragma once

namespace mvn {

// Installs the hooks; the frame window must exist.
void InstallSystemWindowHooks();

}  // namespace mvn
