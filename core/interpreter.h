// The interpreter as the rest of the runtime sees it: evaluating an
// expression from the running statement, and the statements that other
// parts of the runtime execute (PRINT and its relatives, INPUT, SHELL,
// EXTERNAL, RANDOMIZE).
//
// A statement routine is called with the scanner at the statement's first
// token (its keyword); it scans the rest of the line and returns true on
// success, false after reporting. The executor checks afterwards that the
// whole line was consumed.
#pragma once

#include "core/scanner.h"
#include "core/tokens.h"

namespace mvn {

enum class ExpressionResult {
  kValue,   // one value was pushed on the evaluation stack
  kAbsent,  // no expression starts at the current token (nothing reported)
  kFailed,  // reported
};

// Evaluates the expression that starts at the current token, calling the
// program's functions as needed; the token that ended the expression is
// left current.
ExpressionResult EvaluateExpression(ScannerState& state);

using StatementRoutine = bool (*)(ScannerState& state);
// Registers the routine of a statement keyword (PRINT, LPRINT, ROWPRINT,
// LROWPRINT, INPUT, SHELL, EXTERNAL, RANDOMIZE).
void RegisterStatement(Token keyword, StatementRoutine routine);

}  // namespace mvn
