// Expressions that reach the element-wise engine, and the evaluator's own
// scalar operations checked against the engine's results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/element_engine.h"
#include "core/tests/expression_fixture.h"

namespace mvn {
namespace {

// Compares what the evaluator gives for a text with what ApplyOperator alone gives for the same
// operator and operands; each run leaves the stack, the expression state and the Error Log as it
// found them.
class ExpressionEngineTest : public ExpressionTest {
 protected:
  // A real array with the range first..first + n - 1 holding the values.
  static void SetArray(Value* value, int first, const std::vector<double>& elements) {
    // Clears first so that a value from an earlier use is replaced. The bounds are stored as
    // 16-bit, so first + n - 1 must fit; SetArray(a, 3, {30, 40, 50, 60}) gives the range 3..6, so
    // a[4] is 40.
    ClearValue(value);
    ASSERT_TRUE(MakeRealArray(value, static_cast<int>(elements.size())));
    value->array.first = static_cast<std::int16_t>(first);
    value->array.last = static_cast<std::int16_t>(first + elements.size() - 1);
    LockedElements<double> data(value->array);
    for (std::size_t i = 0; i < elements.size(); ++i) data[static_cast<int>(i)] = elements[i];
  }

  // What the engine alone makes of `code` on the operands, with a number
  // in integer form described as the real it stands for.
  std::string EngineValue(int code, Value* a, Value* b) {
    // Pushes one or two operands and applies the operator directly, passing the operand count both
    // shifted left by 8, as NamesValue packs a count, and as it is. On failure the Error Log text
    // is returned instead, so a failure on both sides compares equal.
    const int count = b != nullptr ? 2 : 1;
    PushValue(a);
    if (b != nullptr) PushValue(b);
    std::string description;
    if (ApplyOperator(code, count << 8, count)) {
      description = Normalized(StackValue());
      PopValues(1);
    } else {
      description = TakeErrors();
    }
    // Cuts the stack to empty rather than to a saved height, so the stack must hold nothing else
    // when this is called.
    CutStack(0);
    ClearErrorState();
    return description;
  }

  std::string EvaluatorValue(const std::string& text) {
    const int height = StackHeight();
    std::string description;
    if (Evaluate(text) == ExpressionResult::kValue)
      description = Normalized(StackValue());
    else
      description = TakeErrors();
    // Restores the height seen on entry and resets the expression and error state, so the next
    // comparison starts clean.
    CutStack(height);
    ResetExpressionState();
    ClearErrorState();
    return description;
  }

