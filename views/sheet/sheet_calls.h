// The Sheet procedures and functions of the language: SheetNew,
// SheetSelect, SheetUpdate, SheetControl, SheetSetProc, SheetQ and
// SheetQUnique.
#pragma once

namespace mvn {

void RegisterSheetCalls();

}  // namespace mvn
