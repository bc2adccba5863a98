// The language's side of a program run, as run control sees it.
#pragma once

namespace mvn {

// Makes the language ready to run programs: the symbol table and the
// string heap, the symbol table's hooks into the executor, and the program
// runner registered with run control. False when memory is short.
bool StartLanguageCore();

// One top-level run of the frame prepared last; true when it ended normally.
bool RunPreparedProgram();

// Drops every frame, empties the stacks, frees all locals and scratches and
// removes every global that holds nothing.
void ResetExecutorState();

}  // namespace mvn
