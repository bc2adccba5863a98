// Module 14: the system values (QSys, SetSys). Modifiers are accepted by
// QSys alone, for the colour of _Color. RESET _SysVar reaches the defaults
// through the statement hooks.
#include "core/builtins.h"
#include "core/executor_hooks.h"
#include "library/system_builtins.h"
#include "library/system_values.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum : int {
  kSetSysId = 140,  // procedure
  kQSysId = 141,    // function
  kUnknownModifiers = 1025,
};

bool SetSysProcedure(const BuiltinCall& call) {
  if (call.modifiers > 0) return ReportFailure(kUnknownModifiers);
  return SetSystemValue(call);
}

}  // namespace

void RegisterSystemValues() {
  RegisterBuiltins(kQSysId, kQSysId, QuerySystemValue, BuiltinKind::kFunction);
  RegisterBuiltins(kSetSysId, kSetSysId, SetSysProcedure, BuiltinKind::kProcedure);
  // RESET _SysVar sets the values back as start-up does.
  ExecutorStatementHooks().reset_system_values = ResetSystemValues;
}

}  // namespace mvn
