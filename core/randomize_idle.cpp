// RANDOMIZE IDLE DWORD textVariable, statusVariable and RANDOMIZE IDLE
// LROWPRINT textVariable, statusVariable: a program makes the protected
// forms of a program text held in a string.
//
// The statement is deliberately inconspicuous: any form that does not fit
// exactly does nothing and reports nothing, and the outcome is only told
// through the status variable.
#include <string>

#include "core/program_forms.h"
#include "core/scanner_resolve.h"
#include "core/source_mask.h"
#include "core/strings.h"
#include "core/symbol_table.h"

namespace mvn {

namespace {

// Status values besides 0 (done) and the tokenizer's line numbers.
constexpr std::int32_t kStatusNotDone = -32766;
constexpr std::int32_t kStatusResultTooLong = -32767;

constexpr std::uint8_t kHighBit = 0x80;

// The value of an existing variable named by the next token, aliases
// followed; nullptr when the token is no such name.
Value* ExistingVariable(ScannerState& state) {
  if (NextToken(state) != Token::kName) return nullptr;
  Value* value = ResolveName(state, LookupMode::kFindOnly);
  return value != nullptr ? ResolveAlias(value) : nullptr;
}

bool IsStringScalar(const Value* value) {
  return value != nullptr && value->IsDataScalar() && value->type == ElementType::kAlpha;
}

bool IsIntegerScalar(const Value* value) {
  return value != nullptr && value->IsDataScalar() && value->type == ElementType::kInteger;
}

void SkipRestOfLine(ScannerState& state) {
  while (state.token != Token::kEndOfLine) NextToken(state);
}

// The tokenized form of a program text, scrambled, in `block`; returns the
// status: 0, or why there is no such form.
std::int32_t TokenizedForm(const std::string& program, std::vector<char>& block) {
  const bool masked = !program.empty() && (static_cast<std::uint8_t>(program[0]) & kHighBit) != 0;
  TokenizeResult result = Tokenize(program, masked ? kSourceMask : 0);
  if (result.status != 0) return result.status;
  if (result.block.size() > static_cast<std::size_t>(kMaxStringLength)) return kStatusResultTooLong;
  block = std::move(result.block);
  ScrambleBlock(block);
  return 0;
}

}  // namespace

bool RandomizeIdleStatement(ScannerState& state) {
  const Token form = NextToken(state);
  if (form != Token::kDword && form != Token::kLrowprint) {
    SkipRestOfLine(state);
    return true;
  }
  Value* text = ExistingVariable(state);
  Value* status = nullptr;
  if (IsStringScalar(text) && NextToken(state) == Token::kComma) status = ExistingVariable(state);
  const bool fits = IsIntegerScalar(status) && NextToken(state) == Token::kEndOfLine;
  SkipRestOfLine(state);
  if (!fits) return true;

  status->integer = kStatusNotDone;
  const std::string_view held = StringText(text->string);
  const std::string program(held.begin(), held.end());
  std::vector<char> block(program.begin(), program.end());
  if (form == Token::kDword) {
    const std::int32_t outcome = TokenizedForm(program, block);
    if (outcome != 0) {
      status->integer = outcome;
      return true;
    }
  } else if (!ProtectText(block)) {
    return true;  // empty or already scrambled
  }
  // Only a shortage of memory can fail here, and it has been reported.
  if (!SetString(*text, block.data(), static_cast<int>(block.size()))) return false;
  status->integer = 0;
  return true;
}

}  // namespace mvn
