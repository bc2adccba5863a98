// The Printer Setup dialog of the frame's File menu and StdPrintConfig: the
// printers there are, as "device on port", with the one in use selected; OK
// makes the selected one the printer of this run.
#pragma once

#include "platform/win_types.h"

namespace mvn {

// True when the user chose a printer.
bool RunPrinterSetup(HWND owner);

}  // namespace mvn
