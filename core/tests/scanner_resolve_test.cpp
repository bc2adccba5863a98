#include <gtest/gtest.h>

#include "core/scanner.h"
#include "core/scanner_resolve.h"
#include "core/tests/symbol_fixture.h"

namespace mvn {
namespace {

class ScannerResolveTest : public SymbolTest {
 protected:
  // Scans `text` and stops at its first token.
  void ScanFirst(std::string_view text) {
    SetUpScan(state, text, 0);
    NextToken(state);
  }
  static Value* Define(std::string_view name, ElementType type, std::uint8_t kind = 0) {
    Value* value = Global(name);
    value->type = type;
    value->flags |= kValueDefined;
    value->procedure = {1, 0, kind, 0, 0, 0};
    return value;
  }

  ScannerState state;
};

TEST_F(ScannerResolveTest, ProgramProceduresAndFunctionsBecomeCalls) {
  Value* f = Define("f", ElementType::kProcedure, 1);
  Value* p = Define("p", ElementType::kProcedure, 0);
  SetReal(Global("v"), 2);
  struct Case {
    const char* text;
    Token token;
    Value* resolved;
  };
  for (const Case& c : {Case{"F(1)", Token::kFunction, f}, Case{"p 1", Token::kProcedure, p},
                        Case{"v = 1", Token::kName, Global("v")}, Case{"Sum(x)", Token::kFunction, nullptr},
                        Case{"print", Token::kPrint, nullptr}}) {
    ScanFirst(c.text);
    EXPECT_EQ(ResolveProgramCall(state), c.token) << c.text;
    EXPECT_EQ(state.resolved, c.resolved) << c.text;
  }
}

TEST_F(ScannerResolveTest, AMissingNameIsNotCreatedByTheFirstLook) {
  ScanFirst("fresh = 1");
  EXPECT_EQ(ResolveProgramCall(state), Token::kName);
  EXPECT_EQ(Find("fresh"), nullptr);
  EXPECT_EQ(state.flags & kScanResolved, 0);
  // The assignment then creates it through the same token.
  Value* created = ResolveName(state, LookupMode::kFindOrCreateGlobal);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(Find("FRESH"), created);
}

TEST_F(ScannerResolveTest, ATokenIsResolvedOnlyOnce) {
  ScanFirst("x");
  Value* global = ResolveName(state, LookupMode::kFindOrCreateGlobal);
  ASSERT_NE(global, nullptr);
  // A LOCAL x declared since would be found by a new search; the token keeps
  // what it resolved to.
  Value* local = LookupName("x", LookupMode::kDeclare, 1);
  ASSERT_NE(local, nullptr);
  ASSERT_NE(local, global);
  EXPECT_EQ(ResolveName(state, LookupMode::kFindOnly), global);
  // The next token of the line is resolved afresh.
  SetUpScan(state, "x", 0);
  NextToken(state);
  EXPECT_EQ(ResolveName(state, LookupMode::kFindOnly), local);
  FreeLocals(1);
}

TEST_F(ScannerResolveTest, LongNamesAndPrivateNames) {
  ScanFirst("abcdefghijklmnopEXTRA");
  Value* value = ResolveName(state, LookupMode::kFindOrCreateGlobal);
  EXPECT_EQ(Find("ABCDEFGHIJKLMNOP"), value);

  SetProtectedMode(true);
  ScanFirst("secret");
  Value* secret = ResolveName(state, LookupMode::kFindOrCreateGlobal);
  ASSERT_NE(secret, nullptr);
  EXPECT_TRUE(secret->IsPrivate());
  EXPECT_EQ(Find("secret"), secret);  // filed under its private form's hash
  SetProtectedMode(false);
  EXPECT_EQ(Find("secret"), nullptr);
}

}  // namespace
}  // namespace mvn
