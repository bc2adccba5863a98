// Quick statements: the commonest statements of inner loops run straight
// from their cached tokens, without the scanner and the general evaluator.
//
// These forms qualify, decided once when a line is cached:
// - `name = expression`, where the expression holds only names of plain
//   variables, number constants, parentheses, prefix signs, NOT and the
//   arithmetic, relational and logical operators (not ^). Its operands and
//   operators are put in the order the evaluator applies them.
// - `IF expression THEN` and `WHILE expression`, with such an expression.
// - `SELECT CASE expression` whose expression ends in an operator (its
//   value is then a number of its own, never a variable), and `CASE
//   expression`, one test of equality with such an expression.
// - `name = name + "text"` (any two names) where both names stand for one
//   string variable: the text is appended to the variable's string, which
//   grows in place (AppendString) instead of being copied each time.
// - `ELSE`, `CASE ELSE`, `END IF`, `END WHILE`, `END SELECT`, `NEXT` and
//   `NEXT name`.
//
// Running one reads every name through the line's name cache and computes
// with the evaluator's own scalar operations (scalar_number.h). Anything out
// of the ordinary (a name not cached, a value that is not a number, an
// operation the scalar operations leave to the element-wise engine, stacks
// too full for the statement) makes it give up before anything has changed;
// the statement then runs the general way, which does and reports whatever
// it does and reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/scalar_number.h"
#include "core/token_cache.h"

namespace mvn {

struct QuickStep {
  enum class Kind : std::uint8_t { kName, kNumber, kUnary, kBinary };
  Kind kind = Kind::kNumber;
  Token op = Token::kEndOfLine;  // kUnary, kBinary
  std::uint16_t token = 0;       // kName: the name's index in the line's tokens
  ScalarNumber number;           // kNumber
};

struct QuickStatement {
  enum class Kind : std::uint8_t { kNone, kAssignment, kAppend, kNext, kIf, kWhile, kElse, kEnd, kSelect, kCase, kCaseElse };
  static constexpr std::uint16_t kNoName = 0xFFFF;

  Kind kind = Kind::kNone;
  CachedToken* tokens = nullptr;  // the line's tokens, which hold the name slots
  std::uint16_t name = kNoName;   // the target, or the name after NEXT
  std::uint8_t block = 0;         // kEnd: the kind of block it ends
  std::vector<QuickStep> steps;   // the expression in postfix order
  std::string text;               // kAppend: the text of the string constant
  // What the general evaluator would take for the expression; a statement
  // that would overflow one of its stacks is left to it.
  std::uint8_t values = 0;     // evaluation stack entries
  std::uint8_t operators = 0;  // pending operators and barriers
  std::uint8_t levels = 0;     // nesting levels
  // The name epoch and protected mode at which every name slot last matched
  // (SlotMatches): until either changes only the symbols are checked. A
  // slot is remembered again only at the current epoch and mode, and never
  // for an outermost lookup, so it cannot stop matching in between.
  std::uint32_t matched_epoch = 0;
  bool matched_protected = false;

  bool Runs() const { return kind != Kind::kNone; }
  bool Assigns() const { return kind == Kind::kAssignment || kind == Kind::kAppend; }
  bool FollowsSelect() const { return kind == Kind::kCase || kind == Kind::kCaseElse || kind == Kind::kEnd; }
  // The quick statements a skipping run still carries out.
  bool MetWhileSkipping() const { return kind == Kind::kElse || FollowsSelect(); }
};

// The quick form of a cached line (`text`, plain text, cut into `tokens`),
// or one of kind kNone. `tokens` must stay in place as long as the result is
// used.
QuickStatement MakeQuickStatement(std::vector<CachedToken>& tokens, std::string_view text);

// Runs the statement; false when it gave up, having changed nothing but the
// statement's record of its matched names.
bool RunQuickStatement(QuickStatement& quick);

}  // namespace mvn
