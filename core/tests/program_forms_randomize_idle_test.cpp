/*
 * Tests the RANDOMIZE IDLE statement, which reads the string variable text and the integer
 * variable status. The DWORD form replaces text with the scrambled tokenized program and the
 * LROWPRINT form replaces it with the scrambled text, each setting status to 0. When there is
 * nothing to do, or the result would not fit in a string, the text is kept and status gets a
 * negative code; any other form of the line leaves both variables alone. Every run must use up the
 * whole line and log no error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_forms.h"
#include "core/source_mask.h"
#include "core/tests/symbol_fixture.h"

namespace mvn {
namespace {

constexpr std::string_view kProgram = "x = 5\r\nPRINT x";

std::string Scrambled(std::string_view text) {
  std::vector<char> block(text.begin(), text.end());
  ScrambleBlock(block);
  return {block.begin(), block.end()};
}

std::string ScrambledTokenized(std::string_view text) {
  TokenizeResult result = Tokenize(text, 0);
  EXPECT_EQ(result.status, 0);
  ScrambleBlock(result.block);
  return {result.block.begin(), result.block.end()};
}

class RandomizeIdle : public SymbolTest {
 protected:
  // Runs the statement on `line` (starting with RANDOMIZE IDLE) with the
  // variables text (a string) and status (an integer, 7 to begin with).
  void Run(std::string_view line, std::string_view program) {
    Value* text = Global("text");
    // The program is stored as raw bytes with its size, so empty, masked or scrambled text goes in
    // unchanged.
    ASSERT_TRUE(SetString(*text, program.data(), static_cast<int>(program.size())));
    // 7 is a marker: a status still at 7 afterwards means the statement wrote nothing.
    Global("status")->SetInteger(7);
    ScannerState state;
    // RandomizeIdleStatement starts after IDLE, so the two keyword tokens are read here first.
    SetUpScan(state, line, 0);
    ASSERT_EQ(NextToken(state), Token::kRandomize);
    ASSERT_EQ(NextToken(state), Token::kIdle);
    EXPECT_TRUE(RandomizeIdleStatement(state));
    EXPECT_EQ(state.token, Token::kEndOfLine);  // the line is used up in every case
    EXPECT_EQ(TakeErrors(), "");
  }
  static std::string Text() { return std::string(StringText(Find("text")->string)); }
  static std::int32_t Status() { return Find("status")->integer; }
};

TEST_F(RandomizeIdle, MakesTheProtectedForms) {
  struct Case {
    const char* line;
    std::string program;
    std::int32_t status;
    std::string text;
  };
  // The program masked byte by byte; DWORD must give the same scrambled tokenized result for it as
  // for the plain text.
  const std::string masked = [] {
    std::string m(kProgram);
    for (char& c : m) c = MaskByte(c);
    return m;
  }();
  const std::vector<Case> cases = {
      {"RANDOMIZE IDLE DWORD text, status", std::string(kProgram), 0, ScrambledTokenized(kProgram)},
      {"RANDOMIZE IDLE DWORD text, status", masked, 0, ScrambledTokenized(kProgram)},
      {"RANDOMIZE IDLE LROWPRINT text, status ' a comment", std::string(kProgram), 0, Scrambled(kProgram)},
      // Nothing to do: the status says so and the text stays.
      {"RANDOMIZE IDLE LROWPRINT text, status", "", -32766, ""},
      {"RANDOMIZE IDLE LROWPRINT text, status", Scrambled(kProgram), -32766, Scrambled(kProgram)},
      {"RANDOMIZE IDLE DWORD text, status", "a = 1\r\nb = 2 & 3", 2, "a = 1\r\nb = 2 & 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run(c.line, c.program);
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(Text(), c.text);
  }
}

TEST_F(RandomizeIdle, TooLongAResultLeavesTheText) {
  // Pool and token stream each within their limits, together beyond what a
  // string can hold.
  std::string program;
  // Each line is a quote, 496 letters, a two-digit number, a quote and CRLF, so 502 bytes a line
  // and 20080 bytes for 40 lines.
  for (int line = 0; line < 40; ++line) {
    program += "\"" + std::string(496, static_cast<char>('A' + line % 26)) + std::to_string(10 + line) + "\"\r\n";
  }
  std::string reals;
  for (int i = 0; i < 255; ++i) reals += ".5";
  // Nine lines of 255 ".5" reals add 4608 bytes, for a total of 24688, under the 32767 checked
  // next.
  for (int line = 0; line < 9; ++line) program += reals + "\r\n";
  ASSERT_LE(program.size(), 32767u);
  Run("RANDOMIZE IDLE DWORD text, status", program);
  EXPECT_EQ(Status(), -32767);
  EXPECT_EQ(Text(), program);
}

TEST_F(RandomizeIdle, OtherFormsDoNothing) {
  // number and real_status exist but hold reals, not the string and integer the statement needs.
  Global("number")->SetReal(1.5);
  Global("real_status")->SetReal(0.5);
  // A missing keyword, the wrong keyword, an extra argument, a missing comma, a missing or wrongly
  // typed variable and a literal in place of text each leave both variables untouched.
  for (const char* line : {
           "RANDOMIZE IDLE",
           "RANDOMIZE IDLE PRINT text, status",
           "RANDOMIZE IDLE DWORD text, status, 1",
           "RANDOMIZE IDLE DWORD text status",
           "RANDOMIZE IDLE DWORD missing, status",
           "RANDOMIZE IDLE DWORD number, status",
           "RANDOMIZE IDLE LROWPRINT text, real_status",
           "RANDOMIZE IDLE LROWPRINT text, missing",
           "RANDOMIZE IDLE LROWPRINT \"x = 1\", status",
       }) {
    SCOPED_TRACE(line);
    Run(line, kProgram);
    EXPECT_EQ(Status(), 7);
    EXPECT_EQ(Text(), kProgram);
    // Parsing a missing name must not create the variable.
    EXPECT_EQ(Find("missing"), nullptr);
  }
}

}  // namespace
}  // namespace mvn
