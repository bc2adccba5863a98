// Built-in procedures and functions with ids of 100 and above: the argument
// list they receive and the table through which the evaluator reaches them.
//
// Each part of the built-in library registers the routines of its ids at
// start-up; the evaluator dispatches a call by its id (the low byte of the
// names-table value). An id nobody registered is an unknown function or
// procedure (1026 / 1027).
#pragma once

#include <cstdint>

#include "core/value.h"

namespace mvn {

// What a built-in receives: references to its arguments, the parameters
// first and then the modifiers that followed ";" (nullptr for an argument
// that was left out), and for a function its result, preset to the real 0
// in integer form.
struct BuiltinCall {
  int id = 0;
  Value* const* arguments = nullptr;
  int parameters = 0;
  int modifiers = 0;
  Value* result = nullptr;  // nullptr for a procedure

  bool IsFunction() const { return result != nullptr; }
  Value* Parameter(int i) const { return i < parameters ? arguments[i] : nullptr; }
  Value* Modifier(int i) const { return i < modifiers ? arguments[parameters + i] : nullptr; }
};

// Returns true on success, false after reporting.
using BuiltinRoutine = bool (*)(const BuiltinCall& call);

// Functions and procedures have separate id spaces (Asc and the procedure
// SetFormat share id 120).
enum class BuiltinKind { kFunction, kProcedure, kBoth };

// Registers `routine` for the ids first..last (100..255) of that kind.
void RegisterBuiltins(int first_id, int last_id, BuiltinRoutine routine,
                      BuiltinKind kind = BuiltinKind::kBoth);
// The routine of a function (or procedure) id, or nullptr.
BuiltinRoutine FindBuiltin(int id, bool function);

}  // namespace mvn
