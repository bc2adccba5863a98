// Calling a routine of a library that the program declared with EXTERNAL:
// the arguments are checked and converted by their declared types, passed
// with the host's C calling convention (libffi), and the result converted
// back. Strings and blocks whose addresses are passed are locked for the
// call only.
#pragma once

#include "core/value.h"

namespace mvn {

// Calls the routine of an EXTERNAL procedure value with the argument list
// on top of the evaluation stack; pops it and, for a FUNC, pushes the
// result. False after reporting (then nothing is called).
bool CallExternal(const Value* procedure, bool function);

}  // namespace mvn
