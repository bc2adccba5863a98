// Posts between two processes are handed over in the order they were
// numbered, whatever order they come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dde/dde_order.h"

namespace {

TEST(DdePostOrder, PostsAreDueInTheirSendersOrder) {
  const struct {
    const char* what;
    std::vector<int> arrivals;  // numbers in the order they come
    std::vector<std::vector<int>> due;  // what each arrival makes due
  } cases[] = {
      {"in order", {1, 2, 3}, {{1}, {2}, {3}}},
      {"the first comes last", {2, 3, 4, 1, 5}, {{}, {}, {}, {1, 2, 3, 4}, {5}}},
      {"a gap in the middle", {1, 3, 2}, {{1}, {}, {2, 3}}},
      {"a number already passed", {1, 2, 1}, {{1}, {2}, {1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PostOrder<int> order;
    for (std::size_t i = 0; i < c.arrivals.size(); ++i) {
      EXPECT_EQ(order.Arrived(":1.7", static_cast<std::uint64_t>(c.arrivals[i]), c.arrivals[i]), c.due[i]);
    }
  }
}

TEST(DdePostOrder, SendersAndReceiversCountApart) {
  PostOrder<int> order;
  EXPECT_EQ(order.Next(":1.7"), 1u);
  EXPECT_EQ(order.Next(":1.7"), 2u);
  EXPECT_EQ(order.Next(":1.8"), 1u);
  // Each sender's posts wait only for that sender's earlier ones.
  EXPECT_EQ(order.Arrived(":1.7", 2, 72), std::vector<int>{});
  EXPECT_EQ(order.Arrived(":1.8", 1, 81), std::vector<int>{81});
  EXPECT_EQ(order.Arrived(":1.7", 1, 71), (std::vector<int>{71, 72}));
  // A process that left starts again from 1 (bus names are not reused, but
  // nothing of it may be kept).
  order.Forget(":1.7");
  EXPECT_EQ(order.Next(":1.7"), 1u);
  EXPECT_EQ(order.Arrived(":1.7", 1, 1), std::vector<int>{1});
}

TEST(DdePostOrder, ASenderThatLostCountIsNotHeldForEver) {
  PostOrder<int> order;
  std::vector<int> due;
  // Number 1 never comes: once too many are held, they go in order.
  for (int n = 2; n <= static_cast<int>(PostOrder<int>::kMostHeld) + 2; ++n) {
    for (int post : order.Arrived(":1.9", static_cast<std::uint64_t>(n), n)) due.push_back(post);
  }
  ASSERT_EQ(due.size(), PostOrder<int>::kMostHeld + 1);
  EXPECT_EQ(due.front(), 2);
  EXPECT_EQ(due.back(), static_cast<int>(PostOrder<int>::kMostHeld) + 2);
  EXPECT_EQ(order.Arrived(":1.9", PostOrder<int>::kMostHeld + 3, 0), std::vector<int>{0});
}

}  // namespace
