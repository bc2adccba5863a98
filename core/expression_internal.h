// Pieces of the evaluator shared by its files: the operator stack, the
// nesting count, the operand forms and the operator routines.
#pragma once

#include "core/interpreter.h"
#include "core/scanner.h"
#include "core/value.h"

namespace mvn {

inline constexpr int kOperatorStackLimit = 255;
inline constexpr int kSyntaxLimit = 512;

// Messages of the evaluator.
inline constexpr int kOperatorOverflowMessage = 1310;
inline constexpr int kSyntaxOverflowMessage = 1446;
inline constexpr int kExpectingExpressionAfterMessage = 1445;  // "Expecting expression after '%s'."
inline constexpr int kExpectingRightParenMessage = 1458;
inline constexpr int kInvalidExpressionMessage = 1460;

// Precedence of a barrier: nothing is applied across it.
inline constexpr int kBarrier = 0;
// Precedence of the postfix units; ApplyPending(kApplyAll) empties the
// current expression.
inline constexpr int kUnitPrecedence = 16;
inline constexpr int kApplyAll = 1;
// Precedence of the prefix signs and of NOT.
inline constexpr int kPrefixPrecedence = 28;
inline constexpr int kNotPrecedence = 22;

// Precedence of a two-operand operator (codes 27..44), 0 for any other token.
int BinaryPrecedence(Token token);

bool PushOperator(int precedence, int code);
bool PushBarrier();
// Removes the barrier on top of the operator stack.
void PopBarrier();

// One level of construct nesting for as long as it lives; `Entered()` is
// false (1446 reported) when the 512 levels are in use.
class SyntaxLevel {
 public:
  SyntaxLevel();
  ~SyntaxLevel();
  SyntaxLevel(const SyntaxLevel&) = delete;
  SyntaxLevel& operator=(const SyntaxLevel&) = delete;
  bool Entered() const { return entered_; }

 private:
  bool entered_;
};

// The pending operators of the innermost expression being evaluated sit
// above its floor; ApplyPending never reaches below it, so that a function
// called from an expression cannot apply its caller's operators.
class OperatorFloor {
 public:
  OperatorFloor();
  ~OperatorFloor();
  OperatorFloor(const OperatorFloor&) = delete;
  OperatorFloor& operator=(const OperatorFloor&) = delete;

 private:
  int saved_;
};

// Skips the opening token of a nested construct and runs `body` behind a
// barrier, one nesting level deeper. The barrier goes again on success; after
// a failure the enclosing OperatorFloor removes it.
template <typename Body>
bool BehindBarrier(ScannerState& state, Body body) {
  const SyntaxLevel level;
  if (!level.Entered() || !PushBarrier()) return false;
  NextToken(state);
  if (!body()) return false;
  PopBarrier();
  return true;
}

// The operand at the current token (constants, parentheses, braces, IF,
// calls, queries, names). kAbsent when no operand starts there.
ExpressionResult ParseOperand(ScannerState& state);
// The ".member" parts that follow a name, the current token being the one
// after it: each member is found or created, aliases followed. nullptr after
// reporting (1507 for a period without a name).
Value* ParseMembers(ScannerState& state, Value* value);
// The subscript at the current "[" applied to the operand on top.
bool ParseSubscript(ScannerState& state);
// The queries QNOptParams, QNOptMods, QOptParam, QOptMod and QVar at the
// current token.
bool ParseQuery(ScannerState& state);
// A function call at its name token: a built-in when `procedure` is
// nullptr, otherwise the program's (or an EXTERNAL) function.
bool ParseFunctionCall(ScannerState& state, int names_value, Value* procedure);

// Evaluates an expression that must be there: an absent one reports
// `message` (with `argument` for 1445) and fails.
bool EvaluateRequired(ScannerState& state, int message, const char* argument = nullptr);
// Advances past `token`, or reports `message` and fails.
bool Expect(ScannerState& state, Token token, int message);

// Applies one operator to the operands on top of the evaluation stack.
bool ApplyOperatorCode(int code);

enum class ScalarOutcome {
  kDone,        // the result replaced the operands
  kNotHandled,  // left for the element-wise engine
  kFailed,      // reported
};
// The fast paths for defined scalars (operator_scalar.cpp).
ScalarOutcome ApplyScalarOperator(int code);

// Removes the entry at `position` from the evaluation stack (a marker, or a
// value that is not released), moving the entries above it down.
void RemoveStackEntry(int position);

}  // namespace mvn
