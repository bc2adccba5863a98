/*
 * Checks that a tokenized program, read back through the scanner's ReadLine and NextToken, yields
 * the same tokens as scanning its plain text. Look reduces the scanner's state after each token to
 * a comparable Seen, and ReadAll collects those per line in either mode. ReadTokenized tokenizes
 * first and then reads the block with kScanTokenized set. The fixture fixes the screen resolution
 * and resets protected mode, because decoded names and system values depend on both at read time.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/arguments.h"
#include "core/program_forms.h"
#include "core/source_mask.h"
#include "core/symbol_table.h"
#include "resources/name_hash.h"
#include "resources/names_table.h"

namespace mvn {
namespace {

// What the parser can see of one token.
struct Seen {
  Token token;
  std::string text;  // names: the significant part; strings: the constant's text
  std::int64_t number = 0;  // integers, real bits, built-in values, name hashes (low byte)

  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument lookup and prints a Seen in failure messages.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{" << static_cast<int>(s.token) << " '" << s.text << "' " << s.number << "}";
}

Seen Look(const ScannerState& state) {
  Seen seen{state.token, "", 0};
  switch (state.token) {
    case Token::kInteger: seen.number = state.integer; break;
    // The bit pattern is compared, so two reals match only when they are identical bit for bit.
    case Token::kReal: std::memcpy(&seen.number, &state.real, sizeof state.real); break;
    case Token::kString: seen.text = StringConstantText(state); break;
    case Token::kName:
      seen.text = std::string(SignificantName(state.TokenText()));
      seen.number = state.hash & 0xFF;
      break;
    case Token::kFunction:
    case Token::kProcedure:
    case Token::kSetProc: seen.number = state.builtin_value; break;
    default: break;
  }
  return seen;
}

// Every line's tokens, read through the scanner's own ReadLine and NextToken.
std::vector<std::vector<Seen>> ReadAll(std::string_view source, std::uint8_t flags) {
  ScannerState state;
  state.flags = flags;
  SourceCursor cursor{source};
  std::vector<std::vector<Seen>> lines;
  // Reading stops at the first status other than kRead.
  while (ReadLine(state, cursor, 0) == LineStatus::kRead) {
    if ((flags & kScanTokenized) != 0) {
      // In tokenized mode each record must report its 1-based line number, so even empty lines
      // keep a record of their own.
      EXPECT_EQ(StreamLineNumber(source, cursor.line_start), static_cast<int>(lines.size()) + 1);
    }
    std::vector<Seen>& line = lines.emplace_back();
    while (NextToken(state) != Token::kEndOfLine && line.size() < 300) line.push_back(Look(state));
  }
  return lines;
}

std::vector<std::vector<Seen>> ReadTokenized(std::string_view text) {
  const TokenizeResult result = Tokenize(text, 0);
  EXPECT_EQ(result.status, 0) << text;
  return ReadAll({result.block.data(), result.block.size()}, kScanTokenized);
}

class TokenizedRoundTrip : public testing::Test {
 protected:
  // Decoding a name asks whether a protected source runs.
  void SetUp() override {
    ASSERT_TRUE(InitSymbolTable());
    // A fixed resolution makes both reads give the same values for the pixel system constants.
    SetScreenPixelsPerInch(96, 96);
  }
  // Protected mode is turned off even when a test stops early with it on.
  void TearDown() override { SetProtectedMode(false); }
};

TEST_F(TokenizedRoundTrip, GivesTheTokensOfTheText) {
  const std::vector<std::string> lines = {
      "x = 5",
      "PRINT \"He said \"\"hi\"\"\", x; 1.5E3, .5, 1e400",
      "IF a<=b AND NOT c THEN",
      "LogNew(1, \"title\") ' a comment",
      "y = ABS(-3) + ADDTODATE(d, 1, 2) REM rest",
      "LogSetProc(\"Events\")",
      "AVeryLongVariableNameIndeed = {1, 2, 3}[0:1]",
      "AVeryLongVariableNameOfAnotherKind.member = #1",
      "n = 0 78 79 127 128 255 256 32767 32768 2147483647 2147483648",
      "z = _NoFiles + _ALL - _HPxlPerInch * _VPxlPerInch + _CCStyle",
      "",
      "   ",
      "FOR i = 1 TO 10 STEP 2",
      "f(x..) s = \"\" t = \"\xE9t\xE9\"",
      "PRINT a MOD b \\ c ^ 2 <> d >= e / f * g IN MM PXL PCT XOR EQV IMP OR",
      "RANDOMIZE IDLE DWORD text, status",
      "a & b",  // stays text: invalid tokens are not tokenized, checked elsewhere
  };
  std::string text;
  // The last entry is left out of the text, and every line kept ends with CR LF.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) text += lines[i] + "\r\n";
  EXPECT_EQ(ReadTokenized(text), ReadAll(text, 0));
}

TEST_F(TokenizedRoundTrip, GivesEveryBuiltinName) {
  std::string text;
  for (const NameEntry& entry : AllBuiltinNames()) {
    // Marker entries are skipped, and every other built-in name goes on a line of its own.
    if (entry.class_code == kClassMarker) continue;
    text += std::string(entry.name) + "\r\n";
  }
  EXPECT_EQ(ReadTokenized(text), ReadAll(text, 0));
}

TEST_F(TokenizedRoundTrip, NamesArePrivateWhileAProtectedSourceRuns) {
  // Tokenized with protected mode off and read with it on: the hash expected is that of the
  // private form, so the form is chosen when the name is read, not when it is stored.
  const TokenizeResult result = Tokenize("Total = 1", 0);
  ASSERT_EQ(result.status, 0);
  SetProtectedMode(true);
  const auto lines = ReadAll({result.block.data(), result.block.size()}, kScanTokenized);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_FALSE(lines[0].empty());
  EXPECT_EQ(lines[0][0], (Seen{Token::kName, "Total", NameHash(PrivateName("Total")) & 0xFF}));
}

TEST_F(TokenizedRoundTrip, SystemValuesAreEvaluatedWhenRead) {
  const TokenizeResult result = Tokenize("_HPxlPerInch _VPxlPerInch", 0);
  // The resolution changes after tokenizing, yet the read gives 120 and 72, so these values are
  // worked out when read, not kept in the block.
  SetScreenPixelsPerInch(120, 72);
  const auto lines = ReadAll({result.block.data(), result.block.size()}, kScanTokenized);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<Seen>{{Token::kInteger, "", 120}, {Token::kInteger, "", 72}}));
}

}  // namespace
}  // namespace mvn
