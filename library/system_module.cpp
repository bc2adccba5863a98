// Module 14: the system values (QSys, SetSys) and the file dialogs for
// programs (StdOpen, StdSaveAs). Modifiers are accepted by
// QSys alone, for the colour of _Color. RESET _SysVar reaches the defaults
// through the statement hooks.
#include <string>

#include "core/builtins.h"
#include "core/executor_hooks.h"
#include "core/strings.h"
#include "library/file_dialog.h"
#include "library/system_builtins.h"
#include "library/system_values.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum : int {
  kSetSysId = 140,     // procedure
  kQSysId = 141,       // function
  kStdOpenId = 143,    // function
  kStdSaveAsId = 144,  // function
  kUnknownModifiers = 1025,
  kStdOpenSyntax = 1559,
  kStdSaveAsSyntax = 1560,
};

bool SetSysProcedure(const BuiltinCall& call) {
  if (call.modifiers > 0) return ReportFailure(kUnknownModifiers);
  return SetSystemValue(call);
}

// StdOpen(asFilter [, asPrompt [, asOpen [, asCancel]]]) and
// StdSaveAs(asDefault [, asPrompt [, asSave [, asCancel]]]): the chosen full
// name, or "" when the user cancels.
bool StdFileDialog(const BuiltinCall& call) {
  if (!RequireInteractive()) return false;
  const bool open = call.id == kStdOpenId;
  const int syntax = open ? kStdOpenSyntax : kStdSaveAsSyntax;
  if (call.parameters < 1 || call.parameters > 4 || call.modifiers > 0) return ReportFailure(syntax);
  std::string texts[4];
  for (int i = 0; i < call.parameters; ++i) {
    const Value* given = call.Parameter(i);
    if (!given || given->type != ElementType::kAlpha || given->IsArray() || !given->IsDefined())
      return ReportFailure(syntax);
    texts[i] = std::string(StringText(given->string));
  }
  const auto chosen = FileDialog(open ? FileDialogKind::kOpen : FileDialogKind::kSaveAs, texts[0],
                                 {texts[1], texts[2], texts[3]});
  if (!ErrorStateClear()) return false;
  const std::string name = chosen.value_or("");
  return SetString(*call.result, name.data(), static_cast<int>(name.size()));
}

}  // namespace

void RegisterSystemValues() {
  RegisterBuiltins(kQSysId, kQSysId, QuerySystemValue, BuiltinKind::kFunction);
  RegisterBuiltins(kSetSysId, kSetSysId, SetSysProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kStdOpenId, kStdSaveAsId, StdFileDialog, BuiltinKind::kFunction);
  // RESET _SysVar sets the values back as start-up does.
  ExecutorStatementHooks().reset_system_values = ResetSystemValues;
}

}  // namespace mvn
