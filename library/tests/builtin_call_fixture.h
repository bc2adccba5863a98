// Calls a registered built-in function with literal arguments and reads its
// result, with a fresh symbol table, string heap and Error Log.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/arrays.h"
#include "core/builtins.h"
#include "core/tests/symbol_fixture.h"

namespace mvn {

// A real scalar, a string or a real array with the range 1..n.
using Literal = std::variant<double, std::string, std::vector<double>>;

class BuiltinCallTest : public SymbolTest {
 protected:
  // Calls function `id` with the literals as parameters and modifiers; the
  // result stays in `result` until the next call. False when the call
  // failed.
  bool CallFunction(int id, const std::vector<Literal>& parameters,
                    const std::vector<Literal>& modifiers = {}) {
    return Call(id, true, parameters, modifiers);
  }
  bool CallProcedure(int id, const std::vector<Literal>& parameters,
                     const std::vector<Literal>& modifiers = {}) {
    return Call(id, false, parameters, modifiers);
  }

  // The elements of a real array result.
  std::vector<double> ResultElements() const {
    std::vector<double> elements;
    if (!result->IsArray() || !result->IsRealType()) return elements;
    LockedElements<double> data(result->array);
    for (int i = 0; i < result->ElementCount(); ++i) elements.push_back(data[i]);
    return elements;
  }

  std::string ResultText() const {
    if (result->type != ElementType::kAlpha) return "<not a string>";
    return std::string(StringText(result->string));
  }

  void TearDown() override {
    ReleaseArguments();
    if (result != nullptr) ReleaseValue(result);
    result = nullptr;
    SymbolTest::TearDown();
  }

  Value* result = nullptr;

 private:
  bool Call(int id, bool function, const std::vector<Literal>& parameters,
            const std::vector<Literal>& modifiers) {
    ReleaseArguments();
    for (const Literal& literal : parameters) arguments_.push_back(Make(literal));
    for (const Literal& literal : modifiers) arguments_.push_back(Make(literal));
    if (result != nullptr) ReleaseValue(result);
    result = NewScratch();
    result->SetInteger(0);
    const BuiltinRoutine routine = FindBuiltin(id, function);
    if (routine == nullptr) return false;
    BuiltinCall call;
    call.id = id;
    call.arguments = arguments_.data();
    call.parameters = static_cast<int>(parameters.size());
    call.modifiers = static_cast<int>(modifiers.size());
    call.result = function ? result : nullptr;
    return routine(call);
  }

  static Value* Make(const Literal& literal) {
    Value* v = NewScratch();
    if (const double* x = std::get_if<double>(&literal)) {
      v->SetReal(*x);
    } else if (const auto* elements = std::get_if<std::vector<double>>(&literal)) {
      MakeRealArray(v, static_cast<int>(elements->size()));
      LockedElements<double> data(v->array);
      for (std::size_t i = 0; i < elements->size(); ++i) data[static_cast<int>(i)] = (*elements)[i];
    } else {
      const std::string& s = std::get<std::string>(literal);
      SetString(*v, s.data(), static_cast<int>(s.size()));
    }
    return v;
  }
  void ReleaseArguments() {
    for (Value* v : arguments_) ReleaseValue(v);
    arguments_.clear();
  }

  std::vector<Value*> arguments_;
};

}  // namespace mvn
