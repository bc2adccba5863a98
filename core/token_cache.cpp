#include "core/token_cache.h"

#include <algorithm>

namespace mvn {
namespace {

CachedToken Capture(const ScannerState& state) {
  CachedToken token;
  token.token = state.token;
  token.doubled_quotes = state.doubled_quotes;
  token.start = state.start;
  token.length = state.length;
  token.hash = state.hash;
  token.builtin_value = state.builtin_value;
  token.integer = state.integer;
  token.real = state.real;
  return token;
}

std::size_t EndOf(const CachedToken& token) { return static_cast<std::size_t>(token.start) + token.length; }

}  // namespace

std::vector<CachedToken> ScanLineTokens(ScannerState& state) {
  std::vector<CachedToken> tokens;
  state.flags &= static_cast<std::uint8_t>(~kScanCached);
  state.start = 0;
  state.length = 0;
  do {
    NextToken(state);
    tokens.push_back(Capture(state));
  } while (state.token != Token::kEndOfLine);
  return tokens;
}

void ReplayLine(ScannerState& state, std::string_view text, std::vector<CachedToken>& tokens) {
  state.text = text.data();
  state.line_length = static_cast<std::uint16_t>(text.size());
  state.token = Token::kEndOfLine;
  state.start = 0;
  state.length = 0;
  state.resolved = nullptr;
  state.flags = static_cast<std::uint8_t>((state.flags & ~kScanResolved) | kScanCached);
  state.cached = tokens.data();
  state.cached_count = static_cast<std::uint16_t>(tokens.size());
  state.cached_next = 0;
}

Token NextCachedToken(ScannerState& state) {
  const std::size_t position = static_cast<std::size_t>(state.start) + state.length;
  // Past the end of the line its last token, the end, is given again.
  const std::uint16_t index = std::min<std::uint16_t>(state.cached_next, state.cached_count - 1);
  const std::size_t previous_end =
      index == state.cached_next ? (index == 0 ? 0 : EndOf(state.cached[index - 1])) : EndOf(state.cached[index]);
  if (position != previous_end) {
    state.flags &= static_cast<std::uint8_t>(~kScanCached);
    return NextToken(state);
  }
  const CachedToken& token = state.cached[index];
  state.cached_next = static_cast<std::uint16_t>(index + 1);
  state.flags &= static_cast<std::uint8_t>(~kScanResolved);
  state.resolved = nullptr;
  state.token = token.token;
  state.doubled_quotes = token.doubled_quotes;
  state.start = token.start;
  state.length = token.length;
  state.hash = token.hash;
  state.builtin_value = token.builtin_value;
  state.integer = token.integer;
  state.real = token.real;
  return state.token;
}

NameSlot* CurrentNameSlot(ScannerState& state) {
  if ((state.flags & kScanCached) == 0 || state.cached_next == 0) return nullptr;
  CachedToken& token = state.cached[state.cached_next - 1];
  return token.start == state.start && token.token != Token::kEndOfLine ? &token.name : nullptr;
}

}  // namespace mvn
