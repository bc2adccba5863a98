// Assignment: target [ [index] | [low : high] ] = expression.
#include <string>

#include "core/arguments.h"
#include "core/calls.h"
#include "core/element_engine.h"
#include "core/eval_stack.h"
#include "core/executor.h"
#include "core/scanner_resolve.h"
#include "core/statements.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kScratchMessage = 1432;     // "Unable to change scratch: %s."
constexpr int kNonDataMessage = 1433;     // "Unable to change non-data: %s."
constexpr int kEqualsMessage = 1484;      // "Expecting '='."
constexpr int kBracketsMessage = 1485;
constexpr int kExpressionMessage = 1486;  // "Expecting an expression in assignment."
constexpr int kMemberMessage = 1507;      // "Expecting member name after period."
constexpr int kQOptParamMessage = 1449;
constexpr int kQOptModMessage = 1450;

// Integer form counts as real when deciding whether the target keeps its
// own attribute word.
int TypeClass(const Value* value) {
  return value->type == ElementType::kInteger ? static_cast<int>(ElementType::kReal) : static_cast<int>(value->type);
}

// QOptParam(n) or QOptMod(n): the local the caller's n-th extra argument is
// bound to (an alias to the caller's variable, or the value passed).
Value* OptionalArgument(ScannerState& state) {
  const bool modifier = state.token == Token::kQOptMod;
  const int syntax = modifier ? kQOptModMessage : kQOptParamMessage;
  if (NextToken(state) != Token::kLeftParen) return ReportError(syntax), nullptr;
  NextToken(state);
  if (!RequireExpression(state, syntax)) return nullptr;
  if (state.token != Token::kRightParen) return ReportError(syntax), nullptr;
  NextToken(state);
  const auto number = GetRangedInt(StackValue(0), 1, ExtraArgumentCount(modifier), modifier ? "QOptMod #" : "QOptParam #");
  PopValues(1);
  if (!number) return nullptr;
  return LookupName((modifier ? "__m" : "__p") + std::to_string(*number), LookupMode::kFindOnly);
}

// A name, or a family's member.
Value* NamedTarget(ScannerState& state) {
  Value* target = ResolveName(state, LookupMode::kFindOrCreateGlobal);
  if (target == nullptr) return nullptr;
  if (NextToken(state) != Token::kPeriod) return target;
  if (NextToken(state) != Token::kName) return ReportError(kMemberMessage), nullptr;
  Value* member = LookupMember(ResolveAlias(target), state.TokenText(), true);
  NextToken(state);
  return member;
}

// target[index] = value and target[low : high] = value.
bool AssignIndexed(ScannerState& state, Value* target) {
  const int height = StackHeight();
  if (!PushValue(target)) return false;
  NextToken(state);
  bool range = false;
  bool ok = RequireExpression(state, kBracketsMessage);
  if (ok && state.token == Token::kColon) {
    range = true;
    NextToken(state);
    ok = RequireExpression(state, kBracketsMessage);
  }
  if (ok && state.token != Token::kRightBracket) ok = ReportError(kBracketsMessage) != 0;
  if (ok && NextToken(state) != Token::kEqual) ok = ReportError(kEqualsMessage) != 0;
  if (ok) {
    NextToken(state);
    ok = RequireExpression(state, kExpressionMessage) && (range ? AssignSubrange() : AssignElement());
  }
  CutStack(height);
  return ok;
}

}  // namespace

bool AssignValue(Value* target, Value* value) {
  if (!ExpectData(value)) return false;
  if (target->type == ElementType::kAlias) target = ResolveAlias(target);
  // A number replacing a number of a named scalar holds no storage: the
  // target keeps its flags and attribute word and takes the number.
  if (target->IsNamed() && target->IsDataScalar() && target->IsRealType() && !value->IsArray() &&
      value->IsRealType()) {
    target->type = value->type;
    if (value->type == ElementType::kInteger) {
      target->integer = value->integer;
    } else {
      target->real = value->real;
    }
    return true;
  }
  if (!target->IsNamed()) return ReportError(kScratchMessage, DescribeValue(target)) != 0;
  if (target->IsDefined() && !target->IsData()) return ReportError(kNonDataMessage, SymbolName(target)) != 0;
  const bool keep_attribute = target->IsData() && TypeClass(target) == TypeClass(value);
  const std::uint16_t attribute = SymbolOf(target).attribute;
  if (CopyValue(value, target) == nullptr) return false;
  if (keep_attribute) SymbolOf(target).attribute = attribute;
  return true;
}

bool AssignmentStatement(ScannerState& state) {
  Value* target = state.token == Token::kName ? NamedTarget(state) : OptionalArgument(state);
  if (target == nullptr) return false;
  if (state.token == Token::kLeftBracket) return AssignIndexed(state, ResolveAlias(target));
  if (state.token != Token::kEqual) return ReportError(kEqualsMessage) != 0;
  NextToken(state);
  if (!RequireExpression(state, kExpressionMessage)) return false;
  const bool assigned = AssignValue(target, StackValue(0));
  PopValues(1);
  return assigned;
}

}  // namespace mvn
