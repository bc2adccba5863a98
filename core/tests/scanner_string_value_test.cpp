/*
 * Checks that a scanned string constant becomes an unnamed alpha value whose text has each doubled
 * quote collapsed to one.
 */
#include <gtest/gtest.h>

#include "core/scanner.h"
#include "core/strings.h"
#include "core/tests/symbol_fixture.h"

namespace mvn {
namespace {

using ScannerStringValueTest = SymbolTest;

TEST_F(ScannerStringValueTest, DoubledQuotesBecomeOne) {
  ScannerState state;
  SetUpScan(state, "\"say \"\"hi\"\"\"", 0);
  ASSERT_EQ(NextToken(state), Token::kString);
  Value* value = StringConstantValue(state);
  ASSERT_NE(value, nullptr);
  EXPECT_FALSE(value->IsNamed());
  EXPECT_EQ(value->type, ElementType::kAlpha);
  EXPECT_EQ(StringText(value->string), "say \"hi\"");
  // Eight characters: say, the space, a quote, hi and a quote, counted after collapsing.
  EXPECT_EQ(value->string.length, 8);
  ReleaseValue(value);
}

}  // namespace
}  // namespace mvn
