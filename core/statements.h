// The statement routines of the executor's dispatch. Each is called with
// the scanner at the statement's keyword (or first name) and returns false
// after reporting. The routines of block statements are also called while
// statements are being skipped and then only keep the block structure.
#pragma once

#include <cstdint>

#include "core/scanner.h"
#include "core/value.h"

namespace mvn {

struct BlockEntry;

// Assignment (statement_assign.cpp).
bool AssignmentStatement(ScannerState& state);
// The plain assignment target = value, also used by FOR.
bool AssignValue(Value* target, Value* value);

// Conditionals, loops, selection, END and EXIT (statements_control.cpp,
// statement_for.cpp, statement_select.cpp).
bool IfStatement(ScannerState& state);
bool ElseIfStatement(ScannerState& state);
bool ElseStatement(ScannerState& state);
bool WhileStatement(ScannerState& state);
// IF (the line ending after THEN) and WHILE with their condition decided,
// for the quick statements: the statement is not being skipped, and there
// is room for its block.
bool OpenIf(bool truth);
bool OpenWhile(bool truth);
// ELSE of the IF block on top, which has not met its ELSE: its branch runs
// when no earlier one did. True when it runs.
bool MeetElse();
// END of the block on top, which is of `kind` and not a call's: END WHILE
// and END LOOP go back to their opening line unless skipping, and the end of
// a definition closes it.
void EndBlock(std::uint8_t kind);
bool LoopStatement(ScannerState& state);
bool EndStatement(ScannerState& state);
bool ExitStatement(ScannerState& state);
bool ForStatement(ScannerState& state);
bool NextStatement(ScannerState& state);
// The step of NEXT once its name is checked: the control variable advances
// and the loop goes round again or ends. False, with nothing changed or
// reported, when the variable no longer holds a number.
bool StepForLoop(BlockEntry& entry);
bool SelectStatement(ScannerState& state);
bool CaseStatement(ScannerState& state);
// The steps SELECT CASE and CASE share with their quick forms: the block of
// the current line (false after reporting); after the case value is on the
// stack, skipping to the first CASE line; CASE ELSE
// of a block whose branch has not run; a CASE line whose tests gave `any`.
bool PushSelectBlock();
void AwaitFirstCase();
void MeetCaseElse(BlockEntry& entry);
void DecideCase(BlockEntry& entry, bool any);
// True (once) when the statement just read follows a SELECT CASE line.
bool TakeSelectFollowerCheck();
// The same without taking it; inline, as the executor asks it before every
// statement.
namespace statement_select {
inline bool g_select_line_pending = false;
}  // namespace statement_select
inline bool SelectFollowerPending() { return statement_select::g_select_line_pending; }

// Declarations (statements_declare.cpp).
bool LocalStatement(ScannerState& state);
bool ClearStatement(ScannerState& state);
bool ExportStatement(ScannerState& state);

// Simple statements (statements_simple.cpp).
bool BeepStatement(ScannerState& state);
bool LflushStatement(ScannerState& state);
bool IdleStatement(ScannerState& state);
bool ResetStatement(ScannerState& state);
bool StopStatement(ScannerState& state);

// A call statement of a procedure of the library or of the program
// (statement_call.cpp).
bool ProcedureCallStatement(ScannerState& state);

// Start of a run: no SELECT line is pending, and STOP warns again.
void ResetSelectState();
void ResetStopWarning();

// RUN and EXECUTE (program_runner.cpp).
bool RunProgramStatement(ScannerState& state);
bool ExecuteStatement(ScannerState& state);

}  // namespace mvn
