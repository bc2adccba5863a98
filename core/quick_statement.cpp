#include "core/quick_statement.h"

#include <algorithm>
#include <array>

#include "core/eval_stack.h"
#include "core/expression.h"
#include "core/expression_internal.h"
#include "core/statements.h"
#include "core/strings.h"
#include "core/structured_stack.h"
#include "core/symbol_table.h"

namespace mvn {
namespace {

// Larger expressions are rare in loops and are left to the evaluator.
constexpr std::size_t kMaxSteps = 64;
constexpr int kMaxValues = 16;

// An operator waiting for its operands, as on the evaluator's operator
// stack; a parenthesis is a barrier of precedence 0.
struct PendingStep {
  int precedence = 0;
  Token op = Token::kEndOfLine;
  bool unary = false;
};

// Puts the expression starting at tokens[i] and ending at the token `end`
// in postfix order, following the evaluator's precedence rules; false when
// it is not a quick expression. `i` is left at the end token.
bool BuildExpression(const std::vector<CachedToken>& tokens, std::size_t& i, Token end, QuickStatement& quick) {
  std::vector<PendingStep> pending;
  int values = 0;
  int open = 0;
  int most_values = 0;
  int most_open = 0;
  std::size_t most_pending = 0;
  const auto push = [&](PendingStep step) {
    pending.push_back(step);
    most_pending = std::max(most_pending, pending.size());
  };
  const auto apply = [&](int precedence) {
    while (!pending.empty() && pending.back().precedence >= precedence) {
      const PendingStep step = pending.back();
      pending.pop_back();
      quick.steps.push_back({step.unary ? QuickStep::Kind::kUnary : QuickStep::Kind::kBinary, step.op, 0, {}});
      if (!step.unary) --values;
    }
  };
  for (;;) {
    if (quick.steps.size() > kMaxSteps) return false;
    for (;; ++i) {
      const Token token = tokens[i].token;
      if (token == Token::kMinus)
        push({kPrefixPrecedence, Token::kNegate, true});
      else if (token == Token::kPlus)
        push({kPrefixPrecedence, Token::kUnaryPlus, true});
      else if (token == Token::kNot)
        push({kNotPrecedence, Token::kNot, true});
      else
        break;
    }
    const CachedToken& operand = tokens[i++];
    switch (operand.token) {
      case Token::kLeftParen:
        push({kBarrier, Token::kEndOfLine, false});
        most_open = std::max(most_open, ++open);
        continue;
      case Token::kInteger:
        quick.steps.push_back({QuickStep::Kind::kNumber, {}, 0, ScalarNumber::FromInteger(operand.integer)});
        break;
      case Token::kReal:
        quick.steps.push_back({QuickStep::Kind::kNumber, {}, 0, ScalarNumber::FromReal(operand.real)});
        break;
      case Token::kName:
        quick.steps.push_back({QuickStep::Kind::kName, {}, static_cast<std::uint16_t>(i - 1), {}});
        break;
      default: return false;
    }
    most_values = std::max(most_values, ++values);
    // After the operand: closing parentheses, then an operator or the end.
    for (;;) {
      const Token token = tokens[i].token;
      const int precedence = BinaryPrecedence(token);
      if (precedence != 0 && token != Token::kPower) {
        apply(precedence);
        push({precedence, token, false});
        ++i;
        break;
      }
      if (token == Token::kRightParen && open > 0) {
        apply(kApplyAll);
        pending.pop_back();  // the barrier
        --open;
        ++i;
        continue;
      }
      if (token != end || open > 0) return false;
      apply(kApplyAll);
      if (most_values > kMaxValues || quick.steps.size() > kMaxSteps) return false;
      quick.values = static_cast<std::uint8_t>(most_values);
      quick.operators = static_cast<std::uint8_t>(most_pending);
      // The expression is one level, and each parenthesis two: its barrier
      // and the expression inside.
      quick.levels = static_cast<std::uint8_t>(1 + 2 * most_open);
      return true;
    }
  }
}

// Whether every name slot of the statement matches, as CachedName would
// find: in full only after the epoch or protected mode has changed.
bool NamesMatch(QuickStatement& quick) {
  const std::uint32_t epoch = NameEpoch();
  const bool protected_mode = ProtectedMode();
  if (quick.matched_epoch == epoch && quick.matched_protected == protected_mode) return true;
  if (quick.name != QuickStatement::kNoName && !SlotMatches(quick.tokens[quick.name].name, LookupMode::kFindOnly))
    return false;
  for (const QuickStep& step : quick.steps)
    if (step.kind == QuickStep::Kind::kName && !SlotMatches(quick.tokens[step.token].name, LookupMode::kFindOnly))
      return false;
  quick.matched_epoch = epoch;
  quick.matched_protected = protected_mode;
  return true;
}

// The value of a matching name slot while its symbol stands and the value is
// a number, else nullptr.
Value* CachedNumber(const CachedToken& token) {
  Value* value = ResolveAlias(SlotValue(token.name));
  return value != nullptr && value->IsDataScalar() && value->IsRealType() ? value : nullptr;
}

bool HasRoom(const QuickStatement& quick) {
  return StackHeight() + quick.values <= kEvalStackLimit &&
         OperatorStackHeight() + quick.operators <= kOperatorStackLimit &&
         SyntaxDepth() + quick.levels <= kSyntaxLimit;
}

// The value of the statement's expression; false when giving up.
[[gnu::flatten]] bool Evaluate(const QuickStatement& quick, ScalarNumber& value) {
  if (!HasRoom(quick)) return false;
  std::array<ScalarNumber, kMaxValues> numbers;
  int height = 0;
  for (const QuickStep& step : quick.steps) {
    switch (step.kind) {
      case QuickStep::Kind::kName: {
        const Value* value = CachedNumber(quick.tokens[step.token]);
        if (value == nullptr) return false;
        numbers[height++] = NumberOf(*value);
        break;
      }
      case QuickStep::Kind::kNumber: numbers[height++] = step.number; break;
      case QuickStep::Kind::kUnary:
        if (!ApplyUnaryNumberOperator(step.op, numbers[height - 1], numbers[height - 1])) return false;
        break;
      case QuickStep::Kind::kBinary:
        --height;
        if (!ApplyNumberOperator(step.op, numbers[height - 1], numbers[height], numbers[height - 1])) return false;
        break;
    }
  }
  // Field by field: the last operation stored the fields one by one, and a
  // copy of the whole record at once would wait for those stores to retire.
  value.integer_form = numbers[0].integer_form;
  value.integer = numbers[0].integer;
  value.real = numbers[0].real;
  return true;
}

bool RunAssignment(QuickStatement& quick) {
  if (!NamesMatch(quick)) return false;
  Value* target = CachedNumber(quick.tokens[quick.name]);
  ScalarNumber result;
  if (target == nullptr || !target->IsNamed() || !Evaluate(quick, result)) return false;
  // As assignment stores a number into a named number: only type and number change.
  if (result.integer_form) {
    target->type = ElementType::kInteger;
    target->integer = result.integer;
  } else {
    target->type = ElementType::kReal;
    target->real = result.real;
  }
  return true;
}

bool RunNext(QuickStatement& quick) {
  if (OpenBlocks() == 0 || TopBlock().kind != kBlockFor) return false;
  BlockEntry& entry = TopBlock();
  if (quick.name != QuickStatement::kNoName) {
    if (!NamesMatch(quick)) return false;
    Value* named = SlotValue(quick.tokens[quick.name].name);
    if (named == nullptr || ResolveAlias(named) != StackAt(entry.stack_height).value) return false;
  }
  return StepForLoop(entry);
}

// name = name + "text": both names the same string variable.
bool RunAppend(QuickStatement& quick) {
  if (!HasRoom(quick) || !NamesMatch(quick)) return false;
  Value* target = ResolveAlias(SlotValue(quick.tokens[quick.name].name));
  const Value* operand = ResolveAlias(SlotValue(quick.tokens[quick.steps.front().token].name));
  if (target == nullptr || target != operand || !target->IsNamed() || !target->IsDataScalar() ||
      target->type != ElementType::kAlpha || target->string.length + quick.text.size() > kMaxStringLength)
    return false;
  // Where the general way would have found memory short, this way may not,
  // needing less; otherwise both report alike.
  return AppendString(*target, quick.text);
}

// IF condition THEN and WHILE condition: a condition is true when not 0.
bool RunCondition(QuickStatement& quick) {
  ScalarNumber condition;
  if (!BlockRoom() || !NamesMatch(quick) || !Evaluate(quick, condition)) return false;
  const bool truth = condition.Real() != 0.0;
  return quick.kind == QuickStatement::Kind::kIf ? OpenIf(truth) : OpenWhile(truth);
}

// ELSE of an IF block that has not met one (the error is the general way's
// to report). Skipped text runs it too: an IF opened inside it counts as
// taken, so that its ELSE goes on skipping.
bool RunElse() {
  if (OpenBlocks() == 0 || TopBlock().kind != kBlockIf || TopBlock().Has(kBlockElseMet)) return false;
  MeetElse();
  return true;
}

// SELECT CASE: the block and its case value, a scratch number as the
// evaluator would have left it.
bool RunSelect(QuickStatement& quick) {
  ScalarNumber number;
  if (!BlockRoom() || !NamesMatch(quick) || !Evaluate(quick, number)) return false;
  // The general way would need a scratch as well: a failure is reported as
  // it would report it, and the statement has then failed.
  Value* value = NewScratch();
  if (value == nullptr) return false;
  if (number.integer_form)
    value->SetInteger(number.integer);
  else
    value->SetReal(number.real);
  if (!PushSelectBlock()) {
    ReleaseValue(value);
    return false;
  }
  if (!PushValue(value)) return false;
  AwaitFirstCase();
  return true;
}

// CASE and CASE ELSE, skipped or not, as CaseStatement meets them: a block
// whose branch has run skips to its END (a SELECT met while skipping has
// no case value); a test compares the case value with the evaluator's own
// equality.
bool RunCase(QuickStatement& quick) {
  if (OpenBlocks() == 0 || TopBlock().kind != kBlockSelect || TopBlock().Has(kBlockElseMet)) return false;
  BlockEntry& entry = TopBlock();
  if (entry.Has(kBlockTaken)) {
    SetSkipping(true);
    return true;
  }
  if (quick.kind == QuickStatement::Kind::kCaseElse) {
    MeetCaseElse(entry);
    return true;
  }
  const Value* case_value = entry.stack_height < StackHeight() ? StackAt(entry.stack_height).value : nullptr;
  if (case_value == nullptr || !case_value->IsDataScalar() || !case_value->IsRealType()) return false;
  ScalarNumber test;
  ScalarNumber equal;
  if (!NamesMatch(quick) || !Evaluate(quick, test) ||
      !ApplyNumberOperator(Token::kEqual, NumberOf(*case_value), test, equal))
    return false;
  DecideCase(entry, equal.integer != 0);
  return true;
}

// END IF, END WHILE and END SELECT of a block of the program's own.
bool RunEnd(const QuickStatement& quick) {
  if (OpenBlocks() == 0 || TopBlock().kind != quick.block || TopBlock().Has(kBlockCallEntry)) return false;
  EndBlock(quick.block);
  return true;
}

}  // namespace

QuickStatement MakeQuickStatement(std::vector<CachedToken>& tokens, std::string_view text) {
  QuickStatement quick;
  quick.tokens = tokens.data();
  const auto token = [&](std::size_t i) { return i < tokens.size() ? tokens[i].token : Token::kEndOfLine; };
  std::size_t end = 1;
  if (token(0) == Token::kName && token(1) == Token::kEqual && token(2) == Token::kName && token(3) == Token::kPlus &&
      token(4) == Token::kString && token(5) == Token::kEndOfLine) {
    quick.name = 0;
    quick.steps.push_back({QuickStep::Kind::kName, {}, 2, {}});
    quick.text = UnquotedText(text.substr(tokens[4].start, tokens[4].length));
    // The general way holds both operands at once.
    quick.values = 2;
    quick.operators = 1;
    quick.levels = 1;
    quick.kind = QuickStatement::Kind::kAppend;
  } else if (token(0) == Token::kName && token(1) == Token::kEqual) {
    quick.name = 0;
    end = 2;
    if (BuildExpression(tokens, end, Token::kEndOfLine, quick)) quick.kind = QuickStatement::Kind::kAssignment;
  } else if (token(0) == Token::kIf) {
    if (BuildExpression(tokens, end, Token::kThen, quick) && token(end + 1) == Token::kEndOfLine)
      quick.kind = QuickStatement::Kind::kIf;
  } else if (token(0) == Token::kWhile) {
    if (BuildExpression(tokens, end, Token::kEndOfLine, quick)) quick.kind = QuickStatement::Kind::kWhile;
  } else if (token(0) == Token::kSelect && token(1) == Token::kCase) {
    end = 2;
    if (BuildExpression(tokens, end, Token::kEndOfLine, quick) && quick.steps.back().kind == QuickStep::Kind::kBinary)
      quick.kind = QuickStatement::Kind::kSelect;
  } else if (token(0) == Token::kCase && token(1) == Token::kElse) {
    if (token(2) == Token::kEndOfLine) quick.kind = QuickStatement::Kind::kCaseElse;
  } else if (token(0) == Token::kCase) {
    if (BuildExpression(tokens, end, Token::kEndOfLine, quick)) {
      quick.kind = QuickStatement::Kind::kCase;
      ++quick.values;  // the general way pushes a copy of the case value first
    }
  } else if (token(0) == Token::kEnd && token(2) == Token::kEndOfLine &&
             (token(1) == Token::kIf || token(1) == Token::kWhile || token(1) == Token::kSelect)) {
    quick.block = token(1) == Token::kIf ? kBlockIf : token(1) == Token::kWhile ? kBlockWhile : kBlockSelect;
    quick.kind = QuickStatement::Kind::kEnd;
  } else if (token(0) == Token::kElse && token(1) == Token::kEndOfLine) {
    quick.kind = QuickStatement::Kind::kElse;
  } else if (token(0) == Token::kNext) {
    if (token(1) == Token::kName && token(2) == Token::kEndOfLine) {
      quick.name = 1;
      quick.kind = QuickStatement::Kind::kNext;
    } else if (token(1) == Token::kEndOfLine) {
      quick.kind = QuickStatement::Kind::kNext;
    }
  }
  if (!quick.Runs()) quick.steps.clear();
  return quick;
}

bool RunQuickStatement(QuickStatement& quick) {
  switch (quick.kind) {
    case QuickStatement::Kind::kAssignment: return RunAssignment(quick);
    case QuickStatement::Kind::kAppend: return RunAppend(quick);
    case QuickStatement::Kind::kNext: return RunNext(quick);
    case QuickStatement::Kind::kIf:
    case QuickStatement::Kind::kWhile: return RunCondition(quick);
    case QuickStatement::Kind::kElse: return RunElse();
    case QuickStatement::Kind::kEnd: return RunEnd(quick);
    case QuickStatement::Kind::kSelect: return RunSelect(quick);
    case QuickStatement::Kind::kCase:
    case QuickStatement::Kind::kCaseElse: return RunCase(quick);
    case QuickStatement::Kind::kNone: break;
  }
  return false;
}

}  // namespace mvn
