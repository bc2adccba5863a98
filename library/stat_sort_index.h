// The index sort of StatRank and StatSort: the 16-bit positions 0..n-1 of a
// range are sorted by their keys, the elements themselves never move.
//
// The sorted range is first..last of the key array; position p stands for
// index first + p. Equal keys end up in whatever order the partitioning
// leaves them (the sort is not stable).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/heap.h"
#include "core/value.h"

namespace mvn {

class IndexSort {
 public:
  IndexSort() = default;
  ~IndexSort();
  IndexSort(const IndexSort&) = delete;
  IndexSort& operator=(const IndexSort&) = delete;

  // Sorts the positions of first..last (within the valid range of `keys`, a
  // data array). False after reporting 1230 "Not enough memory for
  // intermediate result." or a stop.
  bool Sort(const Value& keys, int first, int last);

  int Count() const { return count_; }
  // The position of the k-th smallest key.
  int operator[](int k) const { return positions_[k]; }
  // The keys at two positions compared: below 0, 0 or above 0 as p's key
  // is less than, equal to or neither of those to q's.
  int Compare(int p, int q) const;
  bool Less(int p, int q) const { return Compare(p, q) < 0; }
  bool Equal(int p, int q) const { return Compare(p, q) == 0; }

 private:
  bool SortPart(int low, int high);
  int Partition(int low, int high);
  void OrderSmallPart(int low, int high);
  void SwapAt(int i, int j);
  bool ChargeStopBudget(int length);

  BlockHandle positions_block_ = 0;
  std::uint16_t* positions_ = nullptr;
  int count_ = 0;
  ElementType key_type_ = ElementType::kReal;
  BlockHandle key_block_ = 0;
  const std::byte* key_elements_ = nullptr;
  int offset_ = 0;  // block position of position 0's key
  int budget_ = 0;
  int reload_ = 0;
};

}  // namespace mvn
