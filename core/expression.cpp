// Expressions are evaluated while they are scanned: operands go on the
// evaluation stack, operators wait on the operator stack until an operator
// of lower precedence (or the end of the expression) lets them apply.
// Nested constructs (parentheses, calls, braces, IF, subscripts) evaluate
// their inner expressions recursively behind a barrier; the nesting count
// bounds the recursion.
#include "core/element_engine.h"
#include "core/expression.h"
#include "core/expression_internal.h"
#include "core/interpreter.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

inline constexpr int kSubscriptSyntaxMessage = 1459;

bool IsUnit(Token token) { return token >= Token::kIn && token <= Token::kPct; }

// Pushes the prefix operators at the current token without applying
// anything. Returns how many there were, or -1 after reporting.
int PushPrefixOperators(ScannerState& state) {
  int count = 0;
  for (;; ++count) {
    int code = 0;
    int precedence = kPrefixPrecedence;
    switch (state.token) {
      case Token::kMinus: code = static_cast<int>(Token::kNegate); break;
      case Token::kPlus: code = static_cast<int>(Token::kUnaryPlus); break;
      case Token::kNot:
        code = static_cast<int>(Token::kNot);
        precedence = kNotPrecedence;
        break;
      default: return count;
    }
    if (!PushOperator(precedence, code)) return -1;
    NextToken(state);
  }
}

ExpressionResult EvaluateOperators(ScannerState& state) {
  bool parsed = false;
  for (;;) {
    const int prefixes = PushPrefixOperators(state);
    if (prefixes < 0) return ExpressionResult::kFailed;
    parsed = parsed || prefixes > 0;

    switch (ParseOperand(state)) {
      case ExpressionResult::kFailed: return ExpressionResult::kFailed;
      case ExpressionResult::kAbsent:
        if (!parsed) return ExpressionResult::kAbsent;
        ReportError(kInvalidExpressionMessage);
        return ExpressionResult::kFailed;
      case ExpressionResult::kValue: break;
    }
    parsed = true;

    // After the operand: units and subscripts keep us here; a two-operand
    // operator leads to the next operand; anything else ends the expression.
    for (;;) {
      const Token token = state.token;
      if (const int precedence = BinaryPrecedence(token); precedence != 0) {
        if (!ApplyPending(precedence) || !PushOperator(precedence, static_cast<int>(token)))
          return ExpressionResult::kFailed;
        NextToken(state);
        break;
      }
      if (IsUnit(token)) {
        if (!ApplyPending(kUnitPrecedence) || !PushOperator(kUnitPrecedence, static_cast<int>(token)))
          return ExpressionResult::kFailed;
        NextToken(state);
        continue;
      }
      if (token == Token::kLeftBracket) {
        if (!ParseSubscript(state)) return ExpressionResult::kFailed;
        continue;
      }
      return ApplyPending(kApplyAll) ? ExpressionResult::kValue : ExpressionResult::kFailed;
    }
  }
}

// The part of a subscript between "[" and "]": a shift amount, an index, or
// a range, evaluated behind a barrier.
bool EvaluateSubscript(ScannerState& state) {
  if (state.token == Token::kPlus || state.token == Token::kMinus) {
    const bool negative = state.token == Token::kMinus;
    NextToken(state);
    return EvaluateRequired(state, kSubscriptSyntaxMessage) &&
           Expect(state, Token::kRightBracket, kSubscriptSyntaxMessage) && ShiftArray(negative);
  }
  if (!EvaluateRequired(state, kSubscriptSyntaxMessage)) return false;
  if (state.token == Token::kColon) {
    NextToken(state);
    return EvaluateRequired(state, kSubscriptSyntaxMessage) &&
           Expect(state, Token::kRightBracket, kSubscriptSyntaxMessage) && ArrayRange();
  }
  return Expect(state, Token::kRightBracket, kSubscriptSyntaxMessage) && ArrayElement();
}

}  // namespace

int BinaryPrecedence(Token token) {
  switch (token) {
    case Token::kPower: return 29;
    case Token::kMultiply:
    case Token::kDivide: return 27;
    case Token::kIntDivide: return 26;
    case Token::kMod: return 25;
    case Token::kPlus:
    case Token::kMinus: return 24;
    case Token::kNotEqual:
    case Token::kEqual:
    case Token::kGreater:
    case Token::kGreaterEqual:
    case Token::kLess:
    case Token::kLessEqual: return 23;
    case Token::kAnd: return 21;
    case Token::kOr: return 20;
    case Token::kXor: return 19;
    case Token::kEqv: return 18;
    case Token::kImp: return 17;
    default: return 0;
  }
}

ExpressionResult EvaluateExpression(ScannerState& state) {
  const SyntaxLevel level;
  if (!level.Entered()) return ExpressionResult::kFailed;
  const OperatorFloor floor;
  return EvaluateOperators(state);
}

bool EvaluateRequired(ScannerState& state, int message, const char* argument) {
  switch (EvaluateExpression(state)) {
    case ExpressionResult::kValue: return true;
    case ExpressionResult::kFailed: return false;
    case ExpressionResult::kAbsent: break;
  }
  return argument != nullptr ? ReportError(message, argument) : ReportError(message);
}

bool Expect(ScannerState& state, Token token, int message) {
  if (state.token != token) return ReportError(message);
  NextToken(state);
  return true;
}

bool ParseSubscript(ScannerState& state) {
  return BehindBarrier(state, [&] { return EvaluateSubscript(state); });
}

}  // namespace mvn
