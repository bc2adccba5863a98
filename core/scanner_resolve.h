// Resolving the scanner's current name token against the program's variables.
//
// Names are resolved lazily, only when the parser needs their value, and at
// most once per token: the value found is kept in the scanner state.
#pragma once

#include "core/scanner.h"
#include "core/symbol_table.h"

namespace mvn {

// The value the current name token (kName, or a program procedure or
// function already resolved) stands for, looked up with `mode`. A value once
// found is kept with the token and returned again without a search; a miss
// of kFindOnly is not kept, so that a later lookup may still create the name.
// nullptr when the name is absent (kFindOnly) or after a reported failure.
// Inline: an operand's name is usually resolved already, when the statement
// start or the operand parser checked it for a program call.
Value* LookUpTokenName(ScannerState& state, LookupMode mode);  // the token not resolved yet
inline Value* ResolveName(ScannerState& state, LookupMode mode) {
  return (state.flags & kScanResolved) != 0 ? state.resolved : LookUpTokenName(state, mode);
}

// At the start of a statement and at an operand: a name token that names a
// procedure or function of the program becomes kProcedure or kFunction (its
// resolved value set), so that it is parsed as a call. Returns the token.
Token ResolveProgramCall(ScannerState& state);

}  // namespace mvn
