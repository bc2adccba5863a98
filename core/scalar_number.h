// Numbers as the scalar fast paths compute with them: a real or an integer
// form, apart from any value record.
//
// The evaluator's scalar operators (operator_scalar.cpp) and the quick
// statements (quick_statement.h) both compute here, so that a result never
// depends on which of them ran.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/tokens.h"
#include "core/value.h"

namespace mvn {

// No default values: the quick statements keep an array of them that is
// filled as it is used.
struct ScalarNumber {
  bool integer_form;
  std::int32_t integer;
  double real;

  double Real() const { return integer_form ? integer : real; }
};

// The number a real-type value holds.
inline ScalarNumber NumberOf(const Value& value) {
  if (value.type == ElementType::kInteger) return {true, value.integer, 0.0};
  return {false, 0, value.real};
}

// The operations are inline: the evaluator and the quick statements apply
// one for nearly every operator they meet.
namespace scalar_detail {

inline ScalarNumber Integer(std::int64_t n) { return {true, static_cast<std::int32_t>(n), 0.0}; }
inline ScalarNumber Real(double x) { return {false, 0, x}; }
inline ScalarNumber Truth(bool truth) { return Integer(truth ? 1 : 0); }

inline bool FitsInt32(std::int64_t n) {
  return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}
inline bool FitsInt16(std::int32_t n) { return n >= -32768 && n <= 32767; }
// The one 32-bit quotient that does not fit 32 bits is left to the reals.
inline bool DividesInInt32(std::int32_t x, std::int32_t y) {
  return y != 0 && !(y == -1 && x == std::numeric_limits<std::int32_t>::min());
}

inline bool IsRelational(Token op) { return op >= Token::kNotEqual && op <= Token::kLessEqual; }

// Relational operators from a three-way comparison of integers.
inline bool IntegerRelation(Token op, std::int32_t a, std::int32_t b) {
  switch (op) {
    case Token::kNotEqual: return a != b;
    case Token::kEqual: return a == b;
    case Token::kGreater: return a > b;
    case Token::kGreaterEqual: return a >= b;
    case Token::kLess: return a < b;
    default: return a <= b;  // kLessEqual
  }
}

// Reals compare with the operators themselves, so that a NaN behaves as the
// engine's element comparison makes it behave.
inline bool RealRelation(Token op, double a, double b) {
  switch (op) {
    case Token::kNotEqual: return a != b;
    case Token::kEqual: return a == b;
    case Token::kGreater: return a > b;
    case Token::kGreaterEqual: return a >= b;
    case Token::kLess: return a < b;
    default: return a <= b;
  }
}

inline ScalarNumber Logical(Token op, bool x, bool y) {
  switch (op) {
    case Token::kAnd: return Truth(x && y);
    case Token::kOr: return Truth(x || y);
    case Token::kXor: return Truth(x != y);
    case Token::kEqv: return Truth(x == y);
    default: return Truth(!x || y);  // kImp
  }
}

// + - * \ MOD with two integer forms; false sends the operation on to the
// reals (overflow, wide products, the one quotient beyond 32 bits).
inline bool IntegerArithmetic(Token op, std::int32_t x, std::int32_t y, ScalarNumber& result) {
  switch (op) {
    case Token::kPlus:
      if (!FitsInt32(std::int64_t{x} + y)) return false;
      result = Integer(std::int64_t{x} + y);
      return true;
    case Token::kMinus:
      if (!FitsInt32(std::int64_t{x} - y)) return false;
      result = Integer(std::int64_t{x} - y);
      return true;
    case Token::kMultiply:
      if (!FitsInt16(x) || !FitsInt16(y)) return false;
      result = Integer(std::int64_t{x} * y);
      return true;
    case Token::kIntDivide:
      if (!DividesInInt32(x, y)) return false;
      result = Integer(x / y);
      return true;
    case Token::kMod:
      if (!DividesInInt32(x, y)) return false;
      result = Integer(x % y);
      return true;
    default: return false;
  }
}

// * / \ MOD + - on two reals; a zero divisor is the engine's to handle.
inline bool RealArithmetic(Token op, double x, double y, ScalarNumber& result) {
  switch (op) {
    case Token::kMultiply: result = Real(x * y); return true;
    case Token::kPlus: result = Real(x + y); return true;
    case Token::kMinus: result = Real(x - y); return true;
    case Token::kDivide:
      if (y == 0.0) return false;
      result = Real(x / y);
      return true;
    case Token::kIntDivide:
      if (y == 0.0) return false;
      result = Real(std::trunc(x / y));
      return true;
    case Token::kMod:
      if (y == 0.0) return false;
      result = Real(std::fmod(x, y));
      return true;
    default: return false;
  }
}

}  // namespace scalar_detail

// A two-operand operator on numbers: + - * / \ MOD, the relational operators
// (0 or 1 in integer form) and the logical ones. False for what is left to
// the element-wise engine: ^, a zero divisor, and any other operator.
inline bool ApplyNumberOperator(Token op, const ScalarNumber& a, const ScalarNumber& b, ScalarNumber& result) {
  using namespace scalar_detail;
  const bool integers = a.integer_form && b.integer_form;
  if (IsRelational(op)) {
    result = Truth(integers ? IntegerRelation(op, a.integer, b.integer) : RealRelation(op, a.Real(), b.Real()));
    return true;
  }
  if (op >= Token::kAnd && op <= Token::kImp) {
    result = Logical(op, a.Real() != 0.0, b.Real() != 0.0);
    return true;
  }
  if (integers && IntegerArithmetic(op, a.integer, b.integer, result)) return true;
  return RealArithmetic(op, a.Real(), b.Real(), result);
}

// NOT and the prefix signs on a number; false for any other operator.
inline bool ApplyUnaryNumberOperator(Token op, const ScalarNumber& a, ScalarNumber& result) {
  using namespace scalar_detail;
  switch (op) {
    case Token::kNot: result = Truth(a.Real() == 0.0); return true;
    case Token::kUnaryPlus: result = a; return true;
    case Token::kNegate:
      if (a.integer_form && a.integer != std::numeric_limits<std::int32_t>::min())
        result = Integer(-std::int64_t{a.integer});
      else
        result = Real(-a.Real());
      return true;
    default: return false;
  }
}

}  // namespace mvn
