// The operand forms of an expression.
#include <string_view>

#include "core/calls.h"
#include "core/element_engine.h"
#include "core/eval_stack.h"
#include "core/expression.h"
#include "core/expression_internal.h"
#include "core/scanner_chars.h"
#include "core/scanner_resolve.h"
#include "core/symbol_table.h"
#include "resources/name_hash.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

inline constexpr int kInvalidVariableMessage = 1447;
inline constexpr int kUnknownCallMessage = 1448;
inline constexpr int kNonDataElementMessage = 1451;
inline constexpr int kMixedElementsMessage = 1452;
inline constexpr int kExpectingBraceMessage = 1453;
inline constexpr int kProcedureInExpressionMessage = 1455;
inline constexpr int kConditionalSyntaxMessage = 1456;
inline constexpr int kMemberNameMessage = 1507;
// POINTER(x) is the element-wise function 60 with one parameter.
inline constexpr int kPointerFunction = (1 << 8) | 60;

// Maps a helper's success to kValue and its failure to kFailed; an operand form that has started
// never yields kAbsent.
ExpressionResult Outcome(bool ok) { return ok ? ExpressionResult::kValue : ExpressionResult::kFailed; }

bool PushStringConstant(const ScannerState& state) {
  Value* text = StringConstantValue(state);
  if (text == nullptr) return false;
  // If the stack refuses the new constant, it is released here rather than lost.
  if (PushValue(text)) return true;
  ReleaseValue(text);
  return false;
}

// ( expression )
bool ParseParenthesized(ScannerState& state) {
  // Inside the barrier the inner expression applies only its own operators. A missing expression
  // reports 1460, and a missing ")" reports 1458.
  return BehindBarrier(state, [&] {
    return EvaluateRequired(state, kInvalidExpressionMessage) &&
           Expect(state, Token::kRightParen, kExpectingRightParenMessage);
  });
}

// Integer form joins the reals: {1, 2.5} is a real array.
ElementType ConstructedType(const Value& item) {
  return item.type == ElementType::kInteger ? ElementType::kReal : item.type;
}

// The items of { item, item, ... } up to and past the "}".
bool ParseArrayItems(ScannerState& state, int& count) {
  // `after` names the token before the expected item, for message 1445: "{" for the first item,
  // "," afterwards. Example: "{1, }" reports 1445 with ",".
  const char* after = "{";
  ElementType type = ElementType::kUndefined;
  for (;;) {
    if (!EvaluateRequired(state, kExpectingExpressionAfterMessage, after)) return false;
    const Value* item = StackValue();
    // Each item stays on the stack where it was evaluated, above the marker, and only data values
    // are accepted.
    if (item == nullptr || !item->IsData()) return ReportError(kNonDataElementMessage);
    // The first item fixes the type for the rest. Example: {1, "a"} reports 1452, because 1 counts
    // as real and "a" does not.
    if (count == 0) type = ConstructedType(*item);
    if (ConstructedType(*item) != type) return ReportError(kMixedElementsMessage);
    ++count;
    if (state.token == Token::kRightBrace) break;
    if (state.token != Token::kComma) return ReportError(kExpectingBraceMessage);
    after = ",";
    NextToken(state);
  }
  NextToken(state);
  return true;
}

bool ParseArrayConstruction(ScannerState& state) {
  // The height before anything is pushed is where the argument-list marker will sit, so
  // RemoveStackEntry can take it out after ConstructArray(count) has run on the items above it.
  const int marker = StackHeight();
  int count = 0;
  if (!BehindBarrier(state, [&] {
        return PushMarker(StackEntryKind::kArgumentList) && ParseArrayItems(state, count);
      }) ||
      !ConstructArray(count))
    return false;
  RemoveStackEntry(marker);
  return true;
}

// IF condition THEN value ELSE value
bool ParseConditional(ScannerState& state) {
  // The condition and both branch values stay on the stack, and ConditionalValue runs on them only
  // after the barrier is gone. Every fault in the form reports 1456.
  return BehindBarrier(state, [&] {
           return EvaluateRequired(state, kConditionalSyntaxMessage) &&
                  Expect(state, Token::kThen, kConditionalSyntaxMessage) &&
                  EvaluateRequired(state, kConditionalSyntaxMessage) &&
                  Expect(state, Token::kElse, kConditionalSyntaxMessage) &&
                  EvaluateRequired(state, kConditionalSyntaxMessage);
         }) &&
         ConditionalValue();
}

