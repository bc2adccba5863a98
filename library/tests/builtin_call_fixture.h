// Calls a registered built-in function with literal arguments and reads its
// result, with a fresh symbol table, string heap and Error Log.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/builtins.h"
#include "core/tests/symbol_fixture.h"

namespace mvn {

using Literal = std::variant<double, std::string>;

class BuiltinCallTest : public SymbolTest {
 protected:
  // Calls function `id` with the literals as parameters; the result stays
  // in `result` until the next call. False when the call failed.
  bool CallFunction(int id, const std::vector<Literal>& parameters) {
    ReleaseArguments();
    for (const Literal& literal : parameters) arguments_.push_back(Make(literal));
    if (result != nullptr) ReleaseValue(result);
    result = NewScratch();
    result->SetInteger(0);
    const BuiltinRoutine routine = FindBuiltin(id, true);
    if (routine == nullptr) return false;
    BuiltinCall call;
    call.id = id;
    call.arguments = arguments_.data();
    call.parameters = static_cast<int>(arguments_.size());
    call.result = result;
    return routine(call);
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
  static Value* Make(const Literal& literal) {
    Value* v = NewScratch();
    if (const double* x = std::get_if<double>(&literal)) {
      v->SetReal(*x);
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
