// Evaluates expression texts with a fresh symbol table and Error Log, and
// describes the value left on the evaluation stack.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/arrays.h"
#include "core/eval_stack.h"
#include "core/expression.h"
#include "core/interpreter.h"
#include "core/language_settings.h"
#include "core/scanner.h"
#include "core/tests/symbol_fixture.h"

namespace mvn {
namespace expression_test {

// A number with all its digits, without trailing zeros.
inline std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

// "int 14", "real 3.5", "string abc", "date 2/3600", "real array 1..3: 1 2.5 3".
inline std::string Describe(const Value* v) {
  if (v == nullptr) return "marker";
  if (!v->IsDefined()) return "undefined";
  if (v->IsArray()) {
    std::string text = (v->type == ElementType::kAlpha ? "alpha array " : "real array ") +
                       std::to_string(v->array.first) + ".." + std::to_string(v->array.last) + ":";
    if (v->IsRealType()) {
      LockedElements<double> data(v->array);
      for (int i = 0; i < v->ElementCount(); ++i) text += " " + Number(data[i]);
    }
    return text;
  }
  switch (v->type) {
    case ElementType::kInteger: return "int " + std::to_string(v->integer);
    case ElementType::kReal: return "real " + Number(v->real);
    case ElementType::kAlpha: return "string " + std::string(StringText(v->string));
    case ElementType::kDateTime:
      return "date " + std::to_string(v->date.day) + "/" + std::to_string(v->date.second);
    default: return "type " + std::to_string(static_cast<int>(v->type));
  }
}

}  // namespace expression_test

class ExpressionTest : public SymbolTest {
 protected:
  static std::string Describe(const Value* v) { return expression_test::Describe(v); }
  static std::string Number(double x) { return expression_test::Number(x); }

  void TearDown() override {
    CutStack(0);
    ResetExpressionState();
    SetCaseSensitive(true);
    SymbolTest::TearDown();
  }

  // Scans `text` from its first token.
  void Scan(std::string_view text) {
    SetUpScan(state, text, 0);
    NextToken(state);
  }

  ExpressionResult Evaluate(std::string_view text) {
    Scan(text);
    return EvaluateExpression(state);
  }

  // The value of `text`, described by Describe(); the Error Log's text
  // when the evaluation failed; "absent" when no expression was there. The
  // stack is emptied again.
  std::string ValueOf(std::string_view text) {
    const int height = StackHeight();
    const ExpressionResult result = Evaluate(text);
    std::string description;
    if (result == ExpressionResult::kAbsent) description = "absent";
    if (result == ExpressionResult::kFailed) description = TakeErrors();
    if (result == ExpressionResult::kValue) {
      description = StackHeight() == height + 1 ? Describe(StackValue()) : "stack grew wrongly";
      if (state.token != Token::kEndOfLine) description += " (stopped early)";
    }
    CutStack(height);
    ResetExpressionState();
    ClearErrorState();
    return description;
  }

  struct Case {
    std::string text;
    std::string expected;
  };
  // Each text's ValueOf is the expected description.
  void ExpectValues(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(ValueOf(c.text), c.expected) << c.text;
  }

  static void SetString(Value* value, std::string_view text) {
    ClearValue(value);
    ASSERT_TRUE(mvn::SetString(*value, text.data(), static_cast<int>(text.size())));
  }

  ScannerState state;
};

}  // namespace mvn
