// Cutting a line of text into tokens.
#include "core/scanner.h"

#include "core/program_forms.h"
#include "core/scanner_chars.h"
#include "core/scanner_internal.h"
#include "core/token_cache.h"

namespace mvn {

namespace {

// Returns NUL for any position at or past the line's length, so every scanning loop stops at a NUL
// whether the line ends by its length or by a NUL byte in the text, and a scanner may peek one
// character past a token without a bounds check.
char CharAt(const ScannerState& state, std::size_t position) {
  return position < state.line_length ? state.Line()[position] : '\0';
}

// Start and length are narrowed to 16 bits, which holds because SetUpScan requires a line of at
// most 65535 bytes and ReadLine fills at most 512.
void SetToken(ScannerState& state, Token token, std::size_t start, std::size_t length) {
  state.token = token;
  state.start = static_cast<std::uint16_t>(start);
  state.length = static_cast<std::uint16_t>(length);
}

// A string constant from its opening quote to the closing one; a doubled
// quote inside belongs to the text. Without a closing quote the token is
// invalid.
void ScanString(ScannerState& state, std::size_t position) {
  // Reset first, so a flag set by an earlier string does not carry over to this one.
  state.doubled_quotes = false;
  std::size_t end = position + 1;
  for (;;) {
    const char c = CharAt(state, end);
    if (c == '\0') {
      // An unclosed string runs to the line's end: for `"abc` the invalid token starts at the
      // quote and has length 4.
      SetToken(state, Token::kInvalid, position, end - position);
      return;
    }
    ++end;
    if (c != '"') continue;
    // A quote followed by another quote is a doubled quote; any other quote closes the string. For
    // `"a""b"` the loop skips the pair at offsets 2 and 3, closes at offset 5 and gives length 6.
    if (CharAt(state, end) != '"') break;
    state.doubled_quotes = true;
    ++end;
  }
  SetToken(state, Token::kString, position, end - position);
}

// The token of a character that stands for one by itself.
Token SingleCharacterToken(char c) {
  // Only the characters listed here stand alone; any other character, including the quote and
  // apostrophe that ScanSelf handles before reaching this, gives kInvalid.
  switch (c) {
    case '#': return Token::kNumberSign;
    case '(': return Token::kLeftParen;
    case ')': return Token::kRightParen;
    case '*': return Token::kMultiply;
    case '+': return Token::kPlus;
    case ',': return Token::kComma;
    case '-': return Token::kMinus;
    case '.': return Token::kPeriod;
    case '/': return Token::kDivide;
    case ':': return Token::kColon;
    case ';': return Token::kSemicolon;
    case '<': return Token::kLess;
    case '=': return Token::kEqual;
    case '>': return Token::kGreater;
    case '[': return Token::kLeftBracket;
    case '\\': return Token::kIntDivide;
    case ']': return Token::kRightBracket;
    case '^': return Token::kPower;
    case '{': return Token::kLeftBrace;
    case '}': return Token::kRightBrace;
    default: return Token::kInvalid;
  }
}

// A character that starts a token by itself, with the pairs <= <> >= ..
void ScanSelf(ScannerState& state, std::size_t position) {
  const char c = CharAt(state, position);
  const char next = CharAt(state, position + 1);
  switch (c) {
    case '"': ScanString(state, position); return;
    // An apostrophe starts a comment, so the rest of the line is skipped.
    case '\'': EndLine(state); return;
    case '.':
      // A period followed by a digit starts a real number such as `.5`; ScanNumber finds no
      // integer digits, sees the fraction and scans a real.
      if (IsDigit(next)) return ScanNumber(state, position);
      if (next == '.') return SetToken(state, Token::kTwoPeriods, position, 2);
      break;
    case '<':
      if (next == '=') return SetToken(state, Token::kLessEqual, position, 2);
      if (next == '>') return SetToken(state, Token::kNotEqual, position, 2);
      break;
    case '>':
      if (next == '=') return SetToken(state, Token::kGreaterEqual, position, 2);
      break;
    default: break;
  }
  // Every other case, including a lone `.`, `<` or `>`, is a one-character token.
  SetToken(state, SingleCharacterToken(c), position, 1);
}

}  // namespace

// The token is placed at the line's end with length 0, so the next NextToken starts at
// line_length, reads NUL and returns kEndOfLine again.
void EndLine(ScannerState& state) { SetToken(state, Token::kEndOfLine, state.line_length, 0); }

void SetUpScan(ScannerState& state, std::string_view text, std::uint8_t source_flags) {
  state.text = text.data();
  state.line_length = static_cast<std::uint16_t>(text.size());
  // Only the scrambled bit survives; cached, tokenized and resolved states of the running source
  // do not apply to the given text.
  state.flags = source_flags & kScanScrambled;
  // An empty token at offset 0 makes the first NextToken begin scanning at the line's start.
  state.token = Token::kEndOfLine;
  state.start = 0;
  state.length = 0;
  state.resolved = nullptr;
  state.hash = 0;
}

Token NextToken(ScannerState& state) {
  // Cached replay is checked before the tokenized stream, so a cached line never reaches the text
  // scanner.
  if ((state.flags & kScanCached) != 0) return NextCachedToken(state);
  if ((state.flags & kScanTokenized) != 0) return NextStreamToken(state);
  // The next token begins right after the current one, which is why SetToken and EndLine keep
  // start and length consistent.
  std::size_t position = static_cast<std::size_t>(state.start) + state.length;
  // Cleared so that ResolveName does not return the previous name token's value for this token.
  state.flags &= static_cast<std::uint8_t>(~kScanResolved);
  state.resolved = nullptr;
  while (ClassOf(CharAt(state, position)) == CharClass::kSpace) ++position;

  const char c = CharAt(state, position);
  switch (ClassOf(c)) {
    case CharClass::kEnd: SetToken(state, Token::kEndOfLine, position, 0); break;
    case CharClass::kSelf: ScanSelf(state, position); break;
    case CharClass::kName:
      if (IsDigit(c)) {
        ScanNumber(state, position);
      } else {
        ScanName(state, position);
      }
      break;
    case CharClass::kInvalid:
    case CharClass::kSpace: SetToken(state, Token::kInvalid, position, 1); break;
  }
  return state.token;
}

std::string StringConstantText(const ScannerState& state) {
  // A tokenized source keeps the text itself, quotes already undoubled.
  if ((state.flags & kScanTokenized) != 0) return std::string(state.TokenText());
  // A plain text line keeps the quotes and the doubled quotes in the token's characters.
  return UnquotedText(state.TokenText());
}

std::string UnquotedText(std::string_view quoted) {
  // Fewer than two characters hold no text between quotes, so the result is empty.
  if (quoted.size() < 2) return {};
  quoted = quoted.substr(1, quoted.size() - 2);
  std::string text;
  text.reserve(quoted.size());
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    text += quoted[i];
    // Skipping the second quote of a pair turns `a""b` into `a"b`.
    if (quoted[i] == '"') ++i;  // the second quote of a pair
  }
  return text;
}

}  // namespace mvn
