// SELECT CASE and CASE. The block keeps the case value on the evaluation
// stack; every test of a CASE list is evaluated, left to right.
#include "core/arguments.h"
#include "core/call_frames.h"
#include "core/eval_stack.h"
#include "core/executor.h"
#include "core/expression_internal.h"
#include "core/statements.h"
#include "core/strings.h"
#include "core/structured_stack.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

using statement_select::g_select_line_pending;

constexpr int kSelectSyntaxMessage = 1471;
constexpr int kCaseOutsideMessage = 1472;
constexpr int kExpectingMessage = 1525;
constexpr int kTestSyntaxMessage = 1462;
constexpr int kExpectingTestMessage = 1463;
constexpr int kTestListMessage = 1479;

// Pushes a copy of the case value, since the comparison consumes its
// operands. The case value itself may be a scratch, which CopyValue would
// move rather than copy.
bool PushCaseValue(const BlockEntry& entry) {
  const Value* value = StackAt(entry.stack_height).value;
  Value* copy = NewScratch();
  if (copy == nullptr) return false;
  if (value->type == ElementType::kAlpha) {
    if (!SetStringFrom(*copy, value->string)) {
      ReleaseValue(copy);
      return false;
    }
  } else {
    *copy = *value;
    copy->flags = kValueDefined;
  }
  return PushValue(copy);
}

// Evaluates one compared value after the case value; `message` when absent.
bool ComparedValue(ScannerState& state, int message) {
  if (!RequireExpression(state, message)) return false;
  return ExpectScalar(StackValue(0));
}

// Compares the case value and the value above it; true when the relation
// holds. The comparison is the expression evaluator's own, so that a CASE
// test gives what the same relation written in an expression gives.
bool Compare(Token relation, bool* holds) {
  if (!ApplyOperatorCode(static_cast<int>(relation))) return false;
  const Value* result = StackValue(0);
  *holds = result->type == ElementType::kInteger ? result->integer != 0 : result->real != 0.0;
  return PopValues(1);
}

// One test: expression, IS relop expression, or low TO high.
bool Test(ScannerState& state, const BlockEntry& entry, int absent_message, bool* holds) {
  if (!PushCaseValue(entry)) return false;
  if (state.token == Token::kIs) {
    const Token relation = NextToken(state);
    if (!IsRelational(relation)) return ReportError(kTestSyntaxMessage) != 0;
    NextToken(state);
    return ComparedValue(state, kTestSyntaxMessage) && Compare(relation, holds);
  }
  if (!ComparedValue(state, absent_message)) return false;
  if (state.token != Token::kTo) return Compare(Token::kEqual, holds);
  bool above = false;
  if (!Compare(Token::kGreaterEqual, &above) || !PushCaseValue(entry)) return false;
  NextToken(state);
  bool below = false;
  if (!ComparedValue(state, kTestSyntaxMessage) || !Compare(Token::kLessEqual, &below)) return false;
  *holds = above && below;
  return true;
}

}  // namespace

bool PushSelectBlock() {
  return PushBlock(kBlockSelect, static_cast<std::uint16_t>(CurrentFrame().cursor.line_start));
}

void AwaitFirstCase() {
  SetSkipping(true);
  g_select_line_pending = true;
}

void MeetCaseElse(BlockEntry& entry) {
  entry.flags |= kBlockElseMet | kBlockTaken;
  SetSkipping(false);
}

void DecideCase(BlockEntry& entry, bool any) {
  if (any) entry.flags |= kBlockTaken;
  SetSkipping(!any);
}

bool TakeSelectFollowerCheck() {
  const bool pending = g_select_line_pending;
  g_select_line_pending = false;
  return pending;
}

void ResetSelectState() { g_select_line_pending = false; }

bool SelectStatement(ScannerState& state) {
  const bool skipping = Skipping();
  if (!PushSelectBlock()) return false;
  if (skipping) {
    TopBlock().flags |= kBlockTaken;
    return true;
  }
  if (NextToken(state) != Token::kCase) return ReportError(kSelectSyntaxMessage) != 0;
  NextToken(state);
  if (!RequireExpression(state, kSelectSyntaxMessage)) return false;
  if (!ExpectScalar(StackValue(0)) || !ExpectEndOfLine(state)) return false;
  AwaitFirstCase();
  return true;
}

bool CaseStatement(ScannerState& state) {
  if (OpenBlocks() == 0 || TopBlock().kind != kBlockSelect) return ReportError(kCaseOutsideMessage) != 0;
  BlockEntry& entry = TopBlock();
  if (entry.Has(kBlockElseMet)) return ReportError(kExpectingMessage, ExpectedEnd(kBlockSelect)) != 0;
  if (entry.Has(kBlockTaken)) {
    SetSkipping(true);
    return true;
  }
  SetSkipping(false);
  if (NextToken(state) == Token::kElse) {
    MeetCaseElse(entry);
    NextToken(state);
    return ExpectEndOfLine(state);
  }
  if (state.token == Token::kEndOfLine) return ReportError(kTestListMessage) != 0;
  bool any = false;
  int absent_message = kTestSyntaxMessage;
  for (;;) {
    bool holds = false;
    if (!Test(state, entry, absent_message, &holds)) return false;
    any = any || holds;
    if (state.token != Token::kComma) break;
    NextToken(state);
    absent_message = kExpectingTestMessage;
  }
  if (!ExpectEndOfLine(state)) return false;
  DecideCase(entry, any);
  return true;
}

}  // namespace mvn