// A variable or member: found or created, aliases followed.
bool ParseVariable(ScannerState& state) {
  Value* value = ResolveName(state, LookupMode::kFindOrCreateGlobal);
  // 1447 is reported only when ErrorStateClear() holds; otherwise the earlier report stands and
  // the operand just fails.
  if (value == nullptr) return ErrorStateClear() ? ReportError(kInvalidVariableMessage) : false;
  NextToken(state);
  value = ParseMembers(state, ResolveAlias(value));
  if (value == nullptr) return false;
  // A "(" after a plain variable is a call of something that is neither a built-in nor a program
  // routine.
  if (state.token == Token::kLeftParen) return ReportError(kUnknownCallMessage);
  return PushValue(value);
}

// Member names are names whatever the names table makes of them, so that
// a family may have a member called Len or Date.
bool AtMemberName(const ScannerState& state) {
  // Only the first character is checked: it must be of name class and not a digit.
  const std::string_view text = state.TokenText();
  return !text.empty() && ClassOf(text.front()) == CharClass::kName && !IsDigit(text.front());
}

}  // namespace

Value* ParseMembers(ScannerState& state, Value* value) {
  while (state.token == Token::kPeriod) {
    NextToken(state);
    if (!AtMemberName(state)) {
      ReportError(kMemberNameMessage);
      return nullptr;
    }
    // The true argument lets the member be created. The alias is followed before the next ".", so
    // each step walks from the alias target.
    value = LookupMember(value, SignificantName(state.TokenText()), true);
    if (value == nullptr) return nullptr;  // reported
    value = ResolveAlias(value);
    NextToken(state);
  }
  return value;
}

bool ParseFunctionCall(ScannerState& state, int names_value, Value* procedure) {
  NextToken(state);
  if (!ParseCallArguments(state, CallSite::kExpression)) return false;
  return procedure == nullptr ? CallBuiltin(names_value, true) : CallProgramFunction(procedure);
}

// Each literal is pushed before NextToken, while the scanner's integer, real or string still
// belongs to the literal's token.
ExpressionResult ParseOperand(ScannerState& state) {
  switch (state.token) {
    case Token::kInteger: {
      const bool ok = PushInteger(state.integer);
      NextToken(state);
      return Outcome(ok);
    }
    case Token::kReal: {
      const bool ok = PushReal(state.real);
      NextToken(state);
      return Outcome(ok);
    }
    case Token::kString: {
      const bool ok = PushStringConstant(state);
      NextToken(state);
      return Outcome(ok);
    }
    case Token::kLeftParen: return Outcome(ParseParenthesized(state));
    case Token::kLeftBrace: return Outcome(ParseArrayConstruction(state));
    case Token::kIf: return Outcome(ParseConditional(state));
    case Token::kPointer: return Outcome(ParseFunctionCall(state, kPointerFunction, nullptr));
    case Token::kQNOptParams:
    case Token::kQNOptMods:
    case Token::kQOptParam:
    case Token::kQOptMod:
    case Token::kQVar: return Outcome(ParseQuery(state));
    case Token::kName:
      // A program's function or procedure is called by name like a built-in.
      if (ResolveProgramCall(state) == Token::kName) return Outcome(ParseVariable(state));
      // Dispatches again on the token ResolveProgramCall left current.
      return ParseOperand(state);
    case Token::kFunction:
      // A resolved program function is passed as the procedure; otherwise the token's names-table
      // value selects a built-in.
      return Outcome(ParseFunctionCall(state, state.builtin_value,
                                       (state.flags & kScanResolved) != 0 ? state.resolved : nullptr));
    case Token::kProcedure:
    // Procedures and SetProc give no value, so they cannot be operands.
    case Token::kSetProc: return Outcome(ReportError(kProcedureInExpressionMessage));
    // kAbsent leaves the token unconsumed for the caller to deal with.
    default: return ExpressionResult::kAbsent;
  }
}

}  // namespace mvn
