// The query operands: QNOptParams, QNOptMods, QOptParam(n), QOptMod(n) and
// QVar(name [, query]).
#include <cstdio>

#include "core/arguments.h"
#include "core/calls.h"
#include "core/eval_stack.h"
#include "core/expression_internal.h"
#include "core/scanner_resolve.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

inline constexpr int kOptParamSyntaxMessage = 1449;
inline constexpr int kOptModSyntaxMessage = 1450;
inline constexpr int kExpectingLeftParenMessage = 1454;
inline constexpr int kQVarSyntaxMessage = 1457;

// QNOptParams or QNOptMods, optionally followed by "()".
bool ParseOptionalCount(ScannerState& state, bool modifiers) {
  NextToken(state);
  if (state.token == Token::kLeftParen) {
    NextToken(state);
    if (!Expect(state, Token::kRightParen, kExpectingRightParenMessage)) return false;
  }
  return PushInteger(ExtraArgumentCount(modifiers));
}

// QOptParam(n) or QOptMod(n): the value bound to the local "__p<n>" or
// "__m<n>" when the running call was entered.
bool ParseOptionalArgument(ScannerState& state, bool modifiers) {
  const int syntax = modifiers ? kOptModSyntaxMessage : kOptParamSyntaxMessage;
  NextToken(state);
  if (!Expect(state, Token::kLeftParen, syntax) || !EvaluateRequired(state, syntax) ||
      !Expect(state, Token::kRightParen, syntax))
    return false;
  const auto position = GetRangedInt(StackValue(), 1, ExtraArgumentCount(modifiers),
                                     modifiers ? "QOptMod #" : "QOptParam #");
  if (!position || !PopValues(1)) return false;
  char name[16];
  std::snprintf(name, sizeof name, "__%c%d", modifiers ? 'm' : 'p', *position);
  Value* value = LookupName(name, LookupMode::kFindOnly);
  if (value == nullptr) return ReportError(syntax);
  return PushValue(ResolveAlias(value));
}

// The name of QVar, at its name token: found without being created where
// possible, so that asking whether a name is defined leaves no trace (QVar
// removes a name it had to create for a _Defined query). nullptr after
// reporting.
Value* QueriedName(ScannerState& state) {
  Value* value = ResolveName(state, LookupMode::kFindOnly);
  if (value == nullptr) value = ResolveName(state, LookupMode::kFindOrCreateGlobal);
  if (value == nullptr) return nullptr;
  NextToken(state);
  return ParseMembers(state, ResolveAlias(value));
}

bool ParseQVar(ScannerState& state) {
  NextToken(state);
  if (!Expect(state, Token::kLeftParen, kExpectingLeftParenMessage)) return false;
  if (state.token != Token::kName) return ReportError(kQVarSyntaxMessage);
  Value* value = QueriedName(state);
  if (value == nullptr) return false;
  // The name stays on the stack while the query is evaluated, so that
  // nothing the query does can free it underneath.
  if (!PushValue(value)) return false;
  int query = 0;
  if (state.token == Token::kComma) {
    NextToken(state);
    if (!EvaluateRequired(state, kQVarSyntaxMessage)) return false;
    const auto number = GetShort(StackValue());
    if (!number || !PopValues(1)) return false;
    query = *number;
  }
  if (!Expect(state, Token::kRightParen, kQVarSyntaxMessage)) return false;
  Value* result = QVar(value, query);
  if (result == nullptr) return false;
  ReplaceTop(result);  // the name is not a scratch: nothing to release
  return true;
}

}  // namespace

bool ParseQuery(ScannerState& state) {
  switch (state.token) {
    case Token::kQNOptParams: return ParseOptionalCount(state, false);
    case Token::kQNOptMods: return ParseOptionalCount(state, true);
    case Token::kQOptParam: return ParseOptionalArgument(state, false);
    case Token::kQOptMod: return ParseOptionalArgument(state, true);
    case Token::kQVar: return ParseQVar(state);
    default: return false;
  }
}

}  // namespace mvn
