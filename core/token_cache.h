// The tokens of a source line, scanned once and replayed every time the
// line runs, so that a statement is not cut into tokens again each time.
#pragma once

#include <cstdint>
#include <vector>

#include "core/name_cache.h"
#include "core/scanner.h"

namespace mvn {

struct CachedToken {
  Token token = Token::kEndOfLine;
  bool doubled_quotes = false;
  std::uint16_t start = 0;
  std::uint16_t length = 0;
  std::uint16_t previous_end = 0;  // where the token before it ended (0 for the first)
  std::uint16_t hash = 0;
  std::int16_t builtin_value = 0;
  std::int32_t integer = 0;
  double real = 0.0;
  NameSlot name;  // name tokens: the value last resolved
};

// Scans the state's current line from its start: every token up to and
// including the end of the line.
std::vector<CachedToken> ScanLineTokens(ScannerState& state);

// Makes the state replay `tokens` (as ScanLineTokens made them) over the
// line `text`, which must stay in place; the state is before the first token.
void ReplayLine(ScannerState& state, std::string_view text, std::vector<CachedToken>& tokens);

// NextToken of a replaying state. When the state no longer stands where the
// previous token ended (a statement moved the scan itself), the line is
// scanned from its text again.
Token NextCachedToken(ScannerState& state);

// The name slot of the state's current token while it replays, or nullptr.
inline NameSlot* CurrentNameSlot(ScannerState& state) {
  if ((state.flags & kScanCached) == 0 || state.cached_next == 0) return nullptr;
  CachedToken& token = state.cached[state.cached_next - 1];
  return token.start == state.start && token.token != Token::kEndOfLine ? &token.name : nullptr;
}

}  // namespace mvn
