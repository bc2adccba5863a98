// Operators on defined scalars, computed without the element-wise engine.
//
// Loops spend most of their time here, so a scratch operand is reused for
// the result instead of taking a new record. Results equal the engine's,
// except that relational and logical operators give 0 or 1 in integer form.
// Anything not handled here (arrays, powers, units, date arithmetic,
// division by zero, type errors) goes to the engine, which also reports.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "core/element_engine.h"
#include "core/eval_stack.h"
#include "core/expression_internal.h"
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
Outcome StoreNumber(Value* a, Value* b, bool integer_form, std::int32_t n, double x) {
  Value* result = ResultRecord(a, b);
  if (result == nullptr) return Outcome::kFailed;
  if (result->type == ElementType::kAlpha) ClearValue(result);
  if (integer_form)
    result->SetInteger(n);
  else
    result->SetReal(x);
  ReplaceOperands(a, b, result);
  return Outcome::kDone;
}

Outcome StoreInteger(Value* a, Value* b, std::int64_t n) {
  return StoreNumber(a, b, true, static_cast<std::int32_t>(n), 0.0);
}
Outcome StoreReal(Value* a, Value* b, double x) { return StoreNumber(a, b, false, 0, x); }
Outcome StoreTruth(Value* a, Value* b, bool truth) { return StoreInteger(a, b, truth ? 1 : 0); }

double RealOf(const Value* v) { return v->type == ElementType::kInteger ? v->integer : v->real; }

bool FitsInt32(std::int64_t n) {
  return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}
bool FitsInt16(std::int32_t n) { return n >= -32768 && n <= 32767; }
// The one 32-bit quotient that does not fit 32 bits is left to the reals.
bool DividesInInt32(std::int32_t x, std::int32_t y) {
  return y != 0 && !(y == -1 && x == std::numeric_limits<std::int32_t>::min());
}

// Relational operators from a three-way comparison.
bool Relation(Token op, int order) {
  switch (op) {
    case Token::kNotEqual: return order != 0;
    case Token::kEqual: return order == 0;
    case Token::kGreater: return order > 0;
    case Token::kGreaterEqual: return order >= 0;
    case Token::kLess: return order < 0;
    default: return order <= 0;  // kLessEqual
  }
}

template <typename T>
int ThreeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool IsRelational(Token op) { return op >= Token::kNotEqual && op <= Token::kLessEqual; }

// Reals compare with the operators themselves, so that a NaN behaves as the
// engine's element comparison makes it behave.
bool RealRelation(Token op, double a, double b) {
  switch (op) {
    case Token::kNotEqual: return a != b;
    case Token::kEqual: return a == b;
    case Token::kGreater: return a > b;
    case Token::kGreaterEqual: return a >= b;
    case Token::kLess: return a < b;
    default: return a <= b;
  }
}

Outcome LogicalOperator(Token op, Value* a, Value* b) {
  const bool x = RealOf(a) != 0.0;
  const bool y = RealOf(b) != 0.0;
  switch (op) {
    case Token::kAnd: return StoreTruth(a, b, x && y);
    case Token::kOr: return StoreTruth(a, b, x || y);
    case Token::kXor: return StoreTruth(a, b, x != y);
    case Token::kEqv: return StoreTruth(a, b, x == y);
    default: return StoreTruth(a, b, !x || y);  // kImp
  }
}

// + - * \ MOD with two integer forms; kNotHandled sends the operation on to
// the reals (overflow, wide products, the one quotient beyond 32 bits).
Outcome IntegerArithmetic(Token op, Value* a, Value* b) {
  const std::int32_t x = a->integer;
  const std::int32_t y = b->integer;
  switch (op) {
    case Token::kPlus:
      if (FitsInt32(std::int64_t{x} + y)) return StoreInteger(a, b, std::int64_t{x} + y);
      break;
    case Token::kMinus:
      if (FitsInt32(std::int64_t{x} - y)) return StoreInteger(a, b, std::int64_t{x} - y);
      break;
    case Token::kMultiply:
      if (FitsInt16(x) && FitsInt16(y)) return StoreInteger(a, b, std::int64_t{x} * y);
      break;
    case Token::kIntDivide:
      if (DividesInInt32(x, y)) return StoreInteger(a, b, x / y);
      break;
    case Token::kMod:
      if (DividesInInt32(x, y)) return StoreInteger(a, b, x % y);
      break;
    default: break;
  }
  return Outcome::kNotHandled;
}

// * / \ MOD + - on two reals; a zero divisor is the engine's to handle.
Outcome RealArithmetic(Token op, Value* a, Value* b) {
  const double x = RealOf(a);
  const double y = RealOf(b);
  switch (op) {
    case Token::kMultiply: return StoreReal(a, b, x * y);
    case Token::kPlus: return StoreReal(a, b, x + y);
    case Token::kMinus: return StoreReal(a, b, x - y);
    case Token::kDivide: return y != 0.0 ? StoreReal(a, b, x / y) : Outcome::kNotHandled;
    case Token::kIntDivide: return y != 0.0 ? StoreReal(a, b, std::trunc(x / y)) : Outcome::kNotHandled;
    case Token::kMod: return y != 0.0 ? StoreReal(a, b, std::fmod(x, y)) : Outcome::kNotHandled;
    default: return Outcome::kNotHandled;
  }
}

Outcome NumericOperator(Token op, Value* a, Value* b) {
  if (IsRelational(op)) {
    if (a->type == ElementType::kInteger && b->type == ElementType::kInteger)
      return StoreTruth(a, b, Relation(op, ThreeWay(a->integer, b->integer)));
    return StoreTruth(a, b, RealRelation(op, RealOf(a), RealOf(b)));
  }
  if (op >= Token::kAnd && op <= Token::kImp) return LogicalOperator(op, a, b);
  if (a->type == ElementType::kInteger && b->type == ElementType::kInteger) {
    const Outcome outcome = IntegerArithmetic(op, a, b);
    if (outcome != Outcome::kNotHandled) return outcome;
  }
  return RealArithmetic(op, a, b);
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
  return StoreTruth(a, b, Relation(op, CompareAlpha(StringText(a->string), StringText(b->string))));
}

Outcome DateOperator(Token op, Value* a, Value* b) {
  if (!IsRelational(op)) return Outcome::kNotHandled;
  int order = ThreeWay(a->date.day, b->date.day);
  if (order == 0) order = ThreeWay(a->date.second, b->date.second);
  return StoreTruth(a, b, Relation(op, order));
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
  switch (op) {
    case Token::kNot: return StoreTruth(a, nullptr, RealOf(a) == 0.0);
    case Token::kUnaryPlus: return Outcome::kDone;
    case Token::kNegate:
      if (a->type == ElementType::kInteger && a->integer != std::numeric_limits<std::int32_t>::min())
        return StoreInteger(a, nullptr, -std::int64_t{a->integer});
      return StoreReal(a, nullptr, -RealOf(a));
    default: return Outcome::kNotHandled;  // the units
  }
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