  // An integer-form number and a real of equal value describe the same way: int 7 and real 7 both
  // give "real 7". -0 is folded into 0, so the real -0 that (-2147483647 - 1) MOD -1 yields
  // compares as "real 0".
  static std::string Normalized(const Value* v) {
    if (v->IsDataScalar() && v->IsRealType()) {
      const double x = v->type == ElementType::kInteger ? v->integer : v->real;
      return "real " + Number(x == 0.0 ? 0.0 : x);  // -0 and 0 are the same number
    }
    return Describe(v);
  }
};

TEST_F(ExpressionEngineTest, OperatorsTheEngineComputes) {
  // -2 ^ 2 = -4 shows that ^ binds tighter than unary minus, and 2 ^ 3 ^ 2 = 64 shows that it
  // groups from the left. 1 + 2 IN and 1 IN + 2 both give 30003, so IN applies before +.
  ExpectValues({
      {"-2 ^ 2", "real -4"},
      {"2 ^ 3 ^ 2", "real 64"},
      {"2 ^ -1", "real 0.5"},
      {"2 IN", "real 30002"},
      {"1 + 2 IN", "real 30003"},
      {"1 IN + 2", "real 30003"},
      {"150 PCT", "real 1"},
      {"IF 0 THEN 1 ELSE 2 + 3", "real 5"},
      {"IF 1 THEN \"yes\" ELSE \"no\"", "string yes"},
      {"IF 1 THEN 1 ELSE \"a\"", "Result choices must be of the same type.\r\n"},
      {"\"a\" - 1", "Unable to operate on a string.\r\n"},
      {"\"a\" * \"b\"", "Unable to operate on a string or date.\r\n"},
      {"1 < \"a\"", "Relational operators can only compare items of the same type.\r\n"},
      {"undefinedname + 1", "Unable to operate on an undefined value.\r\n"},
  });
}

TEST_F(ExpressionEngineTest, ArraysConstructionAndSubscripts) {
  // a covers 3..6 and x covers 4..5, so a[4] is 40 and (a + x)[5] adds a's 50 to x's 5. a[+2]
  // moves a's range down to 1..4 and a[-2] moves it up to 5..8.
  SetArray(Global("a"), 3, {30, 40, 50, 60});
  SetArray(Global("x"), 4, {4, 5});
  ExpectValues({
      {"{1, 2.5, 3}", "real array 1..3: 1 2.5 3"},
      {"{1, x, 2}", "real array 1..4: 1 4 5 2"},
      {"{\"a\", \"b\"}", "alpha array 1..2:"},
      {"a[4]", "real 40"},
      {"a[4] * 2", "real 80"},
      {"-a[4]", "real -40"},
      {"a[+2]", "real array 1..4: 30 40 50 60"},
      {"a[-2]", "real array 5..8: 30 40 50 60"},
      {"a[4 : 5]", "real array 4..5: 40 50"},
      {"a[+1][2]", "real 30"},
      {"(a + x)[5]", "real 55"},
      {"a + 1", "real array 3..6: 31 41 51 61"},
      {"a[1 + 1 + 2]", "real 40"},
      {"{1, 2}[2]", "real 2"},
  });
}

TEST_F(ExpressionEngineTest, ScalarFastPathsEqualTheEngine) {
  struct Operand {
    const char* name;
    void (*set)(Value*);
  };
  const std::vector<Operand> numbers = {
      {"seven", [](Value* v) { v->SetInteger(7); }},
      {"minus7", [](Value* v) { v->SetInteger(-7); }},
      {"zero", [](Value* v) { v->SetInteger(0); }},
      {"wide", [](Value* v) { v->SetInteger(40000); }},
      {"top", [](Value* v) { v->SetInteger(2147483647); }},
      {"bottom", [](Value* v) { v->SetInteger(-2147483647 - 1); }},
      {"minus1", [](Value* v) { v->SetInteger(-1); }},
      {"half", [](Value* v) { v->SetReal(2.5); }},
      {"small", [](Value* v) { v->SetReal(-0.5); }},
      {"realzero", [](Value* v) { v->SetReal(0.0); }},
      {"huge", [](Value* v) { v->SetReal(1e300); }},
  };
  const std::vector<Operand> dates = {
      {"d1", [](Value* v) { v->SetDateTime(10, 500); }},
      {"d2", [](Value* v) { v->SetDateTime(10, 600); }},
      {"d3", [](Value* v) { v->SetDateTime(9, 86399); }},
  };
  const std::vector<std::pair<const char*, const char*>> strings = {
      {"s1", "ab"}, {"s2", "abc"}, {"s3", "AB"}, {"s4", "abd"}, {"s5", ""}};
  const char* const operators[] = {"*", "/", "\\", "MOD", "+", "-", "<>", "=", ">", ">=", "<", "<=",
                                   "AND", "OR", "XOR", "EQV", "IMP"};

  // Operands are grouped by kind, and only operands of the same group are paired, so every ordered
  // pair meets all 17 binary operators. That gives 11 * 11 * 17 = 2057 number texts, 3 * 3 * 17 =
  // 153 date texts and 5 * 5 * 17 = 425 string texts.
  std::vector<std::vector<const char*>> groups(3);
  for (const Operand& o : numbers) {
    Value* v = Global(o.name);
    o.set(v);
    groups[0].push_back(o.name);
  }
  for (const Operand& o : dates) {
    o.set(Global(o.name));
    groups[1].push_back(o.name);
  }
  for (const auto& [name, text] : strings) {
    SetString(Global(name), text);
    groups[2].push_back(name);
  }

  for (const auto& group : groups) {
    for (const char* a : group) {
      for (const char* b : group) {
        for (const char* op : operators) {
          const std::string text = std::string(a) + " " + op + " " + b;
          ScannerState scan;
          // The operator's code is the token the scanner gives for its text, which is the form
          // ApplyOperator takes.
          SetUpScan(scan, op, 0);
          const int code = static_cast<int>(NextToken(scan));
          EXPECT_EQ(EvaluatorValue(text), EngineValue(code, Find(a), Find(b))) << text;
        }
      }
      // The prefix operators are passed by fixed codes, and each operand is also checked alone
      // with -, + and NOT.
      for (const auto& [prefix, code] : {std::pair{"-", 205}, std::pair{"+", 206}, std::pair{"NOT ", 22}}) {
        const std::string text = std::string(prefix) + a;
        EXPECT_EQ(EvaluatorValue(text), EngineValue(code, Find(a), nullptr)) << text;
      }
    }
  }
}

}  // namespace
}  // namespace mvn
