/*
 * Checks the line scanner, which SetUpScan readies over a text and each NextToken call advances,
 * leaving the token's code, start, length and value fields in the ScannerState until the next
 * call. ScanAll drives that loop and turns each token into a Scanned record, so a whole line is
 * compared with one expected list. Other tests read the same state through StringConstantText, the
 * name hash and the flags, and check that system values depend on kScanTokenizing. They also check
 * the keyword set against the builtin names table, scan random bytes, and cover the NumberEnd and
 * DecimalToReal helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/arguments.h"
#include "core/scanner.h"
#include "core/tokens.h"
#include "resources/name_hash.h"
#include "resources/names_table.h"

namespace mvn {
namespace {

// One scanned token: its code, its characters and its value.
struct Scanned {
  Token token;
  std::string text;
  double number = 0;  // kInteger, kReal; kFunction/kProcedure/kSetProc: names table value

  // Compares all three fields, so a token with the right code but the wrong text or value still
  // fails the case.
  bool operator==(const Scanned&) const = default;
};

// Lets gtest print a Scanned in failure messages; the token appears as its integer code.
void PrintTo(const Scanned& s, std::ostream* os) {
  *os << "{" << static_cast<int>(s.token) << " '" << s.text << "' " << s.number << "}";
}

// Stops at kEndOfLine without recording it; the cap of 50 tokens ends the loop even if the scanner
// never reaches the end.
std::vector<Scanned> ScanAll(std::string_view text, std::uint8_t flags = 0) {
  ScannerState state;
  SetUpScan(state, text, 0);
  // Added after SetUpScan, because SetUpScan drops every flag but kScanScrambled.
  state.flags |= flags;
  std::vector<Scanned> out;
  for (Token t = NextToken(state); t != Token::kEndOfLine && out.size() < 50; t = NextToken(state)) {
    double number = 0;
    // System values carry their number in the integer field too, so both are recorded the same
    // way; names and operators keep 0.
    if (t == Token::kInteger || t == Token::kSystemValue) number = state.integer;
    if (t == Token::kReal) number = state.real;
    if (t == Token::kFunction || t == Token::kProcedure || t == Token::kSetProc) number = state.builtin_value;
    // TokenText gives the characters as written, so letter case and doubled quotes are kept in the
    // text.
    out.push_back({t, std::string(state.TokenText()), number});
  }
  return out;
}

// Nm and Op leave the number at 0, which is what ScanAll records for names and operators.
Scanned Nm(const char* text) { return {Token::kName, text}; }
Scanned Op(Token token, const char* text) { return {token, text}; }
Scanned Int(const char* text, double value) { return {Token::kInteger, text, value}; }
Scanned Re(const char* text, double value) { return {Token::kReal, text, value}; }

struct TokenCase {
  const char* source;
  std::vector<Scanned> tokens;
};

// The expected lists leave out the final kEndOfLine, which ScanAll does not record.
TEST(Scanner, TokensOfLines) {
  const std::vector<TokenCase> cases = {
      // Operator pairs are only pairs when written together.
      {"a<=b", {Nm("a"), Op(Token::kLessEqual, "<="), Nm("b")}},
      {"a < = b", {Nm("a"), Op(Token::kLess, "<"), Op(Token::kEqual, "="), Nm("b")}},
      {"a<>b>=c>d", {Nm("a"), Op(Token::kNotEqual, "<>"), Nm("b"), Op(Token::kGreaterEqual, ">="), Nm("c"),
                     Op(Token::kGreater, ">"), Nm("d")}},
      {"a=<b", {Nm("a"), Op(Token::kEqual, "="), Op(Token::kLess, "<"), Nm("b")}},
      {"( ) , ; [ ] : # { } ^ * / \\ + -",
       {Op(Token::kLeftParen, "("), Op(Token::kRightParen, ")"), Op(Token::kComma, ","),
        Op(Token::kSemicolon, ";"), Op(Token::kLeftBracket, "["), Op(Token::kRightBracket, "]"),
        Op(Token::kColon, ":"), Op(Token::kNumberSign, "#"), Op(Token::kLeftBrace, "{"),
        Op(Token::kRightBrace, "}"), Op(Token::kPower, "^"), Op(Token::kMultiply, "*"),
        Op(Token::kDivide, "/"), Op(Token::kIntDivide, "\\"), Op(Token::kPlus, "+"), Op(Token::kMinus, "-")}},
      {"fam.member(x, ..)", {Nm("fam"), Op(Token::kPeriod, "."), Nm("member"), Op(Token::kLeftParen, "("),
                             Nm("x"), Op(Token::kComma, ","), Op(Token::kTwoPeriods, ".."),
                             Op(Token::kRightParen, ")")}},
      // Integers up to 2^31 - 1; anything larger, or with a fraction or an
      // exponent, is real.
      {"2147483647", {Int("2147483647", 2147483647.0)}},
      {"2147483648", {Re("2147483648", 2147483648.0)}},
      {"4294967296", {Re("4294967296", 4294967296.0)}},
      {"00000000002147483647", {Int("00000000002147483647", 2147483647.0)}},
      {"123456789012345678901234", {Re("123456789012345678901234", 123456789012345678901234.0)}},
      {"1E3 1e+3 2.5E-1 1.5 .5 7.", {Re("1E3", 1000), Re("1e+3", 1000), Re("2.5E-1", 0.25), Re("1.5", 1.5),
                                      Re(".5", 0.5), Re("7.", 7)}},
      {"x.5", {Nm("x"), Re(".5", 0.5)}},
      // An E without digits is not an exponent: the number ends before it.
      {"1E 2Ex 3e-", {Int("1", 1), Nm("E"), Int("2", 2), Nm("Ex"), Int("3", 3), Nm("e"),
                      Op(Token::kMinus, "-")}},
      {"1abc", {Int("1", 1), Nm("abc")}},
      // Named constants are integers; built-ins carry their names table value.
      {"_NoFiles _ALL _nofiles _Maximize", {Int("_NoFiles", -32768), Int("_ALL", -1), Int("_nofiles", -32768),
                                            Int("_Maximize", 3)}},
      {"Sum(x) SUM(y)", {{Token::kFunction, "Sum", 0x172}, Op(Token::kLeftParen, "("), Nm("x"),
                         Op(Token::kRightParen, ")"), {Token::kFunction, "SUM", 0x172},
                         Op(Token::kLeftParen, "("), Nm("y"), Op(Token::kRightParen, ")")}},
      {"chartsetlinestylexyz 1", {{Token::kProcedure, "chartsetlinestylexyz", 0xFF3}, Int("1", 1)}},
      {"LogNew 1", {{Token::kProcedure, "LogNew", 0x1B5}, Int("1", 1)}},
      {"FormSetProc", {{Token::kSetProc, "FormSetProc", 0x19B}}},
      {"print x mod 2", {Op(Token::kPrint, "print"), Nm("x"), Op(Token::kMod, "mod"), Int("2", 2)}},
      // Name characters, and bytes from 128 on as separators.
      {"Mid$(a$,b%!?@_9)", {{Token::kFunction, "Mid$", 0xF7F}, Op(Token::kLeftParen, "("), Nm("a$"),
                            Op(Token::kComma, ","), Nm("b%!?@_9"), Op(Token::kRightParen, ")")}},
      {"a\xA0" "b\x80\xFF" "c", {Nm("a"), Nm("b"), Nm("c")}},
      // Characters no token begins with.
      {"& ` | ~ \x7F", {Op(Token::kInvalid, "&"), Op(Token::kInvalid, "`"), Op(Token::kInvalid, "|"),
                        Op(Token::kInvalid, "~"), Op(Token::kInvalid, "\x7F")}},
      // Strings: doubled quotes belong to the text; no closing quote is invalid.
      {"\"a\"\"b\" \"\"", {{Token::kString, "\"a\"\"b\""}, {Token::kString, "\"\""}}},
      {"x = \"open", {Nm("x"), Op(Token::kEqual, "="), Op(Token::kInvalid, "\"open")}},
      {"\"\xE9 ' REM\"", {{Token::kString, "\"\xE9 ' REM\""}}},
      // Comments: the apostrophe and REM end the line wherever they stand.
      {"x = 1 ' y = 2", {Nm("x"), Op(Token::kEqual, "="), Int("1", 1)}},
      {"x = 1 REM y = \"", {Nm("x"), Op(Token::kEqual, "="), Int("1", 1)}},
      {"rem anything", {}},
      {"REMARK = 1", {Nm("REMARK"), Op(Token::kEqual, "="), Int("1", 1)}},
      {"", {}},
  };
  // Each source is scanned with no extra flags, so named constants come out as integers rather
  // than system values.
  for (const TokenCase& c : cases) {
    EXPECT_EQ(ScanAll(c.source), c.tokens) << "source: " << c.source;
  }
}

// Once a comment or the text's end is reached, every further NextToken call returns kEndOfLine
// again; scanning never resumes past a comment.
TEST(Scanner, EndOfLineStaysAtTheEnd) {
  for (const char* source : {"a ' b c", "a REM b c", "a"}) {
    ScannerState state;
    SetUpScan(state, source, 0);
    EXPECT_EQ(NextToken(state), Token::kName);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(NextToken(state), Token::kEndOfLine) << source;
  }
}

// The view's length bounds the scan even when more characters follow in memory, and a NUL inside
// the view ends the line early.
TEST(Scanner, ScanningStopsAtTheTextsLengthAndAtNul) {
  const std::string_view text("ab+cd", 2);  // not terminated after "ab"
  // Only "ab" is scanned; "+cd" lies past the view's length.
  EXPECT_EQ(ScanAll(text), std::vector<Scanned>{Nm("ab")});
  // The view is three bytes long, yet the NUL ends the line before b.
  EXPECT_EQ(ScanAll(std::string_view("a\0b", 3)), std::vector<Scanned>{Nm("a")});
}

// StringConstantText returns the text between the quotes with each doubled quote collapsed, and
// doubled_quotes records whether any pair was collapsed.
TEST(Scanner, StringConstantText) {
  struct Case {
    const char* source;
    const char* text;
    bool doubled;
  };
  // Four quotes hold one doubled pair inside the outer ones, so the text is a single quote; in the
  // last case the inner run of four quotes collapses to two, giving x, two quotes and y.
  for (const Case& c : {Case{"\"a\"\"b\"", "a\"b", true}, Case{"\"\"\"\"", "\"", true},
                        Case{"\"plain\"", "plain", false}, Case{"\"\"", "", false},
                        Case{"\"x\"\"\"\"y\"", "x\"\"y", true}}) {
    ScannerState state;
    SetUpScan(state, c.source, 0);
    ASSERT_EQ(NextToken(state), Token::kString) << c.source;
    EXPECT_EQ(StringConstantText(state), c.text) << c.source;
    // An empty constant sets no flag, since the two quotes are its ends and no pair lies between
    // them.
    EXPECT_EQ(state.doubled_quotes, c.doubled) << c.source;
  }
}

TEST(Scanner, NamesCarryTheirHash) {
  ScannerState state;
  SetUpScan(state, "Total twentycharactersxxxx", 0);
  ASSERT_EQ(NextToken(state), Token::kName);
  // The hash field holds the names table bucket of the name's hash rather than the raw hash.
  EXPECT_EQ(state.hash, NamesTableBucket(NameHash("Total")));
  // Scanning alone leaves the name unresolved; resolving is a later step.
  EXPECT_EQ(state.flags & kScanResolved, 0);
  ASSERT_EQ(NextToken(state), Token::kName);
  EXPECT_EQ(state.length, 20);  // the whole name is the token...
  EXPECT_EQ(state.hash, NamesTableBucket(NameHash("twentycharacters")));  // ...16 count
}

TEST(Scanner, SystemValues) {
  // The two densities differ, so a horizontal value read in place of a vertical one would show.
  SetScreenPixelsPerInch(120, 100);
  EXPECT_EQ(ScanAll("_HPxlPerInch _vpxlperinch _CCStyle"),
            (std::vector<Scanned>{Int("_HPxlPerInch", 120), Int("_vpxlperinch", 100), Int("_CCStyle", 65536)}));
  // While a text is tokenized they stay system values, to be read at run time.
  EXPECT_EQ(ScanAll("_HPxlPerInch _CCStyle", kScanTokenizing),
            (std::vector<Scanned>{{Token::kSystemValue, "_HPxlPerInch", 1}, {Token::kSystemValue, "_CCStyle", 3}}));
  // Leaves the density at 96 by 96 rather than this test's 120 by 100.
  SetScreenPixelsPerInch(96, 96);
}

// Flags passed to SetUpScan are cleared except kScanScrambled, so a new scan never starts as
// already tokenized or resolved.
TEST(Scanner, SetUpScanKeepsOnlyTheScrambledFlag) {
  ScannerState state;
  SetUpScan(state, "x", kScanScrambled | kScanTokenized | kScanResolved);
  EXPECT_EQ(state.flags, kScanScrambled);
}

TEST(Scanner, EveryKeywordScansToItsTokenCode) {
  struct Case {
    const char* name;
    Token token;
  };
  // Some spellings share a token: FUNCTION gives the same token as FUNC, and SUB the same as PROC.
  const Case cases[] = {
      {"NOT", Token::kNot}, {"IN", Token::kIn}, {"MM", Token::kMm}, {"PXL", Token::kPxl}, {"PCT", Token::kPct},
      {"MOD", Token::kMod}, {"AND", Token::kAnd}, {"OR", Token::kOr}, {"XOR", Token::kXor},
      {"EQV", Token::kEqv}, {"IMP", Token::kImp}, {"REAL", Token::kRealType}, {"LONG", Token::kLong},
      {"DWORD", Token::kDword}, {"INTEGER", Token::kIntegerType}, {"WORD", Token::kWord},
      {"CHAR", Token::kChar}, {"BYTE", Token::kByte}, {"POINTER", Token::kPointer},
      {"STRUCTURE", Token::kStructure}, {"END", Token::kEnd}, {"IF", Token::kIf}, {"ELSE", Token::kElse},
      {"ELSEIF", Token::kElseIf}, {"WHILE", Token::kWhile}, {"SELECT", Token::kSelect},
      {"CASE", Token::kCase}, {"LOOP", Token::kLoop}, {"FOR", Token::kFor}, {"NEXT", Token::kNext},
      {"FUNC", Token::kFunc}, {"FUNCTION", Token::kFunc}, {"PROC", Token::kProc}, {"SUB", Token::kProc},
      {"BEEP", Token::kBeep}, {"CLEAR", Token::kClear}, {"EXECUTE", Token::kExecute},
      {"EXIT", Token::kExit}, {"EXPORT", Token::kExport}, {"EXTERNAL", Token::kExternal},
      {"IDLE", Token::kIdle}, {"INPUT", Token::kInput}, {"LFLUSH", Token::kLflush},
      {"LOCAL", Token::kLocal}, {"LPRINT", Token::kLprint}, {"LROWPRINT", Token::kLrowprint},
      {"PRINT", Token::kPrint}, {"RANDOMIZE", Token::kRandomize}, {"RESET", Token::kReset},
      {"RETURN", Token::kReturn}, {"ROWPRINT", Token::kRowprint}, {"RUN", Token::kRun},
      {"SHELL", Token::kShell}, {"STOP", Token::kStop}, {"AS", Token::kAs}, {"ALIAS", Token::kAlias},
      {"CUSTOMCONTROLS", Token::kCustomControls}, {"IS", Token::kIs}, {"MACRO", Token::kMacro},
      {"PROGRAM", Token::kProgram}, {"QOptParam", Token::kQOptParam}, {"QNOptParams", Token::kQNOptParams},
      {"QOptMod", Token::kQOptMod}, {"QNOptMods", Token::kQNOptMods}, {"QVar", Token::kQVar},
      {"STEP", Token::kStep}, {"SYSTEM", Token::kSystem}, {"THEN", Token::kThen}, {"TO", Token::kTo},
      {"USING", Token::kUsing},
  };
  // The table holds one keyword more than the cases: REM, which ends the line and yields no token
  // to check.
  int keywords_in_table = 0;
  for (const NameEntry& entry : AllBuiltinNames()) {
    if (entry.class_code == 14 || entry.class_code >= 22) ++keywords_in_table;
  }
  EXPECT_EQ(keywords_in_table, static_cast<int>(std::size(cases)) + 1);  // and REM
  for (const Case& c : cases) {
    ScannerState state;
    SetUpScan(state, c.name, 0);
    EXPECT_EQ(NextToken(state), c.token) << c.name;
    // The token length equal to the whole word shows that a longer keyword such as FUNCTION is not
    // cut short at a shorter one.
    EXPECT_EQ(state.length, std::string_view(c.name).size()) << c.name;
  }
}

TEST(Scanner, AnyBytesGiveTokensInsideTheLine) {
  // Lines of arbitrary bytes, biased towards the characters that begin
  // strings, numbers and operator pairs: every token lies inside the line,
  // after the previous one, and the line ends after at most one token per byte.
  std::mt19937 random(20261216);
  // These bytes begin strings, comments, numbers, exponents, operator pairs and names, or are the
  // high bytes that act as separators.
  const std::string_view favoured = "\"'.Ee+-<>=019_aZ \x80\xFF";
  for (int round = 0; round < 3000; ++round) {
    // Each line is 0 to 39 bytes long.
    std::string line(random() % 40, ' ');
    for (char& c : line) {
      // Half the bytes come from the favoured set and half from all 256 values, NUL included.
      c = random() % 2 == 0 ? favoured[random() % favoured.size()] : static_cast<char>(random() % 256);
    }
    ScannerState state;
    SetUpScan(state, line, 0);
    std::size_t previous_end = 0;
    std::size_t count = 0;
    for (Token t = NextToken(state); t != Token::kEndOfLine; t = NextToken(state)) {
      // At most one token per byte, so no token of zero width can keep the loop going.
      ASSERT_LE(++count, line.size()) << line;
      // Each token starts at or after the previous one's end, so tokens never overlap or go back.
      ASSERT_GE(state.start, previous_end) << line;
      ASSERT_GT(state.length, 0) << line;
      ASSERT_LE(state.start + state.length, line.size()) << line;
      previous_end = state.start + state.length;
      if (t == Token::kString) {
        // The collapsed text is at most the token minus its two quotes; a token without a closing
        // quote is kInvalid, so each kString here has both quotes.
        EXPECT_LE(StringConstantText(state).size(), state.length - 2u);
      }
    }
  }
}

// NumberEnd returns the index just past the longest prefix that reads as a real number, or 0 when
// there is none; a leading sign counts only when allow_sign is set.
TEST(NumberEnd, FindsTheEndOfARealNumber) {
  struct Case {
    const char* text;
    bool allow_sign;
    std::size_t end;
  };
  // An exponent needs digits, so "1e+" ends at 1; "1.2.3" ends at 3, before its second period;
  // "+.5E2 " ends at 5, before the space.
  for (const Case& c : {Case{"123", false, 3}, Case{"1.5e-3x", false, 6}, Case{"1e", false, 1},
                        Case{"1e+", false, 1}, Case{"1E+7", false, 4}, Case{".5", false, 2},
                        Case{"7.", false, 2}, Case{".", false, 0}, Case{"", false, 0}, Case{"abc", false, 0},
                        Case{"-1", false, 0}, Case{"-1", true, 2}, Case{"+.5E2 ", true, 5},
                        Case{"-", true, 0}, Case{"-e5", true, 0}, Case{"1.2.3", false, 3}}) {
    EXPECT_EQ(NumberEnd(c.text, c.allow_sign), c.end) << c.text;
  }
}

TEST(NumberEnd, DecimalConversion) {
  EXPECT_EQ(DecimalToReal("0.1"), 0.1);
  EXPECT_EQ(DecimalToReal("-2.5E2"), -250.0);
  // A value too large for a double gives HUGE_VAL rather than failing.
  EXPECT_EQ(DecimalToReal("1e400"), HUGE_VAL);
  // A value too small underflows to zero.
  EXPECT_EQ(DecimalToReal("1e-400"), 0.0);
}

}  // namespace
}  // namespace mvn
