// A fresh symbol table and string heap, with a memory report host whose
// Error Log the test reads.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/strings.h"
#include "core/symbol_table.h"
#include "runtime/tests/report_fixture.h"

namespace mvn {

class SymbolTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    ASSERT_TRUE(InitSymbolTable());
    SetSymbolHooks({});
    ASSERT_TRUE(InitStringHeap());
  }
  void TearDown() override {
    SetProtectedMode(false);
    SetSymbolHooks({});
    ClearSymbols(kClearVariables | kClearProcedures);
    FreeStringHeap();
    ReportTest::TearDown();
  }

  // The Error Log's text, emptied for the next check.
  std::string TakeErrors() {
    std::string text = ErrorLog();
    host.ClearLogText(MemoryReportHost::kErrorLog);
    return text;
  }

  static Value* Global(std::string_view name) { return LookupName(name, LookupMode::kFindOrCreateGlobal); }
  static Value* Find(std::string_view name) { return LookupName(name, LookupMode::kFindOnly); }

  static void SetReal(Value* value, double x) {
    ClearValue(value);
    value->type = ElementType::kReal;
    value->flags |= kValueDefined;
    value->real = x;
  }
  static Value* RealScratch(double x) {
    Value* v = NewScratch();
    SetReal(v, x);
    return v;
  }
};

}  // namespace mvn
