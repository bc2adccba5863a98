// The statements PRINT, ROWPRINT (to a Log), LPRINT and LROWPRINT (to the
// printer).
#pragma once

#include "core/scanner.h"
#include "runtime/report_host.h"

namespace mvn {

// Called with the scanner at the statement's keyword; true on success,
// false after reporting.
bool PrintStatement(ScannerState& state);

// Finds the Log of PRINT #: the Log with that tool number inside the Form
// with that number (0: not inside a Form), or 0 when there is none. The
// tool windows install the real finder; until then only the predefined
// Print Log (-1) and Error Log (-2) are found.
using PrintLogFinder = LogId (*)(int log_number, int form_number);
void SetPrintLogFinder(PrintLogFinder finder);

}  // namespace mvn
