// The token stream comes from application files, so damaged blocks must end
// cleanly: every line and token is read within the block, and reading stops.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/program_forms.h"
#include "core/symbol_table.h"

namespace mvn {
namespace {

constexpr std::string_view kSample =
    "' A sample with every kind of token\r\n"
    "total = 0\r\n"
    "FOR i = -20 TO 100000 STEP 300\r\n"
    "  total = total + i * 1.25 + _HPxlPerInch\r\n"
    "NEXT\r\n"
    "\r\n"
    "PRINT \"Total: \"; total, \"a \"\"quoted\"\" word\"\r\n"
    "LogNew(1, \"Log\") LogSetProc(\"Events\")\r\n"
    "x = ABS(ADDTODATE(d, 1)) + AVeryLongVariableNameIndeed.member[0:2]\r\n";

// Reads every line and token of a block as the executor would; false when
// reading did not stop or a token pointed outside its line.
bool ReadsCleanly(const std::vector<char>& block) {
  ScannerState state;
  state.flags = kScanTokenized;
  SourceCursor cursor{std::string_view(block.data(), block.size())};
  std::size_t lines = 0;
  while (ReadLine(state, cursor, 0) == LineStatus::kRead) {
    if (++lines > block.size()) return false;
    if (StreamLineNumber(cursor.text, cursor.line_start) != static_cast<int>(lines)) return false;
    std::size_t tokens = 0;
    while (NextToken(state) != Token::kEndOfLine) {
      if (++tokens > state.line_length) return false;
      if (state.start + state.length > state.line_length) return false;
      if (state.token == Token::kString) (void)StringConstantText(state);
    }
  }
  return true;
}

std::vector<char> SampleBlock() {
  const TokenizeResult result = Tokenize(kSample, 0);
  EXPECT_EQ(result.status, 0);
  return result.block;
}

class TokenStreamRobustness : public testing::Test {
 protected:
  // Decoding a name asks whether a protected source runs.
  void SetUp() override { ASSERT_TRUE(InitSymbolTable()); }
};

TEST_F(TokenStreamRobustness, TruncatedBlocksEndCleanly) {
  const std::vector<char> block = SampleBlock();
  for (std::size_t n = 0; n <= block.size(); ++n) {
    const std::vector<char> truncated(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_TRUE(ReadsCleanly(truncated)) << "first " << n << " bytes";
  }
}

TEST_F(TokenStreamRobustness, CorruptedBlocksEndCleanly) {
  const std::vector<char> block = SampleBlock();
  std::mt19937 random(2024);
  for (int round = 0; round < 4000; ++round) {
    std::vector<char> damaged = block;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) damaged[random() % damaged.size()] = static_cast<char>(random() & 0xFF);
    ASSERT_TRUE(ReadsCleanly(damaged)) << "round " << round;

    // The same damage in a scrambled block: it loads as text, as a
    // tokenized block or not at all, and a tokenized result reads cleanly.
    ScrambleBlock(damaged);
    std::uint8_t flags = 0;
    if (LoadSourceBytes(damaged, flags) && (flags & kSourceTokenized) != 0) {
      ASSERT_TRUE(ReadsCleanly(damaged)) << "scrambled round " << round;
    }
  }
}

TEST_F(TokenStreamRobustness, DamagedTokensAreInvalid) {
  struct Case {
    const char* what;
    std::vector<char> block;
  };
  const std::vector<Case> cases = {
      // A real constant cut off by the end of its record.
      {"cut real", {0, 0, 4, 0, 101, 4, static_cast<char>(133), 0}},
      // A string whose pool position lies beyond the line.
      {"string outside", {0, 0, 4, 0, 101, 5, static_cast<char>(135), 3, 60}},
      // A name record of length 0.
      {"empty name", {0, 0, 8, 0, 0, 0, 0, 0, 101, 4, static_cast<char>(140), 2}},
      // A bare token code that needs a value.
      {"bare integer", {0, 0, 4, 0, 101, 3, 15}},
  };
  for (const Case& c : cases) {
    ScannerState state;
    state.flags = kScanTokenized;
    SourceCursor cursor{std::string_view(c.block.data(), c.block.size())};
    ASSERT_EQ(ReadLine(state, cursor, 0), LineStatus::kRead) << c.what;
    EXPECT_EQ(NextToken(state), Token::kInvalid) << c.what;
    EXPECT_EQ(NextToken(state), Token::kEndOfLine) << c.what;
    EXPECT_EQ(ReadLine(state, cursor, 0), LineStatus::kEndOfSource) << c.what;
  }
}

}  // namespace
}  // namespace mvn
