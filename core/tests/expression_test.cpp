/*
 * Checks the evaluator end to end through the fixture's ValueOf. Each text is scanned from its
 * first token and evaluated onto the stack, then turned into a description, or into the Error
 * Log's text on failure. ValueOf then cuts the stack back and clears the expression and error
 * state. Globals set before ExpectValues are found by name, and several tests check afterwards
 * that names, scratch values and stacks were left as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/tests/expression_fixture.h"

namespace mvn {
namespace {

TEST_F(ExpressionTest, PrecedenceAndAssociativity) {
  ExpectValues({
      {"2 + 3 * 4", "int 14"},
      {"(2 + 3) * 4", "int 20"},
      {"7 \\ 2", "int 3"},
      {"-7 \\ 2", "int -3"},
      {"-7 MOD 2", "int -1"},
      {"7 MOD -2", "int 1"},
      {"7 / 2", "real 3.5"},
      {"10 - 2 - 3", "int 5"},
      {"100 / 10 / 5", "real 2"},
      {"1 + 2 * 3 - 4 / 2", "real 5"},
      {"2 + 3 = 5", "int 1"},
      {"1 = 1 AND 2 = 2", "int 1"},
      {"NOT 1 = 2", "int 1"},
      {"NOT 2 = 2", "int 0"},
      {"1 OR 0 AND 0", "int 1"},
      {"- -5", "int 5"},
      {"+5", "int 5"},
      {"-(3 - 5)", "int 2"},
  });
}

// A result that leaves the 32-bit range turns real: 2147483647 + 1 is real 2147483648, while
// -2147483647 - 1 stays int. 40000 * 2 turns real although 80000 would fit, while 300 * 200 =
// 60000 stays int, so the product's size alone does not decide the form.
TEST_F(ExpressionTest, IntegerFormTurnsRealWhereItWouldOverflow) {
  ExpectValues({
      {"2147483647 + 1", "real 2147483648"},
      {"-2147483647 - 2", "real -2147483649"},
      {"-2147483647 - 1", "int -2147483648"},
      {"-(-2147483647 - 1)", "real 2147483648"},
      {"(-2147483647 - 1) \\ -1", "real 2147483648"},
      {"(-2147483647 - 1) MOD -1", "real -0"},
      {"300 * 200", "int 60000"},
      {"40000 * 2", "real 80000"},
      {"7.5 \\ 2", "real 3"},
      {"-7.5 MOD 2", "real -1.5"},
      {"1 + 0.5", "real 1.5"},
  });
}

// Comparisons and logical operators give int 1 or int 0; any nonzero operand counts as true, so
// NOT 2.5 is 0.
TEST_F(ExpressionTest, RelationalAndLogicalOperatorsGiveIntegerTruth) {
  ExpectValues({
      {"1 < 2.5", "int 1"},
      {"2 >= 2", "int 1"},
      {"3 <> 3", "int 0"},
      {"2.5 > 2.5", "int 0"},
      {"1 AND 0", "int 0"},
      {"2 OR 0", "int 1"},
      {"1 XOR 1", "int 0"},
      {"0 EQV 0", "int 1"},
      {"1 IMP 0", "int 0"},
      {"0 IMP 0", "int 1"},
      {"NOT 0", "int 1"},
      {"NOT 2.5", "int 0"},
  });
}

// Doubled quotes inside a literal give one quote, so """" is a one-character string; a prefix
// sorts before the longer string.
TEST_F(ExpressionTest, StringsCompareByteWiseAndConcatenate) {
  ExpectValues({
      {"\"abc\" < \"abd\"", "int 1"},
      {"\"abd\" < \"abc\"", "int 0"},
      {"\"ab\" < \"abc\"", "int 1"},
      {"\"abc\" > \"ab\"", "int 1"},
      {"\"\" = \"\"", "int 1"},
      {"\"ABC\" = \"abc\"", "int 0"},
      {"\"ab\" + \"cd\" + \"\"\"\"", "string abcd\""},
  });
  // With case folding, "@" and "`" also compare equal, not only letters; TearDown turns case
  // sensitivity back on.
  SetCaseSensitive(false);
  ExpectValues( {{"\"ABC\" = \"abc\"", "int 1"}, {"\"@\" = \"`\"", "int 1"}, {"\"AB\" < \"abc\"", "int 1"}});
}

TEST_F(ExpressionTest, DateTimesCompareByDayThenSecond) {
  // early and later share day 10, so their seconds decide; after's later day places it above both
  // whatever its second.
  Global("early")->SetDateTime(10, 500);
  Global("later")->SetDateTime(10, 600);
  Global("after")->SetDateTime(11, 0);
  ExpectValues({
      {"early < later", "int 1"},
      {"later < after", "int 1"},
      {"early = early", "int 1"},
      {"after <= later", "int 0"},
  });
}

TEST_F(ExpressionTest, NamesMembersAndAliases) {
  // LookupMember with true creates fam.part, and p is made an alias of x.
  SetReal(Global("x"), 2);
  Value* member = LookupMember(Global("fam"), "part", true);
  SetReal(member, 5);
  MakeAlias(Global("p"), Global("x"));
  ExpectValues({
      {"x * 3", "real 6"},
      {"fam.part + x", "real 7"},
      {"p + 1", "real 3"},
      {"NOT x = p", "int 0"},
      {"NOT x = fam.part", "int 1"},
      {"fresh", "undefined"},
      {"fam.len", "undefined"},  // a member may share a built-in's name
  });
  // Evaluating an unknown name creates it, unlike QVar below.
  EXPECT_NE(Find("fresh"), nullptr);
  // Operating on a variable reads it but leaves it alone.
  EXPECT_EQ(Describe(Find("x")), "real 2");
}

TEST_F(ExpressionTest, ScratchesDoNotPileUp) {
  SetReal(Global("s"), 1);
  SetReal(Global("i"), 3);
  // The count is taken after the globals exist, so only scratch values made while evaluating could
  // change it.
  const int in_use = SymbolsInUse();
  ExpectValues({
      {"s + i * 2", "real 7"},
      {"\"a\" + \"b\" < \"b\"", "int 1"},
      {"-i", "real -3"},
      {"(1 + 2) * (3 + 4) - s", "real 20"},
  });
  EXPECT_EQ(SymbolsInUse(), in_use);
}

TEST_F(ExpressionTest, AbsentExpressionsReportNothing) {
  // An empty text, or a token that cannot start an expression, gives kAbsent and logs nothing.
  ExpectValues( {{"", "absent"}, {")", "absent"}, {"THEN", "absent"}});
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ExpressionTest, TheEndingTokenIsLeftForTheCaller) {
  // The stack is not cut here; the fixture's TearDown empties it.
  EXPECT_EQ(Evaluate("1 + 2 THEN 5"), ExpressionResult::kValue);
  EXPECT_EQ(state.token, Token::kThen);
  EXPECT_EQ(Describe(StackValue()), "int 3");
}

TEST_F(ExpressionTest, SyntaxErrors) {
  // x is a real variable, so x(1), the member and the subscript cases have a defined name to apply
  // to.
  SetReal(Global("x"), 1);
  ExpectValues({
      {"(1", "Expecting ')'.\r\n"},
      {"()", "Invalid expression.\r\n"},
      {"1 +", "Invalid expression.\r\n"},
      {"-", "Invalid expression.\r\n"},
      {"MAX(1,)", "Expecting expression after ','.\r\n"},
      {"MAX(1 2)", "Expecting ')'.\r\n"},
      {"Sum(1, 2)", "Expecting 1 parameters.\r\n"},
      {"ABS(1; 2)", "Unknown modifier(s).\r\n"},
      {"LogNew(1)", "Procedure may not be used within an expression.\r\n"},
      {"x(1)", "Unknown procedure or function.\r\n"},
      {"x.", "Expecting member name after period.\r\n"},
      {"x.(", "Expecting member name after period.\r\n"},
      {"x[1", "Subscript syntax: [+rs] OR [-rs] OR [rs] OR [rsStart : rsEnd]\r\n"},
      {"x[]", "Subscript syntax: [+rs] OR [-rs] OR [rs] OR [rsStart : rsEnd]\r\n"},
      {"x[1 : ]", "Subscript syntax: [+rs] OR [-rs] OR [rs] OR [rsStart : rsEnd]\r\n"},
      {"IF 1 THEN 2", "Syntax: ggValue = IF rgExpr THEN ggExpr ELSE ggExpr\r\n"},
      {"IF THEN 2 ELSE 3", "Syntax: ggValue = IF rgExpr THEN ggExpr ELSE ggExpr\r\n"},
      {"{}", "Expecting expression after '{'.\r\n"},
      {"{1,}", "Expecting expression after ','.\r\n"},
      {"{1 2}", "Expecting '}'.\r\n"},
      {"{1, \"a\"}", "Unable to construct with different data types.\r\n"},
      {"{undefinedname}", "Unable to construct with non-data.\r\n"},
      {"QVar x", "Expecting '('.\r\n"},
      {"QVar(1)", "Syntax: gsValue = QVar(ggName [, rsQuery])\r\n"},
      {"QVar(x, )", "Syntax: gsValue = QVar(ggName [, rsQuery])\r\n"},
      {"QVar(x", "Syntax: gsValue = QVar(ggName [, rsQuery])\r\n"},
      {"QOptParam 1", "Syntax: QOptParam(rs), where 1 <= rs <= QNOptParams\r\n"},
      {"QOptMod(1", "Syntax: QOptMod(rs), where 1 <= rs <= QNOptMods\r\n"},
      {"QNOptParams(1)", "Expecting ')'.\r\n"},
  });
}

TEST_F(ExpressionTest, QVarFindsWithoutLeavingNamesBehind) {
  SetReal(Global("x"), 1);
  SetReal(LookupMember(Global("fam"), "part", true), 2);
  // QVar looks a name up without creating it, and its optional query narrows the match by kind: x
  // is a real scalar, so _Real and _Real + _Scalar match and _Alpha does not.
  ExpectValues({
      {"QVar(fam.part)", "int 1"},
      {"QVar(fam.missing)", "int 0"},
      {"QVar(fam.)", "Expecting member name after period.\r\n"},
      {"QVar(x)", "int 1"},
      {"QVar(nothing)", "int 0"},
      {"QVar(x, _Real)", "int 1"},
      {"QVar(x, _Alpha)", "int 0"},
      {"QVar(x, _Real + _Scalar)", "int 1"},
  });
  // Neither the unknown global nor the unknown member was created by the lookups.
  EXPECT_EQ(Find("nothing"), nullptr);
  EXPECT_EQ(LookupMember(Find("fam"), "missing", false), nullptr);
}

TEST_F(ExpressionTest, NoOptionalArgumentsOutsideACall) {
  RunProgram(1, "test");  // the range message is given only while a program runs
  // Outside a called routine both counts are 0, so QOptParam(1) falls outside 1..0.
  ExpectValues({
      {"QNOptParams", "int 0"},
      {"QNOptMods()", "int 0"},
      {"QOptParam(1)", "\r\nAt line 1 in \"test\"\r\nQOptParam # is out of range 1..0.\r\n"},
  });
}

TEST_F(ExpressionTest, StackLimits) {
  // Three hundred levels overflow each stack, while 200 nested parentheses succeed afterwards,
  // which shows that every overflow empties the stacks.
  const std::string nested = std::string(300, '(') + "1" + std::string(300, ')');
  const std::string signs = std::string(300, '-') + "1";
  std::string arguments = "MAX(1";
  for (int i = 1; i < 300; ++i) arguments += ",1";
  arguments += ")";
  std::string queries;
  for (int i = 0; i < 600; ++i) queries += "QOptParam(";
  ExpectValues({
      {nested, "Operator overflow.\r\n"},
      {signs, "Operator overflow.\r\n"},
      {arguments, "Operand overflow.\r\n"},
      {queries, "Syntax overflow.\r\n"},
  });
  // Nothing of a failed expression stays behind for the next one.
  EXPECT_EQ(OperatorStackHeight(), 0);
  EXPECT_EQ(SyntaxDepth(), 0);
  // Since 200 levels fit, the operator stack's limit lies between 200 and 300.
  const std::string deep = std::string(200, '(') + "1" + std::string(200, ')');
  EXPECT_EQ(ValueOf(deep), "int 1");
}

}  // namespace
}  // namespace mvn
