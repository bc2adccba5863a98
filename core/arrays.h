// Creating and resizing arrays.
//
// An array holds at most 8189 elements (8-byte elements in one 64 KB block)
// and its valid range first..last uses signed 16-bit indices. Real,
// integer-form and date-time arrays hold 8 bytes per element, the element
// `first` at offset 0; alpha arrays use the alpha array block layout.
#pragma once

#include <span>

#include "core/heap.h"
#include "core/value.h"

namespace mvn {

// Makes the value a defined array of `count` elements of the type with the
// valid range 1..count: zeros, day 0 second 0, or empty strings. Fails after
// reporting 1426 (count outside 1..8189) or 1434 "Not enough memory for
// array."; the value is then unchanged.
bool MakeArray(Value* value, ElementType type, int count);
inline bool MakeRealArray(Value* value, int count) { return MakeArray(value, ElementType::kReal, count); }
// Makes the value a real array holding `elements` (valid range 1..n); fails
// as MakeArray does.
bool MakeRealArrayOf(Value* value, std::span<const double> elements);

// Gives an array `count` elements: the first index stays and the last becomes
// first + count - 1. New elements are fill elements. Fails after reporting
// (1426 when the count is outside 1..8189 or the last index would pass
// 32767, 1434 or an alpha array message when memory is short); the value is
// then unchanged.
bool ResizeArray(Value* value, int count);

// The elements of a numeric array block, locked while the object lives.
// Index 0 is the first element of the valid range.
template <typename T>
class LockedElements {
 public:
  explicit LockedElements(const ArrayStorage& array)
      : block_(array.block), data_(reinterpret_cast<T*>(BlockLock(array.block))) {}
  ~LockedElements() {
    if (data_ != nullptr) BlockUnlock(block_);
  }
  LockedElements(const LockedElements&) = delete;
  LockedElements& operator=(const LockedElements&) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  T& operator[](int i) const { return data_[i]; }

 private:
  BlockHandle block_;
  T* data_;
};

}  // namespace mvn
