// Where the labels and ticks of an index or date-time x-axis go: the
// interval ladder chosen for a row of labels, and the integer walk over the
// elements that yields the marks in order. Labels stay on the same elements
// while the view scrolls, since the walk always starts at the first x
// element.
#pragma once

#include <array>
#include <vector>

namespace mvn {

// Five intervals in elements, largest first. kWholeRange is one block
// covering everything; a negative last entry -m puts unlabelled minor ticks
// every m elements.
inline constexpr int kWholeRange = 32767;
using IntervalLadder = std::array<int, 5>;

// The ladder of an index x-axis: label_spacing is the least distance in
// pixels between labels, min_tick the least between minor ticks.
IntervalLadder IndexLadder(double scale, int label_spacing, int min_tick);
// The ladder of a date-time row from the program's intervals (largest
// first, 1 to 5 of them).
IntervalLadder DateTimeLadder(const std::vector<int>& user_intervals, double scale, int label_spacing, int min_tick);

enum class MarkKind { kLabel = 0, kMiddle = 1, kSmall = 2 };

struct Mark {
  int element = 0;
  int x = 0;  // pixels
  MarkKind kind = MarkKind::kLabel;
};

struct MarkWalkSetup {
  IntervalLadder ladder{};
  bool want_minor = false;
  int first_x = 0;        // the axis's first element
  int first_visible = 0;
  int last_visible = 0;
  double scale = 1;       // pixels per element
  int origin = 0;         // pixel of the first x element
};

class MarkWalk {
 public:
  explicit MarkWalk(const MarkWalkSetup& setup);
  // The next mark in the visible elements; false at the end.
  bool Next(Mark& mark);

 private:
  // Levels 0..3 of the walk from `level`: sets the limits down to level 3.
  // False when the walk has passed the last visible element.
  bool Descend(int level);
  // Moves to the next block of level 3 and its first position; false at the end.
  bool AdvanceBlock();
  int Position() const;

  MarkWalkSetup setup_;
  std::array<long, 5> counter_{};
  std::array<long, 4> limit_{};
  bool started_ = false;
  bool ended_ = false;
};

// Every mark at once (tests, printing).
std::vector<Mark> AllMarks(const MarkWalkSetup& setup);

}  // namespace mvn
