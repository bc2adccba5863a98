// Replayed lines give exactly the tokens a fresh scan gives, and remembered
// names are looked up again whenever a lookup could find something else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/name_cache.h"
#include "core/scanner_resolve.h"
#include "core/tests/symbol_fixture.h"
#include "core/token_cache.h"

namespace mvn {
namespace {

struct Seen {
  Token token;
  std::uint16_t start, length;
  std::int32_t integer;
  double real;
  std::int16_t builtin_value;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Drain(ScannerState& state, int extra_ends) {
  std::vector<Seen> seen;
  int ends = 0;
  while (ends <= extra_ends) {
    NextToken(state);
    seen.push_back({state.token, state.start, state.length, state.integer, state.real, state.builtin_value});
    if (state.token == Token::kEndOfLine) ++ends;
  }
  return seen;
}

class TokenCacheTest : public SymbolTest {};

TEST_F(TokenCacheTest, ReplayEqualsScanningTheText) {
  const char* lines[] = {"s = s + i * 2",  "PRINT \"a\"\"b\"; x", "IF a<=b THEN ' comment",
                         "x = 1.5E3 REM rest", "y = _ALL + Sum(v)", "  ", "a = \"open", "b & c"};
  for (const char* line : lines) {
    ScannerState plain;
    SetUpScan(plain, line, 0);
    const std::vector<Seen> expected = Drain(plain, 2);

    ScannerState cached;
    SetUpScan(cached, line, 0);
    std::vector<CachedToken> tokens = ScanLineTokens(cached);
    ReplayLine(cached, line, tokens);
    EXPECT_EQ(Drain(cached, 2), expected) << line;
    EXPECT_NE(cached.flags & kScanCached, 0) << line;
  }
}

TEST_F(TokenCacheTest, ScanMovedByAStatementFallsBackToTheText) {
  const std::string line = "PRINT USING \"##\"; total";
  ScannerState state;
  SetUpScan(state, line, 0);
  std::vector<CachedToken> tokens = ScanLineTokens(state);
  ReplayLine(state, line, tokens);
  NextToken(state);
  // A statement that reads its own text goes on after "PRINT U".
  state.start = 0;
  state.length = 7;
  ScannerState plain;
  SetUpScan(plain, line, 0);
  plain.start = 0;
  plain.length = 7;
  EXPECT_EQ(Drain(state, 0), Drain(plain, 0));
}

TEST_F(TokenCacheTest, RememberedNameIsLookedUpAgainWhenItCouldChange) {
  const std::string line = "total = 1";
  ScannerState state;
  SetUpScan(state, line, 0);
  std::vector<CachedToken> tokens = ScanLineTokens(state);
  auto resolve = [&] {
    ReplayLine(state, line, tokens);
    NextToken(state);
    return ResolveName(state, LookupMode::kFindOrCreateGlobal);
  };
  Value* global = resolve();
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(CachedName(tokens[0].name, LookupMode::kFindOrCreateGlobal), global);
  EXPECT_EQ(CachedName(tokens[0].name, LookupMode::kGlobal), nullptr);

  // A local of the same name hides the global.
  Value* local = DeclareName("total", 1);
  EXPECT_EQ(resolve(), local);
  // Removed, it leaves the global visible again.
  FreeLocals(1);
  EXPECT_EQ(resolve(), global);
  // A removed global is not found through the old slot.
  FreeSymbol(global);
  EXPECT_EQ(CachedName(tokens[0].name, LookupMode::kFindOnly), nullptr);
  // Protected mode looks names up in their private form.
  resolve();
  SetProtectedMode(true);
  EXPECT_EQ(CachedName(tokens[0].name, LookupMode::kFindOrCreateGlobal), nullptr);
}

}  // namespace
}  // namespace mvn
