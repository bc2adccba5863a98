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

// The real is always the number, also in integer form, so that reading it
// takes no test. No default values: the quick statements keep an array of
// them that is filled as it is used.
struct ScalarNumber {
  bool integer_form;
  std::int32_t integer;  // integer form only
  double real;

  static ScalarNumber FromInteger(std::int32_t n) { return {true, n, static_cast<double>(n)}; }
  static ScalarNumber FromReal(double x) { return {false, 0, x}; }
  double Real() const { return real; }
};

// The number a real-type value holds.
inline ScalarNumber NumberOf(const Value& value) {
  if (value.type == ElementType::kInteger) return ScalarNumber::FromInteger(value.integer);
  return ScalarNumber::FromReal(value.real);
}

// A relational operator on two numbers, with the operators themselves, so
// that a NaN behaves as the engine's element comparison makes it behave; on
// a three-way comparison's order and 0, it tells whether the order fits.
template <typename T>
bool RelationHolds(Token op, T a, T b) {
  switch (op) {
    case Token::kNotEqual: return a != b;
    case Token::kEqual: return a == b;
    case Token::kGreater: return a > b;
    case Token::kGreaterEqual: return a >= b;
    case Token::kLess: return a < b;
    default: return a <= b;  // kLessEqual
  }
}

// The operations are inline: the evaluator and the quick statements apply
// one for nearly every operator they meet.
namespace scalar_detail {

inline ScalarNumber Integer(std::int64_t n) { return ScalarNumber::FromInteger(static_cast<std::int32_t>(n)); }
inline ScalarNumber Real(double x) { return ScalarNumber::FromReal(x); }
inline ScalarNumber Truth(bool truth) { return Integer(truth ? 1 : 0); }

inline bool FitsInt32(std::int64_t n) {
  return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}
inline bool FitsInt16(std::int32_t n) { return n >= -32768 && n <= 32767; }
// The one 32-bit quotient that does not fit 32 bits is left to the reals.
inline bool DividesInInt32(std::int32_t x, std::int32_t y) {
  return y != 0 && !(y == -1 && x == std::numeric_limits<std::int32_t>::min());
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

}  // namespace scalar_detail

// A two-operand operator on numbers: + - * / \ MOD, the relational operators
// (0 or 1 in integer form) and the logical ones. False for what is left to
// the element-wise engine: ^, a zero divisor, and any other operator.
inline bool ApplyNumberOperator(Token op, const ScalarNumber& a, const ScalarNumber& b, ScalarNumber& result) {
  using namespace scalar_detail;
  // Two integer forms stay integer while the result fits (a product only of
  // 16-bit factors); otherwise the reals take over.
  const bool integers = a.integer_form && b.integer_form;
  const std::int64_t m = a.integer;
  const std::int64_t n = b.integer;
  switch (op) {
    case Token::kPlus:
      result = integers && FitsInt32(m + n) ? Integer(m + n) : Real(a.Real() + b.Real());
      return true;
    case Token::kMinus:
      result = integers && FitsInt32(m - n) ? Integer(m - n) : Real(a.Real() - b.Real());
      return true;
    case Token::kMultiply:
      result = integers && FitsInt16(a.integer) && FitsInt16(b.integer) ? Integer(m * n) : Real(a.Real() * b.Real());
      return true;
    case Token::kDivide:
      if (b.Real() == 0.0) return false;  // a zero divisor is the engine's to handle
      result = Real(a.Real() / b.Real());
      return true;
    case Token::kIntDivide:
      if (integers && DividesInInt32(a.integer, b.integer)) {
        result = Integer(m / n);
        return true;
      }
      if (b.Real() == 0.0) return false;
      result = Real(std::trunc(a.Real() / b.Real()));
      return true;
    case Token::kMod:
      if (integers && DividesInInt32(a.integer, b.integer)) {
        result = Integer(m % n);
        return true;
      }
      if (b.Real() == 0.0) return false;
      result = Real(std::fmod(a.Real(), b.Real()));
      return true;
    case Token::kNotEqual:
    case Token::kEqual:
    case Token::kGreater:
    case Token::kGreaterEqual:
    case Token::kLess:
    case Token::kLessEqual:
      result = Truth(integers ? RelationHolds(op, a.integer, b.integer) : RelationHolds(op, a.Real(), b.Real()));
      return true;
    case Token::kAnd:
    case Token::kOr:
    case Token::kXor:
    case Token::kEqv:
    case Token::kImp: result = Logical(op, a.Real() != 0.0, b.Real() != 0.0); return true;
    default: return false;
  }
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
