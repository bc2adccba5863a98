// The executor: runs the statements of the current call frame line by line.
#pragma once

#include "core/interpreter.h"
#include "core/scanner.h"

namespace mvn {

// Runs statements until the frame at `stop_depth` has returned (true) or a
// statement failed (false). Calls run nested: a call statement or a
// function in an expression runs its callee with a deeper stop depth.
bool RunStatements(int stop_depth);

// The executor's scanner record: the current frame's.
ScannerState& CurrentScanner();

// Evaluates the expression at the current token, leaving its value on the
// evaluation stack; when there is none, reports `absent_message`.
bool RequireExpression(ScannerState& state, int absent_message);

// 1494 "Expecting end-of-line." unless the current token ends the line.
bool ExpectEndOfLine(const ScannerState& state);

// EXIT PROGRAM and EXIT SYSTEM end the run at once, and so does an abort:
// the nested executor loops unwind without running anything more, and the
// run drops every frame once they have.
void EndRunNow();
bool RunEndedEarly();
// Start of a top-level run: the run has not ended.
void ResetRunEnd();

// The routine registered for a statement keyword, or nullptr.
StatementRoutine RegisteredStatement(Token keyword);

}  // namespace mvn
