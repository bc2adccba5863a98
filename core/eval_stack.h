// The evaluation stack: operands of the expression being evaluated and the
// argument lists of calls.
//
// An entry is a reference to a value record or a marker. Values pushed by
// the evaluator itself (constants, results) are scratches; popping an entry
// releases a scratch and only forgets a named value. Argument lists of
// program calls stay on the stack while the callee runs, so the stack also
// holds the arguments of every open call.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/value.h"

namespace mvn {

inline constexpr int kEvalStackLimit = 255;
inline constexpr int kOperandOverflowMessage = 1311;

enum class StackEntryKind : std::uint8_t {
  kValue,         // a reference to a value record
  kOmitted,       // an argument that was left out
  kArgumentList,  // the start of a call's argument list
  kModifiers,     // the semicolon that starts the modifiers
};

struct StackEntry {
  Value* value = nullptr;  // kValue only
  StackEntryKind kind = StackEntryKind::kValue;
};

// Each push fails after reporting 1311 "Operand overflow." when the stack
// holds 255 entries, and the scratch pushes also when no record is left.
bool PushValue(Value* value);
bool PushMarker(StackEntryKind kind);
bool PushInteger(std::int32_t n);
bool PushReal(double x);
bool PushDateTime(std::int32_t day, std::int32_t second);
bool PushString(std::string_view text);

// Pops `count` entries, releasing scratches. False when the error state is
// set (the caller then unwinds).
bool PopValues(int count);
// Pops entries down to `height`, releasing scratches.
void CutStack(int height);

namespace eval_stack {
// The entries and their count. The accessors below are inline because the
// evaluator reads its operands through them for every operator.
struct Entries {
  std::array<StackEntry, kEvalStackLimit> entries{};
  int height = 0;
};
inline Entries g_stack;
}  // namespace eval_stack

inline int StackHeight() { return eval_stack::g_stack.height; }
// Entry at a position counted from the bottom (0) of the stack.
inline StackEntry& StackAt(int position) { return eval_stack::g_stack.entries[position]; }
// The value `depth` entries below the top (0 is the top); nullptr for a
// marker.
inline Value* StackValue(int depth = 0) {
  const StackEntry& entry = StackAt(StackHeight() - 1 - depth);
  return entry.kind == StackEntryKind::kValue ? entry.value : nullptr;
}
// Replaces the value of the top entry (the caller has released the old one).
inline void ReplaceTop(Value* value) { StackAt(StackHeight() - 1) = {value, StackEntryKind::kValue}; }

// The lowest stack position referring to the value, or -1 (the symbol
// table defers freeing a record that the stack still refers to).
int StackPositionOf(const Value* value);

}  // namespace mvn
