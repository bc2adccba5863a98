/*
 * Picks the five-entry interval ladder for an index or date-time x-axis and walks it to yield each
 * label and tick position in element order. IndexLadder and DateTimeLadder run during layout and
 * store one ladder per label row. The drawing code wraps that ladder in a MarkWalkSetup and calls
 * MarkWalk::Next until it returns false. The walk keeps one counter per ladder level, each
 * counting steps of its interval inside the current block of the level above. Smaller intervals
 * therefore restart at the start of every larger block, and the element position is the sum of the
 * counters.
 */
#include "views/chart/chart_ladder.h"

#include <algorithm>
#include <cmath>

#include "views/chart/chart_axis.h"

namespace mvn {
namespace {

// These are the label candidates, smallest first. The first whose pixel width reaches
// label_spacing becomes the label interval.
constexpr std::array<int, 12> kIndexIntervals = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};

// The cap is the absolute value kWholeRange, not an offset from the block's start.
long CapWhole(long value) { return std::min<long>(value, kWholeRange); }

}  // namespace

IntervalLadder IndexLadder(double scale, int label_spacing, int min_tick) {
  std::size_t label_at = kIndexIntervals.size();
  for (std::size_t i = 0; i < kIndexIntervals.size(); ++i) {
    if (RoundHalfAway(kIndexIntervals[i] * scale) >= label_spacing) {
      label_at = i;
      break;
    }
  }
  // Even 5000 elements are too narrow: one label, at the first element (the
  // last element's label is drawn in any case when it does not overlap).
  if (label_at == kIndexIntervals.size()) return {kWholeRange, kWholeRange, kWholeRange, kWholeRange, kWholeRange};
  const int label = kIndexIntervals[label_at];
  int minor = 0;
  // Minor candidates go down from just below the label. The scan stops below a tenth of the label
  // or at the first interval too narrow, and skips intervals that do not divide the label.
  // Example: scale 2, label_spacing 50, min_tick 6 give label 50; 20 is skipped, 10 and 5 fit, and
  // 2 is under a tenth, so the ladder is {W, W, W, 50, -5}.
  for (std::size_t i = label_at; i-- > 0;) {
    const int e = kIndexIntervals[i];
    if (10 * e < label) break;
    if (label % e != 0) continue;
    if (static_cast<int>(e * scale) < min_tick) break;
    minor = e;
  }
  // Without minor ticks, the label interval takes the last slot as a positive step, so every mark
  // is a label.
  if (minor == 0) return {kWholeRange, kWholeRange, kWholeRange, kWholeRange, label};
  return {kWholeRange, kWholeRange, kWholeRange, label, -minor};
}

IntervalLadder DateTimeLadder(const std::vector<int>& user, double scale, int label_spacing, int min_tick) {
  IntervalLadder ladder{kWholeRange, kWholeRange, kWholeRange, kWholeRange, kWholeRange};
  if (user.empty()) return ladder;
  std::size_t label_at = 0;
  int label = user[0];
  int minor = 0;
  // The scan assumes intervals run largest first: it moves on while the next one still fits,
  // stopping at the smallest that fits. minor ends as the smallest later interval whose truncated
  // width reaches min_tick.
  if (RoundHalfAway(user[0] * scale) >= label_spacing) {
    while (label_at + 1 < user.size() && RoundHalfAway(user[label_at + 1] * scale) >= label_spacing) ++label_at;
    label = user[label_at];
    for (std::size_t i = label_at + 1; i < user.size(); ++i) {
      if (static_cast<int>(user[i] * scale) >= min_tick) minor = user[i];
    }
  } else {
    // Too narrow even for the widest interval: double it until labels fit,
    // with minor ticks at the first multiple (below the label interval)
    // that is wide enough.
    long doubled = user[0];
    while (RoundHalfAway(doubled * scale) < label_spacing && doubled < kWholeRange) doubled *= 2;
    label = static_cast<int>(CapWhole(doubled));
    // Example: a single interval of 60 at scale 0.1 with spacing 25 doubles to 480 (48 pixels).
    // With min_tick 6, the first multiple wide enough is 60 itself.
    for (long m = user[0]; m < label; m *= 2) {
      if (static_cast<int>(m * scale) >= min_tick) {
        minor = static_cast<int>(m);
        break;
      }
    }
    label_at = 0;
  }
  // Filled from the right: -minor, the label interval, then the program's
  // intervals before the label interval.
  int slot = 4;
  if (minor > 0) ladder[slot--] = -minor;
  ladder[slot--] = label;
  const bool doubled = label != user[label_at];
  // Larger program intervals are kept only when the label was not doubled. Example: {60, 15, 5} at
  // scale 2, spacing 25, min_tick 6 gives {W, W, 60, 15, -5}.
  if (!doubled) {
    for (std::size_t i = label_at; i-- > 0 && slot >= 0;) ladder[slot--] = user[i];
  }
  return ladder;
}

