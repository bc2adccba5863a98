// Quick statements: which lines have one, that running one gives exactly
// what the evaluator gives, and that giving up leaves everything as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/name_cache.h"
#include "core/quick_statement.h"
#include "core/scanner_resolve.h"
#include "core/statements.h"
#include "core/structured_stack.h"
#include "core/tests/expression_fixture.h"
#include "core/token_cache.h"

namespace mvn {
namespace {

using Kind = QuickStatement::Kind;

class QuickStatementTest : public ExpressionTest {
 protected:
  void SetUp() override {
    ExpressionTest::SetUp();
    Global("seven")->SetInteger(7);
    Global("minus7")->SetInteger(-7);
    Global("zero")->SetInteger(0);
    Global("wide")->SetInteger(40000);
    Global("top")->SetInteger(2147483647);
    Global("bottom")->SetInteger(-2147483647 - 1);
    Global("half")->SetReal(2.5);
    Global("realzero")->SetReal(0.0);
    Global("huge")->SetReal(1e300);
    Global("result")->SetInteger(0);
  }

  // Caches the line's tokens and resolves its names as the general path
  // does, which remembers them; then makes the line's quick form.
  QuickStatement Prepare(const std::string& line) {
    line_ = line;
    SetUpScan(state, line_, 0);
    tokens_ = ScanLineTokens(state);
    ReplayLine(state, line_, tokens_);
    while (NextToken(state) != Token::kEndOfLine)
      if (state.token == Token::kName) ResolveName(state, LookupMode::kFindOrCreateGlobal);
    return MakeQuickStatement(tokens_, line_);
  }

  bool RunLine(const std::string& line) {
    QuickStatement quick = Prepare(line);
    return RunQuickStatement(quick);
  }

