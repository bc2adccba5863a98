// Index and date-time label ladders and the walk over them: which elements
// get labels and ticks, independent of any window.
#include "views/chart/chart_ladder.h"

#include <gtest/gtest.h>

#include <vector>

namespace mvn {
namespace {

constexpr int W = kWholeRange;

TEST(ChartLadder, IndexLabelIntervalIsTheFirstThatKeepsLabelsApart) {
  struct Case {
    double scale;  // pixels per element
    int spacing;   // least label spacing (5/2 of the widest label)
    int min_tick;
    IntervalLadder ladder;
  };
  const Case cases[] = {
      // 0..140 in a wide body: labels every 10 with minor ticks every 2
      // (the smallest divisor that keeps 6 pixels apart).
      {4.0, 37, 6, {W, W, W, 10, -2}},
      // Narrower: labels every 20, minor ticks every 5 (2 is under 6 pixels).
      {1.5, 25, 6, {W, W, W, 20, -5}},
      // Every element labelled, no room for minor ticks below 1.
      {30.0, 20, 6, {W, W, W, W, 1}},
      // Labels every 5; 1-element minor ticks fit.
      {8.0, 37, 6, {W, W, W, 5, -1}},
      // Even 5000 elements are too narrow: one label block.
      {0.001, 30, 6, {W, W, W, W, W}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IndexLadder(c.scale, c.spacing, c.min_tick), c.ladder) << c.scale;
  }
}

TEST(ChartLadder, DateTimeLadderKeepsTheProgramsIntervalsAboveTheLabels) {
  struct Case {
    std::vector<int> user;
    double scale;
    int spacing;
    IntervalLadder ladder;
  };
  const Case cases[] = {
      // Years of 12 months: months are labelled, no interval below them.
      {{12, 1}, 10.0, 25, {W, W, W, 12, -1}},
      {{12, 3, 1}, 10.0, 25, {W, W, 12, 3, -1}},
      // Too narrow for even the first interval: doubled until it fits.
      {{7, 1}, 1.0, 25, {W, W, W, 28, -7}},
      // One interval, wide enough, no minor ticks.
      {{5}, 10.0, 25, {W, W, W, W, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTimeLadder(c.user, c.scale, c.spacing, 6), c.ladder) << c.user.size() << " " << c.scale;
  }
}

std::vector<int> Elements(const std::vector<Mark>& marks, MarkKind kind) {
  std::vector<int> out;
  for (const Mark& m : marks)
    if (m.kind == kind) out.push_back(m.element);
  return out;
}

TEST(ChartLadder, WalkGivesLabelsAndMinorTicksInOrder) {
  MarkWalkSetup s;
  s.ladder = {W, W, W, 10, -2};
  s.first_x = 0;
  s.first_visible = 0;
  s.last_visible = 30;
  s.scale = 4;
  s.origin = 100;
  s.want_minor = true;
  const std::vector<Mark> marks = AllMarks(s);
  EXPECT_EQ(Elements(marks, MarkKind::kLabel), (std::vector<int>{0, 10, 20, 30}));
  EXPECT_EQ(Elements(marks, MarkKind::kSmall), (std::vector<int>{2, 4, 6, 8, 12, 14, 16, 18, 22, 24, 26, 28}));
  EXPECT_TRUE(Elements(marks, MarkKind::kMiddle).empty());
  EXPECT_EQ(marks.front().x, 100);
  EXPECT_EQ(marks[1].x, 108);
  // Without minor marks only the labels.
  s.want_minor = false;
  EXPECT_EQ(Elements(AllMarks(s), MarkKind::kLabel), (std::vector<int>{0, 10, 20, 30}));
  EXPECT_EQ(AllMarks(s).size(), 4u);
}

TEST(ChartLadder, MiddleTickHalfwayBetweenLabels) {
  MarkWalkSetup s;
  s.ladder = {W, W, W, 10, -5};
  s.first_x = 0;
  s.last_visible = 20;
  s.want_minor = true;
  const std::vector<Mark> marks = AllMarks(s);
  EXPECT_EQ(Elements(marks, MarkKind::kMiddle), (std::vector<int>{5, 15}));
}

TEST(ChartLadder, LabelsStayOnTheirElementsWhileScrolling) {
  MarkWalkSetup s;
  s.ladder = {W, W, W, W, 10};
  s.first_x = 0;
  s.first_visible = 13;
  s.last_visible = 47;
  s.scale = 2;
  s.origin = 10 - 26;  // body left 10, scrolled by 13 elements
  const std::vector<Mark> marks = AllMarks(s);
  EXPECT_EQ(Elements(marks, MarkKind::kLabel), (std::vector<int>{20, 30, 40}));
  EXPECT_EQ(marks.front().x, 10 + 14);
}

TEST(ChartLadder, NestedIntervalsRestartAtEachBlock) {
  // Blocks of 7 labelled every 3: 0, 3, 6, then the next block at 7.
  MarkWalkSetup s;
  s.ladder = {W, W, 7, 3, W};
  s.first_x = 0;
  s.last_visible = 20;
  EXPECT_EQ(Elements(AllMarks(s), MarkKind::kLabel), (std::vector<int>{0, 3, 6, 7, 10, 13, 14, 17, 20}));
}

}  // namespace
}  // namespace mvn
