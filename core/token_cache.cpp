#include "core/token_cache.h"

namespace mvn {
namespace {

// The fields a cached token keeps of the scanner's current token, copied
// either way: captured once, replayed every time after.
template <typename From, typename To>
void CopyTokenFields(const From& from, To& to) {
  to.token = from.token;
  to.doubled_quotes = from.doubled_quotes;
  to.start = from.start;
  to.length = from.length;
  to.hash = from.hash;
  to.builtin_value = from.builtin_value;
  to.integer = from.integer;
  to.real = from.real;
}

CachedToken Capture(const ScannerState& state) {
  CachedToken token;
  CopyTokenFields(state, token);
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
    const std::uint16_t previous_end = tokens.empty() ? 0 : static_cast<std::uint16_t>(EndOf(tokens.back()));
    NextToken(state);
    tokens.push_back(Capture(state));
    tokens.back().previous_end = previous_end;
  } while (state.token != Token::kEndOfLine);
  // Asked again, the end of the line follows itself.
  CachedToken end = tokens.back();
  end.previous_end = end.start;
  tokens.push_back(end);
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
  // The last token is the end of the line given again, as often as asked.
  const std::uint16_t index = state.cached_next < state.cached_count ? state.cached_next : state.cached_count - 1;
  const CachedToken& token = state.cached[index];
  if (static_cast<std::size_t>(state.start) + state.length != token.previous_end) {
    state.flags &= static_cast<std::uint8_t>(~kScanCached);
    return NextToken(state);
  }
  state.cached_next = static_cast<std::uint16_t>(index + 1);
  state.flags &= static_cast<std::uint8_t>(~kScanResolved);
  state.resolved = nullptr;
  CopyTokenFields(token, state);
  return state.token;
}

}  // namespace mvn
