/*
 * Parses a statement of the PRINT family into a PrintRequest. It reads an optional # clause with a
 * Log and Form number, then an optional USING clause whose format string is copied, then
 * expressions each followed by a comma, a semicolon or the line end. Each evaluated value stays on
 * the evaluation stack and is recorded as an item with the separator that followed it. Undefined
 * table values expand into their data members. Every failure returns false, and the request may
 * then be partly filled.
 */
#include "library/print_items.h"

#include "core/arguments.h"
#include "core/eval_stack.h"
#include "core/interpreter.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {

namespace {

constexpr int kLogClauseSyntax = 1481;
constexpr int kUsingClauseSyntax = 1482;
constexpr int kPrintUndefined = 1337;
constexpr int kTooManyItems = 1338;
constexpr int kExpressionAfter = 1445;
constexpr int kExpressionRequired = 1461;
constexpr int kExpectingEndOfLine = 1494;

// Evaluates a number of the # clause; nullopt after reporting.
std::optional<int> ScanLogNumber(ScannerState& state) {
  ExpressionResult result = EvaluateExpression(state);
  if (result == ExpressionResult::kFailed) return std::nullopt;
  Value* value = result == ExpressionResult::kValue ? StackValue() : nullptr;
  // A missing expression and a value that is not a real scalar both give the # clause syntax
  // error.
  if (value == nullptr || !MatchesKinds(value, kKindReal | kKindScalar)) {
    ReportError(kLogClauseSyntax);
    return std::nullopt;
  }
  std::optional<std::int16_t> number = GetShort(value);
  if (!number) return std::nullopt;
  return *number;
}

bool ScanLogClause(ScannerState& state, PrintRequest& request) {
  NextToken(state);
  std::optional<int> log = ScanLogNumber(state);
  if (!log) return false;
  request.has_log = true;
  request.log_number = *log;
  // The Form number is optional; without it form_number keeps its default 0.
  if (state.token == Token::kComma) {
    NextToken(state);
    std::optional<int> form = ScanLogNumber(state);
    if (!form) return false;
    request.form_number = *form;
  }
  // The # clause must end with a semicolon before the items, as in PRINT #-1; x.
  if (state.token != Token::kSemicolon) return ReportError(kLogClauseSyntax);
  NextToken(state);
  return true;
}

bool ScanUsingClause(ScannerState& state, PrintRequest& request) {
  NextToken(state);
  ExpressionResult result = EvaluateExpression(state);
  if (result == ExpressionResult::kFailed) return false;
  if (result == ExpressionResult::kAbsent) return ReportError(kUsingClauseSyntax);
  if (!ExpectString(StackValue())) return false;
  request.format = std::string(StringText(StackValue()->string));
  if (state.token != Token::kSemicolon) return ReportError(kUsingClauseSyntax);
  NextToken(state);
  return true;
}

bool AddItem(PrintRequest& request, const Value* value, int separator) {
  // With kMaxPrintItems at 128, adding a 129th item gives kTooManyItems.
  if (request.items.size() >= kMaxPrintItems) return ReportError(kTooManyItems);
  request.items.push_back({value, separator});
  return true;
}

// A data value is one item; an undefined family stands for its defined
// members, separated by commas, the last taking the family's separator.
bool AddValue(PrintRequest& request, const Value* value, int separator) {
  if (value->IsData()) return AddItem(request, value, separator);
  if (value->IsDefined()) return ExpectData(value);
  const Value* last = nullptr;
  if (IsTableValue(value)) {
    for (SymbolIndex m = SymbolOf(value).first_member; m != 0; m = SymbolAt(m).next_member) {
      const Value* member = ValueAt(m);
      if (!member->IsData()) continue;
      // Each member is added only once the next data member is found, so all but the last get
      // separator 1 (comma) and the last gets the family's own separator below.
      if (last != nullptr && !AddItem(request, last, 1)) return false;
      last = member;
    }
  }
  // A value that is not a table, or a table without data members, is reported as undefined.
  if (last == nullptr) return ReportError(kPrintUndefined);
  return AddItem(request, last, separator);
}

int SeparatorOf(Token token) {
  switch (token) {
    case Token::kComma: return 1;
    case Token::kSemicolon: return 2;
    case Token::kEndOfLine: return 0;
    default: return -1;
  }
}

// A statement without items: nothing, or only a separator.
bool ScanEmptyStatement(ScannerState& state, PrintRequest& request) {
  int separator = SeparatorOf(state.token);
  if (separator > 0) NextToken(state);
  // Only "PRINT", "PRINT ," and "PRINT ;" pass here, because a separator must be followed by the
  // line end; the single nullptr item carries separator 0, 1 or 2.
  if (separator < 0 || state.token != Token::kEndOfLine) return ReportError(kExpressionRequired);
  return AddItem(request, nullptr, separator);
}

}  // namespace

bool ScanPrintStatement(ScannerState& state, PrintRequest& request) {
  NextToken(state);
  if (state.token == Token::kNumberSign && !ScanLogClause(state, request)) return false;
  if (state.token == Token::kUsing && !ScanUsingClause(state, request)) return false;
  int separator = -1;  // the separator before the next item; none before the first
  for (;;) {
    ExpressionResult result =
        state.token == Token::kEndOfLine ? ExpressionResult::kAbsent : EvaluateExpression(state);
    if (result == ExpressionResult::kFailed) return false;
    if (result == ExpressionResult::kAbsent) {
      if (separator < 0) return ScanEmptyStatement(state, request);
      // Here an item and its separator are followed by something that is not an expression; for
      // example "PRINT a,;" reports the error naming ",".
      return ReportError(kExpressionAfter, separator == 1 ? "," : ";");
    }
    separator = SeparatorOf(state.token);
    if (separator < 0) return ReportError(kExpectingEndOfLine);
    if (!AddValue(request, StackValue(), separator)) return false;
    // A line end right after an item finishes the statement. After a comma or semicolon the
    // scanner moves on, and a line end there ends the statement with that separator kept on the
    // last item.
    if (separator == 0) return true;
    NextToken(state);
    if (state.token == Token::kEndOfLine) return true;
  }
}

}  // namespace mvn
