// The operator stack, the nesting count and the application of pending
// operators.
#include <array>
#include <cstdint>

#include "core/element_engine.h"
#include "core/expression.h"
#include "core/expression_internal.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// Both fields are single bytes, so precedences and codes must stay within 0..255.
struct PendingOperator {
  std::uint8_t precedence;
  std::uint8_t code;
};

// The array is fixed at kOperatorStackLimit entries; PushOperator reports 1310 rather than growing
// it.
std::array<PendingOperator, kOperatorStackLimit> operators;
int& operator_height = expression_stacks::g_operator_height;
int operator_floor = 0;
int& syntax_depth = expression_stacks::g_syntax_depth;

// NOT, the postfix units and the prefix signs take one operand.
bool TakesOneOperand(int code) {
  // Relies on the codes from kNot to kPct being contiguous.
  return (code >= static_cast<int>(Token::kNot) && code <= static_cast<int>(Token::kPct)) ||
         code == static_cast<int>(Token::kNegate) || code == static_cast<int>(Token::kUnaryPlus);
}

}  // namespace

bool PushOperator(int precedence, int code) {
  if (operator_height >= kOperatorStackLimit) return ReportError(kOperatorOverflowMessage);
  operators[operator_height++] = {static_cast<std::uint8_t>(precedence), static_cast<std::uint8_t>(code)};
  return true;
}

bool PushBarrier() { return PushOperator(kBarrier, 0); }

void PopBarrier() {
  // Pops whatever is on top. BehindBarrier calls it only after its body succeeded, when the
  // barrier is on top again.
  if (operator_height > 0) --operator_height;
}

void CutOperatorStack(int height) {
  // Only lowers the height: a negative or larger height leaves the stack as it is.
  if (height >= 0 && height < operator_height) operator_height = height;
}

void ResetExpressionState() {
  operator_height = 0;
  operator_floor = 0;
  syntax_depth = 0;
}

SyntaxLevel::SyntaxLevel() : entered_(syntax_depth < kSyntaxLimit) {
  if (entered_)
    ++syntax_depth;
  else
    ReportError(kSyntaxOverflowMessage);
}

SyntaxLevel::~SyntaxLevel() {
  if (entered_) --syntax_depth;
}

// Starts the floor of a new expression at the current height and keeps the outer floor to restore
// later.
OperatorFloor::OperatorFloor() : saved_(operator_floor) { operator_floor = operator_height; }

OperatorFloor::~OperatorFloor() {
  // A failure leaves operators of this expression behind; they go with it.
  CutOperatorStack(operator_floor);
  operator_floor = saved_;
}

bool ApplyPending(int precedence) {
  // Example: with two binary operators pending above a barrier, ApplyPending(kApplyAll) applies
  // the top one, then the one below, then stops at the barrier because 0 < 1.
  while (operator_height > operator_floor) {
    const PendingOperator top = operators[operator_height - 1];
    if (top.precedence < precedence) break;  // a barrier has precedence 0
    // The operator is popped before it is applied, so a failing operator is not left pending.
    --operator_height;
    if (!ApplyOperatorCode(top.code)) return false;
  }
  return true;
}

bool ApplyOperatorCode(int code) {
  switch (ApplyScalarOperator(code)) {
    case ScalarOutcome::kDone: return true;
    case ScalarOutcome::kFailed: return false;
    case ScalarOutcome::kNotHandled: break;
  }
  // The operand count goes into bits 8..11, like a names-table parameter count: 2 becomes 0x200.
  const int count = TakesOneOperand(code) ? 1 : 2;
  return ApplyOperator(code, count << 8, count);
}

}  // namespace mvn
