// Operands for the element-wise engine, pushed on the evaluation stack, and
// readers of the results it leaves there.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/alpha_array.h"
#include "core/arrays.h"
#include "core/element_engine.h"
#include "core/eval_stack.h"
#include "core/language_settings.h"
#include "core/tests/symbol_fixture.h"
#include "runtime/math_errors.h"

namespace mvn {

class ElementTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    SetSymbolHooks({StackPositionOf, StackHeight, nullptr});
    // Range messages of subscripts are reported while a program runs.
    RunProgram(1, "T");
  }
  void TearDown() override {
    CutStack(0);
    SetCaseSensitive(true);
    ResetMathErrors();
    SymbolTest::TearDown();
  }

  // The helpers are public so that tables of cases can use them.
 public:
  // --- Operands: scratches unless a name is given ---

  static Value* Real(double x) { return RealScratch(x); }
  static Value* Integer(std::int32_t n) {
    Value* v = NewScratch();
    v->type = ElementType::kInteger;
    v->flags |= kValueDefined;
    v->integer = n;
    return v;
  }
  static Value* Date(std::int32_t day, std::int32_t second) {
    Value* v = NewScratch();
    v->type = ElementType::kDateTime;
    v->flags |= kValueDefined;
    v->date = {day, second};
    return v;
  }
  static Value* Text(std::string_view text) {
    Value* v = NewScratch();
    EXPECT_TRUE(SetString(*v, text.data(), static_cast<int>(text.size())));
    return v;
  }
  // A numeric array with the valid range first..first + n - 1.
  template <typename T>
  static Value* Numbers(ElementType type, int first, const std::vector<T>& elements, Value* into = nullptr) {
    Value* v = into != nullptr ? into : NewScratch();
    EXPECT_TRUE(MakeArray(v, type, static_cast<int>(elements.size())));
    LockedElements<T> e(v->array);
    for (std::size_t i = 0; i < elements.size(); ++i) e[static_cast<int>(i)] = elements[i];
    v->array.first = static_cast<std::int16_t>(first);
    v->array.last = static_cast<std::int16_t>(first + static_cast<int>(elements.size()) - 1);
    return v;
  }
  static Value* Reals(int first, const std::vector<double>& elements, Value* into = nullptr) {
    return Numbers(ElementType::kReal, first, elements, into);
  }
  static Value* Dates(int first, const std::vector<DateTimePayload>& elements) {
    return Numbers(ElementType::kDateTime, first, elements);
  }
  static Value* Texts(int first, const std::vector<std::string>& elements, Value* into = nullptr) {
    Value* v = into != nullptr ? into : NewScratch();
    ArrayStorage storage;
    for (std::size_t i = 0; i < elements.size(); ++i)
      EXPECT_TRUE(AlphaSetIndex(storage, first + static_cast<int>(i), elements[i]));
    ClearValue(v);
    v->type = ElementType::kAlpha;
    v->flags |= kValueDefined | kValueArray;
    v->array = storage;
    return v;
  }

  static void Push(std::initializer_list<Value*> values) {
    for (Value* v : values) ASSERT_TRUE(PushValue(v));
  }

  // Pushes the operands and applies the operator; the result, or nullptr
  // when the operation failed (the stack is then cut back).
  Value* Apply(int code, const std::vector<Value*>& operands) {
    const int height = StackHeight();
    for (Value* v : operands) EXPECT_TRUE(PushValue(v));
    const int count = static_cast<int>(operands.size());
    if (!ApplyOperator(code, 256 * count, count)) {
      CutStack(height);
      return nullptr;
    }
    EXPECT_EQ(StackHeight(), height + 1);
    return StackValue(0);
  }

  // --- Results ---

  // "first..last: e1 e2 ..." for an array, "e" for a scalar; alphas in
  // quotes, date-times as day/second.
  static std::string Show(const Value* v) {
    if (v == nullptr) return "failed";
    if (!v->IsDefined()) return "undefined";
    std::ostringstream out;
    const int n = v->IsArray() ? v->ElementCount() : 1;
    if (v->IsArray()) out << v->array.first << ".." << v->array.last << ":";
    for (int k = 0; k < n; ++k) {
      if (v->IsArray()) out << " ";
      out << Element(v, k);
    }
    return out.str();
  }
  static std::string Element(const Value* v, int k) {
    std::ostringstream out;
    out.precision(10);
    if (v->type == ElementType::kAlpha) {
      std::string_view text;
      AlphaElement(*v, v->IsArray() ? v->array.first + k : 0, text);
      out << '"' << text << '"';
      return out.str();
    }
    std::uint64_t bits = 0;
    if (v->IsArray()) {
      LockedElements<std::uint64_t> e(v->array);
      bits = e[k];
    } else {
      std::memcpy(&bits, &v->real, sizeof bits);
    }
    if (v->type == ElementType::kDateTime) {
      DateTimePayload d;
      std::memcpy(&d, &bits, sizeof d);
      out << d.day << "/" << d.second;
    } else if (v->type == ElementType::kInteger) {
      out << "int " << v->integer;
    } else {
      double x;
      std::memcpy(&x, &bits, sizeof x);
      out << x;
    }
    return out.str();
  }

  // The messages reported since the last call, one per line, without the
  // location line that starts the errors of a run.
  std::string Messages() {
    std::istringstream in(TakeErrors());
    std::string line;
    std::string text;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line.rfind("At line ", 0) == 0) continue;
      text += (text.empty() ? "" : "|") + line;
    }
    ClearErrorState();
    return text;
  }
};

}  // namespace mvn
