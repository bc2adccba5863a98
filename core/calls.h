// Calls of the program's own procedures and functions.
//
// The argument list (an argument-list marker, the parameters, and after a
// modifiers marker the modifiers) is on top of the evaluation stack. The
// callee runs in a frame of its own until it returns; its parameters are
// bound to the arguments by its definition line.
#pragma once

#include <cstdint>

#include "core/scanner.h"
#include "core/value.h"

namespace mvn {

// A FUNC called in an expression: on success the argument list has been
// replaced by the function's value. False after a reported failure, or when
// the run was ended meanwhile (EXIT PROGRAM, abort).
bool CallProgramFunction(Value* procedure);
// A PROC called as a statement: on success the argument list is gone.
bool CallProgramProcedure(Value* procedure);

// RUN and EXECUTE: runs the source as a macro with the argument list on top
// of the evaluation stack, its arguments bound to "__p<n>" and "__m<n>".
// One reference to the source is handed over.
bool CallMacro(int source);

// The parameters (or modifiers) the running frame received beyond those it
// declares: all of them for a program or macro; 0 when nothing runs.
int ExtraArgumentCount(bool modifiers);

// Enters the frame pushed last (call_frames.h): locks its source, makes it
// the current frame and binds its arguments. False after reporting; the
// frame is then gone.
bool EnterCall();
// Leaves the innermost frame: unlocks its source, drops its arguments and
// locals and makes the caller's frame current again.
void ReturnFromCall();
// Pops structured entries down to the nearest call entry of `kind` and
// returns from that call; 1526, 1527 (for RETURN) or 1528 when another
// call entry comes first.
bool PopBlocksTo(std::uint8_t kind, bool for_return);
// Pops the top structured entry, releasing the values its block keeps and
// returning from the call it stands for.
void PopTopBlock();
// Leaves every frame without running anything and empties the stacks.
void DropAllFrames();

// RETURN expression.
bool ReturnStatement(ScannerState& state);

}  // namespace mvn
