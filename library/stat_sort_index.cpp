// Quicksort of key positions: median-of-three pivot, parts of two or three
// put in order directly, keys equal to a pivot that came out smallest
// gathered beside it, the smaller part sorted by recursion and the larger
// one by the loop, and a stop check whenever the work budget runs out.
#include "library/stat_sort_index.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "core/alpha_array.h"
#include "core/element_engine.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// Work between stop checks, by key type: comparing strings costs most.
int StopBudget(ElementType type) {
  switch (type) {
    case ElementType::kAlpha:
      return 1000;
    case ElementType::kDateTime:
      return 4000;
    default:
      return 2000;
  }
}

DateTimePayload DateAt(const std::byte* elements, int position) {
  DateTimePayload date;
  std::memcpy(&date, elements + static_cast<std::size_t>(position) * sizeof date, sizeof date);
  return date;
}

double RealAt(const std::byte* elements, int position) {
  double x = 0.0;
  std::memcpy(&x, elements + static_cast<std::size_t>(position) * sizeof x, sizeof x);
  return x;
}

}  // namespace

IndexSort::~IndexSort() {
  if (positions_ != nullptr) BlockUnlock(positions_block_);
  BlockFree(positions_block_);
  if (key_block_ != 0) BlockUnlock(key_block_);
}

int IndexSort::Compare(int p, int q) const {
  const int a = offset_ + p;
  const int b = offset_ + q;
  switch (key_type_) {
    case ElementType::kAlpha:
      return CompareAlpha(AlphaBlockElement(key_block_, a), AlphaBlockElement(key_block_, b));
    case ElementType::kDateTime: {
      const DateTimePayload x = DateAt(key_elements_, a);
      const DateTimePayload y = DateAt(key_elements_, b);
      if (x.day != y.day) return x.day < y.day ? -1 : 1;
      if (x.second != y.second) return x.second < y.second ? -1 : 1;
      return 0;
    }
    default: {
      // A NaN is neither less than nor equal to anything.
      const double x = RealAt(key_elements_, a);
      const double y = RealAt(key_elements_, b);
      if (x < y) return -1;
      return x == y ? 0 : 1;
    }
  }
}

bool IndexSort::Sort(const Value& keys, int first, int last) {
  count_ = last - first + 1;
  positions_block_ = BlockAlloc(static_cast<std::size_t>(count_) * sizeof(std::uint16_t));
  if (positions_block_ == 0) return ReportError(1230);  // "Not enough memory for intermediate result."
  positions_ = reinterpret_cast<std::uint16_t*>(BlockLock(positions_block_));
  key_block_ = keys.array.block;
  key_elements_ = BlockLock(key_block_);
  if (positions_ == nullptr || key_elements_ == nullptr) return ReportError(1230);
  key_type_ = keys.type;
  offset_ = first - keys.array.first;
  reload_ = StopBudget(key_type_);
  budget_ = reload_;
  for (int p = 0; p < count_; ++p) positions_[p] = static_cast<std::uint16_t>(p);
  return SortPart(0, count_ - 1);
}

void IndexSort::SwapAt(int i, int j) { std::swap(positions_[i], positions_[j]); }

bool IndexSort::ChargeStopBudget(int length) {
  budget_ -= length;
  if (budget_ >= 1) return true;
  budget_ = reload_;
  if (ElementChunkStop()) return ReportStopped();
  return true;
}

void IndexSort::OrderSmallPart(int low, int high) {
  if (Less(positions_[low + 1], positions_[low])) SwapAt(low, low + 1);
  if (high == low + 1) return;
  if (Less(positions_[high], positions_[low + 1])) SwapAt(low + 1, high);
  if (Less(positions_[low + 1], positions_[low])) SwapAt(low, low + 1);
}

// Partitions low..high (at least four positions) around a median-of-three
// pivot; returns where the pivot lands. Below it lie the keys less than the
// pivot, above it the others.
int IndexSort::Partition(int low, int high) {
  const int middle = (low + high) / 2;
  if (Less(positions_[middle], positions_[low])) SwapAt(low, middle);
  if (Less(positions_[high], positions_[middle])) SwapAt(middle, high);
  if (Less(positions_[middle], positions_[low])) SwapAt(low, middle);
  SwapAt(middle, high);
  const int pivot = positions_[high];

  int up = low;
  int down = high - 1;
  for (;;) {
    while (Less(positions_[up], pivot)) ++up;  // the pivot itself ends the scan
    while (down > up && !Less(positions_[down], pivot)) --down;
    if (up >= down) break;
    SwapAt(up, down);
    ++up;
    --down;
  }
  SwapAt(up, high);
  return up;
}

bool IndexSort::SortPart(int low, int high) {
  while (high > low) {
    if (high - low < 3) {
      OrderSmallPart(low, high);
      return true;
    }
    if (!ChargeStopBudget(high - low + 1)) return false;
    const int split = Partition(low, high);
    int upper_low = split + 1;
    if (split == low) {
      // The pivot is the smallest key: its equals join it, so that runs of
      // equal keys do not make the sort quadratic.
      for (int k = upper_low; k <= high; ++k) {
        if (Equal(positions_[k], positions_[split])) SwapAt(k, upper_low++);
      }
    }
    if (split - low < high - upper_low + 1) {
      if (!SortPart(low, split - 1)) return false;
      low = upper_low;
    } else {
      if (!SortPart(upper_low, high)) return false;
      high = split - 1;
    }
  }
  return true;
}

}  // namespace mvn
