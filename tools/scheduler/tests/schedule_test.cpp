#include "tools/scheduler/schedule.h"

#include <gtest/gtest.h>

namespace mvn {
namespace {

TEST(ScheduleTest, MoveForwardGoesToTheFirstOccurrenceNotBeforeNow) {
  struct Case {
    DateTimePayload next;
    std::int32_t interval;
    DateTimePayload now;
    DateTimePayload expected;
    int skipped;
  };
  const Case cases[] = {
      // Not in the past: nothing moves.
      {{100, 3600}, 60, {100, 3600}, {100, 3600}, 0},
      {{100, 7200}, 60, {100, 3600}, {100, 7200}, 0},
      // 3.5 intervals late: 4 intervals on, half an interval ahead.
      {{100, 19800}, 3600, {100, 32400}, {100, 34200}, 4},
      // Exactly on an occurrence: that occurrence, not the next.
      {{100, 0}, 600, {100, 1800}, {100, 1800}, 3},
      // Across midnight, seconds carried into days.
      {{100, 86000}, 1000, {101, 500}, {101, 600}, 1},
      // No interval: a run once is never moved.
      {{100, 0}, 0, {200, 0}, {100, 0}, 0},
      // A gap of a whole century with the shortest interval: the count
      // stops at 32767, the time is still right.
      {{2, 0}, 1, {73050, 5}, {73050, 5}, 32767},
  };
  for (const Case& c : cases) {
    DateTimePayload next = c.next;
    EXPECT_EQ(MoveForward(next, c.interval, c.now), c.skipped) << c.next.day << " " << c.next.second;
    EXPECT_EQ(next.day, c.expected.day);
    EXPECT_EQ(next.second, c.expected.second);
  }
}

TEST(ScheduleTest, ItemsKeepTheOrderOfTheirRunsWithOneHeadingADate) {
  Schedule schedule;
  schedule.Insert({1, {10, 500}, 0, "a"});
  schedule.Insert({2, {9, 100}, 0, "b"});
  schedule.Insert({3, {10, 500}, 0, "c"});  // after the item of the same time
  schedule.Insert({4, {10, 100}, 0, "d"});
  const auto rows = schedule.Rows();
  ASSERT_EQ(rows.size(), 6u);
  const int expected_ids[] = {0, 2, 0, 4, 1, 3};
  for (std::size_t n = 0; n < rows.size(); ++n) {
    EXPECT_EQ(rows[n].heading, expected_ids[n] == 0) << n;
    EXPECT_EQ(rows[n].id, expected_ids[n]) << n;
  }
  EXPECT_EQ(rows[2].day, 10);

  // The last item of a date takes its heading with it.
  EXPECT_TRUE(schedule.Remove(2));
  EXPECT_FALSE(schedule.Remove(2));
  EXPECT_TRUE(schedule.Rows().front().heading);
  EXPECT_EQ(schedule.Rows().size(), 4u);
  schedule.RemoveDay(10);
  EXPECT_TRUE(schedule.empty());
}

TEST(ScheduleTest, IdsCountUpWrapAndThenSkipThoseInUse) {
  Schedule schedule;
  EXPECT_EQ(schedule.TakeId(), 1);
  EXPECT_EQ(schedule.TakeId(), 2);
  schedule.Insert({2, {10, 0}, 0, "kept"});
  for (int id = 3; id <= 32767; ++id) ASSERT_EQ(schedule.TakeId(), id);
  // After 32767 the numbers start at 1 again, passing over 2, still in use.
  EXPECT_EQ(schedule.TakeId(), 1);
  EXPECT_EQ(schedule.TakeId(), 3);
  schedule.Clear();
  EXPECT_EQ(schedule.TakeId(), 1);
}

TEST(ScheduleTest, EveryIdInUseLeavesNoneToTake) {
  Schedule schedule;
  for (int id = 1; id <= 32767; ++id) schedule.Insert({*schedule.TakeId(), {10, 0}, 0, "x"});
  EXPECT_FALSE(schedule.TakeId().has_value());
}

}  // namespace
}  // namespace mvn