  std::string line_;
  std::vector<CachedToken> tokens_;
};

TEST_F(QuickStatementTest, LinesThatHaveAQuickForm) {
  const std::vector<std::pair<std::string, Kind>> cases = {
      {"x = 1", Kind::kAssignment},
      {"x = a + b * -c", Kind::kAssignment},
      {"x = (a + 1) * ((b - 2) MOD 3)", Kind::kAssignment},
      {"x = NOT a = b OR c", Kind::kAssignment},
      {"x = 1.5E3 \\ 2", Kind::kAssignment},
      {"s = s + \"ab\"", Kind::kAppend},
      {"s = t + \"say \"\"hi\"\"\"", Kind::kAppend},
      {"s = s + t", Kind::kAssignment},
      {"s = \"ab\" + s", Kind::kNone},
      {"s = s + \"ab\" + \"c\"", Kind::kNone},
      {"s = s - \"ab\"", Kind::kNone},
      {"NEXT", Kind::kNext},
      {"NEXT i", Kind::kNext},
      {"IF a < b AND NOT c THEN", Kind::kIf},
      {"WHILE (i + 1) * 2 <= limit", Kind::kWhile},
      {"END IF", Kind::kEnd},
      {"ELSE", Kind::kElse},
      {"ELSE x = 1", Kind::kNone},
      {"END WHILE", Kind::kEnd},
      {"IF a THEN x = 1", Kind::kNone},
      {"IF a", Kind::kNone},
      {"IF THEN", Kind::kNone},
      {"WHILE", Kind::kNone},
      {"WHILE s$ <> \"\"", Kind::kNone},
      {"END SELECT", Kind::kEnd},
      {"SELECT CASE i MOD 5", Kind::kSelect},
      {"SELECT CASE (a + 1) * 2", Kind::kSelect},
      {"SELECT CASE i", Kind::kNone},
      {"SELECT CASE (i)", Kind::kNone},
      {"SELECT CASE -i", Kind::kNone},
      {"SELECT CASE 5", Kind::kNone},
      {"SELECT CASE s$ + \"x\"", Kind::kNone},
      {"SELECT i MOD 5", Kind::kNone},
      {"CASE 0", Kind::kCase},
      {"CASE limit - 1", Kind::kCase},
      {"CASE 1, 2", Kind::kNone},
      {"CASE 1 TO 3", Kind::kNone},
      {"CASE IS < 3", Kind::kNone},
      {"CASE \"x\"", Kind::kNone},
      {"CASE", Kind::kNone},
      {"CASE ELSE", Kind::kCaseElse},
      {"CASE ELSE 1", Kind::kNone},
      {"END IF x", Kind::kNone},
      {"x = a ^ 2", Kind::kNone},
      {"x = a.b", Kind::kNone},
      {"x = f(1)", Kind::kNone},
      {"x = Abs(a)", Kind::kNone},
      {"x = a[1]", Kind::kNone},
      {"x = \"text\"", Kind::kNone},
      {"x = 2 IN", Kind::kNone},
      {"x = (1 + 2", Kind::kNone},
      {"x = 1 + 2)", Kind::kNone},
      {"x = 1 +", Kind::kNone},
      {"x = 1 2", Kind::kNone},
      {"x =", Kind::kNone},
      {"x.y = 1", Kind::kNone},
      {"x[1] = 2", Kind::kNone},
      {"NEXT i j", Kind::kNone},
      {"PRINT x", Kind::kNone},
  };
  for (const auto& [line, kind] : cases) EXPECT_EQ(Prepare(line).kind, kind) << line;
}

TEST_F(QuickStatementTest, ResultsEqualTheEvaluatorsWithTheirForm) {
  const char* const names[] = {"seven", "minus7", "zero", "wide", "top", "bottom", "half", "realzero", "huge"};
  const char* const operators[] = {"*", "/", "\\", "MOD", "+", "-", "<>", "=", ">", ">=", "<", "<=",
                                   "AND", "OR", "XOR", "EQV", "IMP"};
  std::vector<std::string> expressions = {
      "2 + 3 * 4", "(2 + 3) * 4", "-2 * 3 + 1", "- -seven", "+half", "NOT zero = 7", "NOT zero", "10 - 4 - 3", "100 / 10 / 5",
      "seven - minus7 * 2 \\ 3 MOD 4", "1 < 2 AND 2 < 3 OR 0", "top + 1 - 1", "-bottom",
      "(((seven)))", "wide * wide / half", "seven = 7 EQV half > 2", "2147483647 + 1", "40000 * 40000",
      "1.5E3 \\ 7", "0 IMP 0 XOR 1"};
  for (const char* a : names) {
    for (const char* b : names)
      for (const char* op : operators) expressions.push_back(std::string(a) + " " + op + " " + b);
    for (const char* prefix : {"-", "+", "NOT "}) expressions.push_back(prefix + std::string(a));
  }

  int given_up = 0;
  for (const std::string& expression : expressions) {
    const std::string expected = ValueOf(expression);
    Value* result = Find("result");
    result->SetInteger(0);
    QuickStatement quick = Prepare("result = " + expression);
    ASSERT_EQ(quick.kind, Kind::kAssignment) << expression;
    if (RunQuickStatement(quick)) {
      EXPECT_EQ(Describe(result), expected) << expression;
    } else {
      // Only a zero divisor is left to the element-wise engine here.
      ++given_up;
      EXPECT_EQ(Describe(result), "int 0") << expression;
      EXPECT_NE(expression.find("zero"), std::string::npos) << expression;
    }
  }
  EXPECT_GT(given_up, 0);
  EXPECT_EQ(ErrorLog(), "");
}

// A CASE line met by an open SELECT block whose case value is `case_value`
// (and whose branch has not run): the block's flags after the general
// CaseStatement, or after the quick form when it runs; "gave up" when it
// does not. Errors are added after the flags.
class QuickCaseTest : public QuickStatementTest {
 protected:
  enum class Way { kGeneral, kQuick };

