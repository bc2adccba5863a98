// Operators on defined scalars, computed without the element-wise engine.
//
// Loops spend most of their time here, so a scratch operand is reused for
// the result instead of taking a new record. Results equal the engine's,
// except that relational and logical operators give 0 or 1 in integer form.
// Anything not handled here (arrays, powers, units, date arithmetic,
// division by zero, type errors) goes to the engine, which also reports.
#include <cstdint>
#include <initializer_list>

#include "core/element_engine.h"
#include "core/eval_stack.h"
#include "core/expression_internal.h"
#include "core/scalar_number.h"
#include "core/strings.h"
#include "core/symbol_table.h"

namespace mvn {
namespace {

using Outcome = ScalarOutcome;

// The record of a scratch operand, or nullptr for a named one. Variables
// are the common operands, so their flag is looked at before the table.
Symbol* ScratchSymbol(const Value* value) {
  if (value == nullptr || value->IsNamed()) return nullptr;
  Symbol& symbol = SymbolOf(value);  // record 0 for a value outside the table: never a scratch
  return symbol.kind == SymbolKind::kScratch ? &symbol : nullptr;
}

// The record for a result: a scratch operand, or else a new scratch. A
// reused record keeps no attribute of its own, as a fresh result has none.
Value* ResultRecord(Value* a, Value* b) {
  for (Value* operand : {a, b}) {
    if (Symbol* scratch = ScratchSymbol(operand)) {
      scratch->attribute = 0;
      return operand;
    }
  }
  return NewScratch();
}

void Release(Value* operand, const Value* result) {
  if (operand != result && !operand->IsNamed()) ReleaseValue(operand);
}

// Puts `result` where the operands were: the top `count` stack entries.
void ReplaceOperands(Value* a, Value* b, Value* result) {
  if (b == nullptr) {
    if (a != result) ReplaceTop(result);  // a named operand: nothing to release
    return;
  }
  const int height = StackHeight();
  StackAt(height - 2) = {result, StackEntryKind::kValue};
  StackAt(height - 1) = {};
  Release(a, result);
  Release(b, result);
  CutStack(height - 1);
}

// A number result: a string the record held goes first.
Outcome StoreNumber(Value* a, Value* b, const ScalarNumber& number) {
  Value* result = ResultRecord(a, b);
  if (result == nullptr) return Outcome::kFailed;
  if (result->type == ElementType::kAlpha) ClearValue(result);
  if (number.integer_form)
    result->SetInteger(number.integer);
  else
    result->SetReal(number.real);
  ReplaceOperands(a, b, result);
  return Outcome::kDone;
}

Outcome StoreTruth(Value* a, Value* b, bool truth) { return StoreNumber(a, b, ScalarNumber::FromInteger(truth ? 1 : 0)); }

template <typename T>
int ThreeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

Outcome NumericOperator(Token op, Value* a, Value* b) {
  ScalarNumber result;
  if (!ApplyNumberOperator(op, NumberOf(*a), NumberOf(*b), result)) return Outcome::kNotHandled;
  return StoreNumber(a, b, result);
}

Outcome Concatenate(Value* a, Value* b) {
  Value* result = ResultRecord(a, b);
  if (result == nullptr) return Outcome::kFailed;
  if (!ConcatStrings(*result, a->string, b->string)) {
    if (result != a && result != b) ReleaseValue(result);
    return Outcome::kFailed;
  }
  ReplaceOperands(a, b, result);
  return Outcome::kDone;
}

Outcome AlphaOperator(Token op, Value* a, Value* b) {
  if (op == Token::kPlus) return Concatenate(a, b);
  if (!IsRelational(op)) return Outcome::kNotHandled;
  return StoreTruth(a, b, RelationHolds(op, CompareAlpha(StringText(a->string), StringText(b->string)), 0));
}

Outcome DateOperator(Token op, Value* a, Value* b) {
  if (!IsRelational(op)) return Outcome::kNotHandled;
  int order = ThreeWay(a->date.day, b->date.day);
  if (order == 0) order = ThreeWay(a->date.second, b->date.second);
  return StoreTruth(a, b, RelationHolds(op, order, 0));
}

Outcome BinaryOperator(Token op) {
  Value* a = StackValue(1);
  Value* b = StackValue(0);
  if (a == nullptr || b == nullptr || !a->IsDataScalar() || !b->IsDataScalar() || op == Token::kPower)
    return Outcome::kNotHandled;
  if (a->IsRealType() && b->IsRealType()) return NumericOperator(op, a, b);
  if (a->type != b->type) return Outcome::kNotHandled;
  if (a->type == ElementType::kAlpha) return AlphaOperator(op, a, b);
  return DateOperator(op, a, b);
}

Outcome UnaryOperator(Token op) {
  Value* a = StackValue(0);
  if (a == nullptr || !a->IsDataScalar() || !a->IsRealType()) return Outcome::kNotHandled;
  if (op == Token::kUnaryPlus) return Outcome::kDone;  // the operand stays as it is
  ScalarNumber result;
  if (!ApplyUnaryNumberOperator(op, NumberOf(*a), result)) return Outcome::kNotHandled;  // the units
  return StoreNumber(a, nullptr, result);
}

}  // namespace

ScalarOutcome ApplyScalarOperator(int code) {
  const auto op = static_cast<Token>(code);
  switch (op) {
    case Token::kNot:
    case Token::kIn:
    case Token::kMm:
    case Token::kPxl:
    case Token::kPct:
    case Token::kNegate:
    case Token::kUnaryPlus: return UnaryOperator(op);
    default: return BinaryOperator(op);
  }
}

}  // namespace mvn
