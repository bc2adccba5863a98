// Calls: argument lists, the dispatch of built-ins by their names-table
// value, and SetProc statements.
#include "core/builtins.h"
#include "core/element_engine.h"
#include "core/eval_stack.h"
#include "core/expression.h"
#include "core/expression_internal.h"
#include "core/scanner_resolve.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

inline constexpr int kUnknownModifiersMessage = 1025;
inline constexpr int kUnknownFunctionMessage = 1026;
inline constexpr int kUnknownProcedureMessage = 1027;
inline constexpr int kUnknownElementProcedureMessage = 1211;
inline constexpr int kParameterCountMessage = 1224;
inline constexpr int kNoArgumentListMessage = 1317;
inline constexpr int kExpectingEndOfLineMessage = 1494;
inline constexpr int kExpectingListOrEndMessage = 1495;

inline constexpr int kAnyParameters = 15;
inline constexpr int kFirstModuleId = 100;

// Arguments separated by commas up to ";" or ")". Only the first may be
// left out, and only when a comma follows it: "f(, 2)".
bool ParseArgumentSequence(ScannerState& state) {
  // Each pass evaluates one argument, and only the first pass may find it absent. So "f(, 2)"
  // pushes an omitted marker and then 2, while "f(1, )" reports 1445 with ",".
  for (bool first = true;; first = false) {
    switch (EvaluateExpression(state)) {
      case ExpressionResult::kFailed: return false;
      case ExpressionResult::kValue: break;
      case ExpressionResult::kAbsent:
        if (!first) return ReportError(kExpectingExpressionAfterMessage, ",");
        // An absent first argument with no comma after it ends the sequence with nothing pushed,
        // as in the modifiers of "f(1;)".
        if (state.token != Token::kComma) return true;  // an empty list
        if (!PushMarker(StackEntryKind::kOmitted)) return false;
        break;
    }
    if (state.token != Token::kComma) return true;
    NextToken(state);
  }
}

// "( parameters [; modifiers] )" at the current "(".
bool ParseParenthesizedArguments(ScannerState& state) {
  const OperatorFloor floor;  // a call statement has no expression around it
  return BehindBarrier(state, [&] {
    if (state.token != Token::kRightParen) {
      if (!ParseArgumentSequence(state)) return false;
      if (state.token == Token::kSemicolon) {
        if (!PushMarker(StackEntryKind::kModifiers)) return false;
        NextToken(state);
        if (!ParseArgumentSequence(state)) return false;
      }
    }
    // The closing ")" is consumed inside the barrier, so the token after it is current when
    // BehindBarrier pops the barrier.
    return Expect(state, Token::kRightParen, kExpectingRightParenMessage);
  });
}

// "( procedure name )" or "( macro name expression )" of a SetProc
// statement: a procedure of the program is handed over as its value.
bool ParseSetProcArgument(ScannerState& state) {
  const OperatorFloor floor;
  return BehindBarrier(state, [&] {
    // Only a name that ResolveProgramCall leaves as a resolved procedure is pushed as the value
    // itself; anything else, such as a macro name expression, is evaluated normally.
    if (ResolveProgramCall(state) == Token::kProcedure && (state.flags & kScanResolved) != 0) {
      if (!PushValue(state.resolved)) return false;
      NextToken(state);
    } else if (EvaluateExpression(state) == ExpressionResult::kFailed) {
      return false;
    }
    return Expect(state, Token::kRightParen, kExpectingRightParenMessage);
  });
}

// A function result starts as integer 0, so a routine that never sets it still yields 0.
Value* NewFunctionResult() {
  Value* result = NewScratch();
  if (result != nullptr) result->SetInteger(0);
  return result;
}

// The routine runs while its arguments are still on the stack. Everything from the marker up is
// popped only after it succeeds, and the result is pushed last. On any failure the result scratch
// is released here.
bool CallModuleRoutine(const ArgumentList& list, int id, bool function) {
  const BuiltinRoutine routine = FindBuiltin(id, function);
  if (routine == nullptr) return ReportError(function ? kUnknownFunctionMessage : kUnknownProcedureMessage);
  Value* result = nullptr;
  if (function && (result = NewFunctionResult()) == nullptr) return false;
  const BuiltinCall call{id, list.values, list.parameters, list.modifiers, result};
  // StackHeight() - list.marker counts the marker too. With the marker at 3 and a height of 6, the
  // marker and its two arguments are popped.
  if (!routine(call) || !PopValues(StackHeight() - list.marker)) {
    ReleaseValue(result);
    return false;
  }
  // A procedure has a null result and is done. A result the stack did not take is released here.
  if (result == nullptr || PushValue(result)) return true;
  ReleaseValue(result);
  return false;
}

}  // namespace

