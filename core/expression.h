// Calls and operators as the evaluator builds them, for the statements that
// use the same machinery: call statements of built-in procedures, SetProc
// statements, and the executor's bookkeeping of the operator stack.
//
// Expressions themselves are evaluated by EvaluateExpression
// (core/interpreter.h).
#pragma once

#include "core/eval_stack.h"
#include "core/scanner.h"
#include "core/value.h"

namespace mvn {

// Where a call's argument list is read.
enum class CallSite {
  kExpression,  // a function inside an expression
  kStatement,   // a procedure call statement: the line must end after it
};

// Reads a call's argument list, the current token being the one just after
// the called name: pushes the argument-list marker, the parameters, and
// after a ";" the modifier marker and the modifiers. An argument left out
// before a comma is an omitted entry. The token after the closing ")" is
// left current. False after reporting (1445, 1458; 1494 and 1495 for a
// statement).
bool ParseCallArguments(ScannerState& state, CallSite site);

// A built-in's arguments as the routine receives them: the stack entries
// above the nearest argument-list marker, parameters first, then the
// modifiers (the modifier marker left out); nullptr for an omitted one.
struct ArgumentList {
  int marker = -1;  // stack position of the argument-list marker
  int parameters = 0;
  int modifiers = 0;
  Value* values[kEvalStackLimit] = {};
};

// False after reporting 1317 when no argument-list marker is on the stack.
bool CollectArguments(ArgumentList& list);

// Calls the built-in with names-table value `names_value` (parameter count
// in bits 8..11, 15 for any; id in the low byte) on the argument list on top
// of the stack. The list is popped; a function's result is pushed in its
// place. False after reporting.
bool CallBuiltin(int names_value, bool function);

// The statement XxxSetProc(procedure name or macro name expression), the
// current token being the SetProc name.
bool SetProcStatement(ScannerState& state);

// Applies every pending operator of the current expression whose precedence
// is at least `precedence`, stopping at a barrier. False after reporting.
bool ApplyPending(int precedence);

namespace expression_stacks {
// Inline: quick statements check both before every run.
inline int g_operator_height = 0;
inline int g_syntax_depth = 0;
}  // namespace expression_stacks

// The operator stack, for the executor to record and restore around
// structured statements and calls. The evaluator restores it itself after
// every failure.
inline int OperatorStackHeight() { return expression_stacks::g_operator_height; }
void CutOperatorStack(int height);
// Nesting of the constructs being evaluated (parentheses, calls, nested
// expressions...), limited to 512.
inline int SyntaxDepth() { return expression_stacks::g_syntax_depth; }
// Empties the operator stack and the nesting count at the start of a run.
void ResetExpressionState();

}  // namespace mvn
