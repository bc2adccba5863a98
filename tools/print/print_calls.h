// Printing's part in the language: LPRINT and LROWPRINT lines into the
// program document, LFLUSH (and RESET _SysVar) ending it, and the
// StdPrintConfig procedure.
#pragma once

namespace mvn {

void RegisterPrintCalls();

}  // namespace mvn