// Example: at height 5, removing position 2 moves entries 3 and 4 down to 2 and 3, blanks slot 4,
// and leaves a height of 4.
void RemoveStackEntry(int position) {
  const int height = StackHeight();
  for (int i = position; i < height - 1; ++i) StackAt(i) = StackAt(i + 1);
  StackAt(height - 1) = {};  // an empty entry: popping it releases nothing
  CutStack(height - 1);
}

bool ParseCallArguments(ScannerState& state, CallSite site) {
  // The marker goes on even when there are no parentheses, so CollectArguments always finds a
  // list, possibly empty. Without a list, a statement must be at end of line or it reports 1495; a
  // function in an expression may be followed by anything.
  if (!PushMarker(StackEntryKind::kArgumentList)) return false;
  if (state.token != Token::kLeftParen) {
    if (site == CallSite::kStatement && state.token != Token::kEndOfLine)
      return ReportError(kExpectingListOrEndMessage);
    return true;
  }
  if (!ParseParenthesizedArguments(state)) return false;
  if (site == CallSite::kStatement && state.token != Token::kEndOfLine)
    return ReportError(kExpectingEndOfLineMessage);
  return true;
}

// The scan goes down to the nearest argument-list marker, so markers lower down belong to outer
// calls.
bool CollectArguments(ArgumentList& list) {
  const int height = StackHeight();
  int marker = height - 1;
  while (marker >= 0 && StackAt(marker).kind != StackEntryKind::kArgumentList) --marker;
  if (marker < 0) return ReportFatal(kNoArgumentListMessage);
  list.marker = marker;
  // -1 means no modifier marker has been seen yet. Example: marker, 1, omitted, modifier marker, 7
  // gives values {1, nullptr, 7}, 2 parameters and 1 modifier.
  list.parameters = -1;
  int count = 0;
  for (int i = marker + 1; i < height; ++i) {
    const StackEntry& entry = StackAt(i);
    if (entry.kind == StackEntryKind::kModifiers) {
      list.parameters = count;
      continue;
    }
    list.values[count++] = entry.kind == StackEntryKind::kValue ? entry.value : nullptr;
  }
  if (list.parameters < 0) list.parameters = count;
  list.modifiers = count - list.parameters;
  return true;
}

// Example: 0x23C expects 2 parameters and has id 60, below 100, so it is element-wise.
bool CallBuiltin(int names_value, bool function) {
  ArgumentList list;
  if (!CollectArguments(list)) return false;
  const int expected = (names_value >> 8) & 0xF;
  if (expected != kAnyParameters && expected != list.parameters)
    return ReportError(kParameterCountMessage, expected);
  const int id = names_value & 0xFF;
  if (id >= kFirstModuleId) return CallModuleRoutine(list, id, function);
  // Element-wise functions take their operands straight off the stack.
  if (list.modifiers > 0) return ReportError(kUnknownModifiersMessage);
  if (!function) return ReportError(kUnknownElementProcedureMessage);
  // Only the marker is removed. The parameters stay on the stack as ApplyOperator's operands, and
  // the whole names-table value is passed along with their count.
  RemoveStackEntry(list.marker);
  return ApplyOperator(kFunctionOperator, names_value, list.parameters);
}

bool SetProcStatement(ScannerState& state) {
  // The names-table value is read before NextToken moves off the SetProc name.
  const int names_value = state.builtin_value;
  NextToken(state);
  if (!PushMarker(StackEntryKind::kArgumentList)) return false;
  // Without parentheses the list stays empty, and the built-in's expected parameter count decides
  // whether that is reported as 1224.
  if (state.token == Token::kLeftParen && !ParseSetProcArgument(state)) return false;
  if (state.token != Token::kEndOfLine) return ReportError(kExpectingEndOfLineMessage);
  return CallBuiltin(names_value, false);
}

}  // namespace mvn
