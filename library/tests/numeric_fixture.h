// The numeric built-ins registered, called through the element-wise engine
// (ids below 100) or through the built-in table, with operands made by the
// element test helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "core/builtins.h"
#include "core/element_engine.h"
#include "core/tests/element_fixture.h"
#include "library/numeric_register.h"

namespace mvn {

class NumericTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    RegisterNumericLibrary();
  }
  void TearDown() override {
    if (result_ != nullptr) ReleaseValue(result_);
    for (Value* v : arguments_) ReleaseValue(v);
    ElementTest::TearDown();
  }

  // An element-wise function applied to the operands; its result, or
  // nullptr when it failed.
  Value* Function(int id, const std::vector<Value*>& operands) {
    const int height = StackHeight();
    for (Value* v : operands) EXPECT_TRUE(PushValue(v));
    const int count = static_cast<int>(operands.size());
    if (!ApplyOperator(kFunctionOperator, id, count)) {
      CutStack(height);
      return nullptr;
    }
    EXPECT_EQ(StackHeight(), height + 1);
    return StackValue(0);
  }

  // A built-in of the table called with the arguments (the first
  // `parameters` of them parameters, the rest modifiers); for a function its
  // result, for a procedure the arguments' first; nullptr when it failed.
  // The arguments are released at the end of the test.
  Value* Builtin(int id, bool function, const std::vector<Value*>& arguments, int parameters = -1) {
    for (Value* v : arguments) arguments_.push_back(v);
    if (result_ != nullptr) ReleaseValue(result_);
    result_ = NewScratch();
    result_->SetInteger(0);
    BuiltinCall call;
    call.id = id;
    call.arguments = arguments.data();
    call.parameters = parameters < 0 ? static_cast<int>(arguments.size()) : parameters;
    call.modifiers = static_cast<int>(arguments.size()) - call.parameters;
    call.result = function ? result_ : nullptr;
    const BuiltinRoutine routine = FindBuiltin(id, function);
    if (routine == nullptr || !routine(call)) return nullptr;
    return function ? result_ : arguments.front();
  }

  // The real elements of an array (or a scalar's value) rounded to 1e-9, so
  // that values computed elsewhere compare without caring for the last bit.
  static std::string Rounded(const Value* v) {
    if (v == nullptr) return "failed";
    std::ostringstream out;
    out << std::setprecision(10);
    if (v->IsArray()) out << v->array.first << ".." << v->array.last << ":";
    const int n = v->IsArray() ? v->ElementCount() : 1;
    for (int k = 0; k < n; ++k) {
      double x = v->IsArray() ? LockedElements<double>(v->array)[k] : v->real;
      x = std::round(x * 1e9) / 1e9;
      out << (v->IsArray() ? " " : "") << (x == 0.0 ? 0.0 : x);
    }
    return out.str();
  }

 private:
  Value* result_ = nullptr;
  std::vector<Value*> arguments_;
};

}  // namespace mvn
