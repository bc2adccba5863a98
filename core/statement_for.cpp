// FOR and NEXT. The block keeps three values on the evaluation stack: the
// control variable, the end and the step, evaluated once at FOR.
#include <cstdint>
#include <limits>

#include "core/arguments.h"
#include "core/call_frames.h"
#include "core/calls.h"
#include "core/eval_stack.h"
#include "core/executor.h"
#include "core/scanner_resolve.h"
#include "core/statements.h"
#include "core/structured_stack.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kForSyntaxMessage = 1466;
constexpr int kNextMismatchMessage = 1464;
constexpr int kNoLongerRealMessage = 1465;
constexpr int kEndMismatchMessage = 1496;

bool Syntax() { return ReportError(kForSyntaxMessage) != 0; }

// The integer form widened to a double, so mixed comparisons and sums use one arithmetic.
double Number(const Value* value) {
  return value->type == ElementType::kInteger ? value->integer : value->real;
}

// Converts integer form in place; a real value is left as it is.
void MakeReal(Value* value) {
  if (value->type != ElementType::kInteger) return;
  const double number = value->integer;
  value->type = ElementType::kReal;
  value->real = number;
}

// Evaluates the end or the step as a real scalar kept apart from any
// variable, so that changing the variable does not change the loop.
bool KeepBound(ScannerState& state) {
  // The end or step is left on top of the stack; a value already apart from any variable stays
  // there as it is.
  if (!RequireExpression(state, kForSyntaxMessage)) return false;
  Value* value = StackValue(0);
  if (!ExpectRealScalar(value)) return false;
  if (!value->IsNamed()) return true;
  // A named value is a variable itself, so a copy replaces it; with FOR i = 1 TO n, changing n
  // inside the body then leaves the end as it was.
  Value* copy = CopyValue(value);
  if (copy == nullptr) return false;
  ReplaceTop(copy);
  return true;
}

// A negative step continues while the variable is at or above the end; a zero or positive step
// continues while it is at or below it. Step -2 from 3 to 1 gives 3 and 1, then stops at -1.
bool Continues(const Value* variable, const Value* end, const Value* step) {
  if (variable->type == ElementType::kInteger && end->type == ElementType::kInteger &&
      step->type == ElementType::kInteger)
    return step->integer < 0 ? variable->integer >= end->integer : variable->integer <= end->integer;
  return Number(step) < 0 ? Number(variable) >= Number(end) : Number(variable) <= Number(end);
}

// The control variable advanced by the step; integer form stays integer
// form unless the sum leaves its range.
void Advance(Value* variable, const Value* step) {
  if (variable->type == ElementType::kInteger && step->type == ElementType::kInteger) {
    // Summed in 64 bits so the int32 addition cannot overflow; 2147483647 plus a step of 1 gives
    // 2147483648, which is out of range and falls to the real path below.
    const std::int64_t sum = static_cast<std::int64_t>(variable->integer) + step->integer;
    if (sum >= std::numeric_limits<std::int32_t>::min() && sum <= std::numeric_limits<std::int32_t>::max()) {
      variable->integer = static_cast<std::int32_t>(sum);
      return;
    }
  }
  // Mixed forms or an out-of-range sum: the variable switches to real form.
  const double sum = Number(variable) + Number(step);
  variable->type = ElementType::kReal;
  variable->real = sum;
}

}  // namespace

bool ForStatement(ScannerState& state) {
  const bool skipping = Skipping();
  // The block is pushed even while skipping, so that the matching NEXT finds a FOR block to pop;
  // the saved position is where NEXT resumes reading.
  if (!PushBlock(kBlockFor, static_cast<std::uint16_t>(CurrentFrame().cursor.read_position))) return false;
  if (skipping) return true;
  if (NextToken(state) != Token::kName) return Syntax();
  Value* variable = ResolveName(state, LookupMode::kFindOrCreateGlobal);
  if (variable == nullptr) return false;
  // The alias is resolved so the block holds the variable itself, which NEXT compares its name
  // against.
  variable = ResolveAlias(variable);
  if (NextToken(state) != Token::kEqual) return Syntax();
  NextToken(state);
  if (!RequireExpression(state, kForSyntaxMessage)) return false;
  if (!AssignValue(variable, StackValue(0)) || !PopValues(1)) return false;
  // The control variable is pushed first, at the block's stack height, followed by the end and the
  // step.
  if (!ExpectRealScalar(variable) || !PushValue(variable)) return false;
  if (state.token != Token::kTo) return Syntax();
  NextToken(state);
  if (!KeepBound(state)) return false;
  if (state.token == Token::kStep) {
    NextToken(state);
    if (!KeepBound(state)) return false;
  } else if (!PushInteger(1)) {
    return false;
  }
  // The block's stack height is the slot of the variable; the end and step follow it at +1 and +2.
  const int base = TopBlock().stack_height;
  Value* end = StackAt(base + 1).value;
  Value* step = StackAt(base + 2).value;
  // One real among the three makes all three real, so the integer comparisons apply only when all
  // are integers: FOR i = 1 TO 10 STEP 0.5 makes i 1.0.
  if (variable->type != ElementType::kInteger || end->type != ElementType::kInteger ||
      step->type != ElementType::kInteger) {
    MakeReal(variable);
    MakeReal(end);
    MakeReal(step);
  }
  if (!ExpectEndOfLine(state)) return false;
  // A loop that should not run even once, such as FOR i = 5 TO 1, skips its body until NEXT pops
  // the block.
  if (!Continues(variable, end, step)) SetSkipping(true);
  return true;
}

bool NextStatement(ScannerState& state) {
  if (OpenBlocks() == 0 || TopBlock().kind != kBlockFor)
    return ReportError(kEndMismatchMessage, ExpectedEnd(OpenBlocks() > 0 ? TopBlock().kind : 0)) != 0;
  BlockEntry& entry = TopBlock();
  // A skipped FOR's NEXT only pops the block; the name after NEXT is not checked then.
  if (Skipping()) {
    PopTopBlock();
    NextToken(state);
    return true;
  }
  const Value* variable = StackAt(entry.stack_height).value;
  if (NextToken(state) == Token::kName) {
    Value* named = ResolveName(state, LookupMode::kFindOnly);
    if (named == nullptr || ResolveAlias(named) != variable) return ReportError(kNextMismatchMessage) != 0;
    NextToken(state);
  }
  if (!StepForLoop(entry)) return ReportError(kNoLongerRealMessage) != 0;
  return true;
}

// With FOR i = 1 TO 3, the NEXT after the pass with i = 3 advances i to 4; the loop ends and i
// keeps 4.
bool StepForLoop(BlockEntry& entry) {
  Value* variable = StackAt(entry.stack_height).value;
  const Value* end = StackAt(entry.stack_height + 1).value;
  const Value* step = StackAt(entry.stack_height + 2).value;
  if (!variable->IsDataScalar() || !variable->IsRealType()) return false;
  Advance(variable, step);
  if (Continues(variable, end, step)) {
    CurrentFrame().cursor.read_position = entry.position;
  } else {
    PopTopBlock();
  }
  return true;
}

}  // namespace mvn
