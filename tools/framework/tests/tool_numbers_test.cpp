// The shared counter behind XxxQUnique.
#include <gtest/gtest.h>

#include <vector>

#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

TEST(ToolNumbersTest, TheCounterSkipsNumbersInUseAndWraps) {
  std::vector<bool> in_use(32768, false);
  in_use[2] = in_use[3] = true;
  int counter = 0;
  EXPECT_EQ(NextFreeNumber(counter, in_use), 1);
  EXPECT_EQ(NextFreeNumber(counter, in_use), 4);
  counter = 32766;
  EXPECT_EQ(NextFreeNumber(counter, in_use), 32767);
  EXPECT_EQ(NextFreeNumber(counter, in_use), 1);  // after 32767 it goes on at 1
}

// Every number in use: the search ends with nothing instead of going round
// for ever, and the counter stays.
TEST(ToolNumbersTest, EveryNumberInUseEndsTheSearch) {
  std::vector<bool> in_use(32768, true);
  int counter = 41;
  EXPECT_EQ(NextFreeNumber(counter, in_use), std::nullopt);
  EXPECT_EQ(counter, 41);
  in_use[40] = false;
  EXPECT_EQ(NextFreeNumber(counter, in_use), 40);
}

}  // namespace
}  // namespace mvn