  std::string Outcome(Way way, const std::string& case_value, const std::string& line) {
    const int height = StackHeight();
    Value* value = NewScratch();
    CopyValue(Find(case_value), value);
    EXPECT_TRUE(PushBlock(kBlockSelect, 0));
    EXPECT_TRUE(PushValue(value));
    SetSkipping(true);
    std::string outcome;
    if (way == Way::kGeneral) {
      Scan(line);
      CaseStatement(state);
      outcome = std::to_string(TopBlock().flags);
    } else {
      QuickStatement quick = Prepare(line);
      EXPECT_TRUE(quick.Runs()) << line;
      outcome = RunQuickStatement(quick) ? std::to_string(TopBlock().flags) : "gave up";
    }
    outcome += TakeErrors();
    DropTopBlock();
    CutStack(height);
    ClearErrorState();
    return outcome;
  }
};

TEST_F(QuickCaseTest, TestsDecideAsTheGeneralCaseStatementDoes) {
  SetString(Global("text"), "abc");
  const char* const values[] = {"seven", "minus7", "zero", "half", "realzero", "top", "bottom", "huge"};
  const char* const tests[] = {"7", "seven", "-7", "minus7 * 1", "0", "realzero", "2.5", "half + 0",
                               "5 / 2", "2147483647", "top - 1 + 1", "bottom", "1E300", "huge / zero", "text"};
  int ran = 0;
  for (const char* value : values) {
    for (const char* test : tests) {
      const std::string line = std::string("CASE ") + test;
      const std::string quick = Outcome(Way::kQuick, value, line);
      if (quick == "gave up") continue;
      ++ran;
      EXPECT_EQ(quick, Outcome(Way::kGeneral, value, line)) << value << ", " << line;
    }
    EXPECT_EQ(Outcome(Way::kQuick, value, "CASE ELSE"), Outcome(Way::kGeneral, value, "CASE ELSE")) << value;
  }
  EXPECT_GT(ran, 100);
  // A string test, and a zero divisor, are the general way's.
  EXPECT_EQ(Outcome(Way::kQuick, "seven", "CASE text"), "gave up");
  EXPECT_EQ(Outcome(Way::kQuick, "seven", "CASE huge / zero"), "gave up");
}

TEST_F(QuickCaseTest, ACaseValueThatIsNoNumberIsLeftToTheGeneralWay) {
  SetString(Global("text"), "abc");
  EXPECT_EQ(Outcome(Way::kQuick, "text", "CASE 1"), "gave up");
  EXPECT_EQ(Outcome(Way::kQuick, "text", "CASE ELSE"), Outcome(Way::kGeneral, "text", "CASE ELSE"));
}

// Appending runs the quick way only onto the one string variable both names
// stand for; each result equals the general assignment's, with the
// variable's attribute word kept.
TEST_F(QuickStatementTest, AppendingGivesWhatTheGeneralAssignmentGives) {
  Value* general = Global("general");
  Value* quick = Global("quick");
  SetString(general, "");
  SetString(quick, "");
  SymbolOf(general).attribute = 7;
  SymbolOf(quick).attribute = 7;
  // Growing through the heap's size classes into a block of its own.
  const std::string pieces[] = {"ab", "", "say \"\"hi\"\"", std::string(300, 'x'), std::string(1800, 'y')};
  for (int round = 0; round < 3; ++round) {
    for (const std::string& piece : pieces) {
      const std::string constant = "\"" + piece + "\"";
      const std::string line = "general = general + " + constant;  // scanned in place
      Scan(line);
      ASSERT_TRUE(AssignmentStatement(state)) << TakeErrors();
      PopValues(StackHeight());
      ASSERT_TRUE(RunLine("quick = quick + " + constant)) << piece;
      ASSERT_EQ(Describe(quick), Describe(general)) << piece;
    }
  }
  EXPECT_EQ(SymbolOf(quick).attribute, 7);
  EXPECT_EQ(SymbolOf(general).attribute, 7);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(QuickStatementTest, AppendingOntoAnythingElseIsLeftToTheGeneralWay) {
  Value* text = Global("text");
  SetString(text, "abc");
  SetString(Global("other"), "xyz");
  const auto gives_up = [&](const std::string& line) {
    const bool ran = RunLine(line);
    EXPECT_EQ(Describe(text), "string abc") << line;
    return !ran;
  };
  EXPECT_TRUE(gives_up("text = other + \"d\""));
  EXPECT_TRUE(gives_up("other = text + \"d\""));
  EXPECT_TRUE(gives_up("seven = seven + \"d\""));
  EXPECT_TRUE(gives_up("never_set = never_set + \"d\""));
  // Past the longest string the general way reports the size.
  SetString(text, std::string(32766, 'a'));
  EXPECT_FALSE(RunLine("text = text + \"bc\""));
  EXPECT_EQ(text->string.length, 32766);
  EXPECT_TRUE(RunLine("text = text + \"b\""));
  EXPECT_EQ(text->string.length, 32767);
}

TEST_F(QuickStatementTest, GivingUpChangesNothing) {
  SetString(Global("text"), "abc");
  Value* result = Find("result");
  const auto gives_up = [&](const std::string& line) {
    result->SetInteger(42);
    QuickStatement quick = Prepare(line);
    EXPECT_TRUE(quick.Runs()) << line;
    const bool ran = RunQuickStatement(quick);
    EXPECT_EQ(Describe(result), "int 42") << line;
    return !ran;
  };
  EXPECT_TRUE(gives_up("result = text + 1"));
  EXPECT_TRUE(gives_up("result = never_set * 2"));
  EXPECT_TRUE(gives_up("NEXT"));  // no FOR is open

  // A declaration may hide the remembered names of its own hash chain: they
  // are looked up again the general way before the statement runs quickly
  // again. Names of other chains stay remembered.
  ASSERT_NE(SymbolBucket(NameHash("elsewhere")), SymbolBucket(NameHash("seven")));
  ASSERT_NE(SymbolBucket(NameHash("elsewhere")), SymbolBucket(NameHash("result")));
  QuickStatement quick = Prepare("result = seven + 1");
  DeclareName("elsewhere", 0);
  EXPECT_TRUE(RunQuickStatement(quick));
  EXPECT_EQ(Describe(result), "int 8");
  Value* hiding = DeclareName("seven", 1);
  ASSERT_NE(hiding, nullptr);
  hiding->SetInteger(70);
  result->SetInteger(42);
  EXPECT_FALSE(RunQuickStatement(quick));
  EXPECT_EQ(Describe(result), "int 42");
  quick = Prepare("result = seven + 1");
  EXPECT_TRUE(RunQuickStatement(quick));
  EXPECT_EQ(Describe(result), "int 71");
  FreeSymbol(hiding);

  // A symbol that goes leaves the epoch as it is; its serial number tells.
  Global("gone")->SetInteger(1);
  quick = Prepare("result = gone + 1");
  EXPECT_TRUE(RunQuickStatement(quick));
  FreeSymbol(Find("gone"));
  result->SetInteger(42);
  EXPECT_FALSE(RunQuickStatement(quick));
  EXPECT_EQ(Describe(result), "int 42");

  // A target that holds a string is the general assignment's to replace.
  SetString(result, "old");
  EXPECT_FALSE(RunLine("result = 1"));
  EXPECT_EQ(Describe(result), "string old");
}

TEST_F(QuickStatementTest, AStatementThatWouldOverflowTheEvaluationStackIsLeftToTheEvaluator) {
  Value* result = Find("result");
  while (StackHeight() < kEvalStackLimit - 1) ASSERT_TRUE(PushInteger(1));
  // "seven + seven" holds two operands at once; only one entry is free.
  EXPECT_FALSE(RunLine("result = seven + seven"));
  EXPECT_EQ(Describe(result), "int 0");
  EXPECT_TRUE(RunLine("result = -seven"));
  EXPECT_EQ(Describe(result), "int -7");
}

}  // namespace
}  // namespace mvn
