// Call statements: a built-in procedure, or a PROC of the program.
#include "core/calls.h"
#include "core/expression.h"
#include "core/statements.h"

namespace mvn {

bool ProcedureCallStatement(ScannerState& state) {
  const int names_value = state.builtin_value;
  Value* procedure = (state.flags & kScanResolved) != 0 ? state.resolved : nullptr;
  NextToken(state);
  if (!ParseCallArguments(state, CallSite::kStatement)) return false;
  if (procedure == nullptr) return CallBuiltin(names_value, false);
  return CallProgramProcedure(procedure);
}

}  // namespace mvn