MarkWalk::MarkWalk(const MarkWalkSetup& setup) : setup_(setup) {}

int MarkWalk::Position() const {
  return static_cast<int>(counter_[0] + counter_[1] + counter_[2] + counter_[3] + counter_[4]);
}

// When a level's counter reaches the parent's interval, the parent steps on and the walk climbs.
// Otherwise the level's block ends at the smaller of the parent's limit and the position plus its
// interval, so a block is clipped at each larger boundary. Level 0 starts at first_x and ends the
// walk once it passes the last visible element.
bool MarkWalk::Descend(int level) {
  const IntervalLadder& in = setup_.ladder;
  while (true) {
    if (level == 0) {
      if (counter_[0] > setup_.last_visible) return false;
      limit_[0] = CapWhole(counter_[0] + in[0]);
      counter_[1] = 0;
      level = 1;
      continue;
    }
    if (in[level - 1] <= counter_[level]) {
      counter_[level - 1] += in[level - 1];
      --level;
      continue;
    }
    long sum = 0;
    for (int k = 0; k <= level; ++k) sum += counter_[k];
    limit_[level] = std::min(limit_[level - 1], CapWhole(sum + in[level]));
    if (level < 4) counter_[level + 1] = 0;
    if (level == 3) {
      counter_[4] = 0;
      return true;
    }
    ++level;
  }
}

bool MarkWalk::AdvanceBlock() {
  while (true) {
    // Clipping can leave a block empty, with its start already at limit_[3]; such blocks are
    // skipped. With a whole-range level 3 there is only one block.
    if (Position() < limit_[3]) return true;
    if (setup_.ladder[3] == kWholeRange) return false;
    counter_[3] += setup_.ladder[3];
    if (!Descend(3)) return false;
  }
}

bool MarkWalk::Next(Mark& mark) {
  const IntervalLadder& in = setup_.ladder;
  while (!ended_) {
    MarkKind kind = MarkKind::kLabel;
    // The first call sets the counters at first_x, so marks do not depend on the scroll. Elements
    // before first_visible are skipped further down.
    if (!started_) {
      started_ = true;
      counter_ = {setup_.first_x, 0, 0, 0, 0};
      if (!Descend(0) || !AdvanceBlock()) {
        ended_ = true;
        return false;
      }
    } else {
      const int step = std::abs(in[4]);
      counter_[4] += step;
      // When minor ticks exist but are unwanted, the walk leaves the block at once, so each step
      // yields a label at the next block's start.
      if (Position() >= limit_[3] || (in[4] < 0 && !setup_.want_minor)) {
        counter_[3] += in[3];
        counter_[4] = 0;
        if (in[3] == kWholeRange || !Descend(3) || !AdvanceBlock()) {
          ended_ = true;
          return false;
        }
      } else if (in[4] < 0) {
        // Example: ladder {W, W, W, 50, -5} gives a label at each block start, a middle tick at
        // +25, and small ticks at the other multiples of 5.
        kind = 2 * counter_[4] == in[3] ? MarkKind::kMiddle : MarkKind::kSmall;
      }
    }
    const int position = Position();
    if (position > setup_.last_visible) {
      ended_ = true;
      return false;
    }
    if (position < setup_.first_visible) continue;
    mark.element = position;
    mark.kind = kind;
    // This is the same mapping as ElementX, so marks line up with plotted points.
    mark.x = RoundHalfAway((position - setup_.first_x) * setup_.scale) + setup_.origin;
    return true;
  }
  return false;
}

std::vector<Mark> AllMarks(const MarkWalkSetup& setup) {
  std::vector<Mark> marks;
  MarkWalk walk(setup);
  Mark mark;
  while (walk.Next(mark)) marks.push_back(mark);
  return marks;
}

}  // namespace mvn
