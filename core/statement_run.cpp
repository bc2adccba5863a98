// RUN name [(arguments)] and EXECUTE text: a program or a text run as a macro.
#include <string>

#include "core/arguments.h"
#include "core/calls.h"
#include "core/eval_stack.h"
#include "core/executor.h"
#include "core/expression.h"
#include "core/find_program.h"
#include "core/source_table.h"
#include "core/statements.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"

namespace mvn {
namespace {

constexpr int kExpressionRequiredMessage = 1461;
constexpr int kCannotAccessMessage = 1046;  // "Unable to access %s."

// The string at the current token, left on the stack; its text in `text`.
bool StringOperand(ScannerState& state, std::string* text) {
  NextToken(state);
  if (!RequireExpression(state, kExpressionRequiredMessage)) return false;
  if (!ExpectString(StackValue(0))) return false;
  *text = std::string(StringText(StackValue(0)->string));
  return true;
}

}  // namespace

bool RunProgramStatement(ScannerState& state) {
  std::string name;
  if (!StringOperand(state, &name) || !ParseCallArguments(state, CallSite::kStatement)) return false;
  const int source = FindProgram(name);
  if (source == 0) return ReportError(kCannotAccessMessage, name) != 0;
  return CallMacro(source) && PopValues(1);
}

bool ExecuteStatement(ScannerState& state) {
  std::string text;
  if (!StringOperand(state, &text) || !ExpectEndOfLine(state)) return false;
  const int source = NewSource(kSourceExecute, text, ProtectedMode());
  return PushMarker(StackEntryKind::kArgumentList) && CallMacro(source) && PopValues(1);
}

}  // namespace mvn
