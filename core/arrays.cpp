// Creating and resizing arrays.
#include "core/arrays.h"

#include <algorithm>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {

namespace {

inline constexpr int kNumericElementSize = 8;
inline constexpr int kLastIndex = 32767;

}  // namespace

// The block is made before ClearValue, so a failed allocation leaves the value as it was.
// AlphaArrayFromList reports its own failure; a numeric block failure reports 1434.
bool MakeArray(Value* value, ElementType type, int count) {
  if (!CheckElementCount(count)) return false;
  BlockHandle block = 0;
  if (type == ElementType::kAlpha) {
    block = AlphaArrayFromList(count, "");
    if (block == 0) return false;
  } else {
    block = BlockAlloc(static_cast<std::size_t>(count) * kNumericElementSize);
    if (block == 0) return ReportError(1434);
  }
  ClearValue(value);
  value->type = type;
  value->flags |= kValueDefined | kValueArray;
  value->array = {block, 1, static_cast<std::int16_t>(count)};
  return true;
}

// The upper limit depends on the first index: with first = 32000, most = min(8189, 768) = 768. An
// alpha array shrinks by deleting last+1 up to the old last, and grows by storing an empty string
// at the new last index.
bool ResizeArray(Value* value, int count) {
  if (!ExpectArray(value)) return false;
  const int first = value->array.first;
  // The last index must stay a signed 16-bit number.
  const int most = std::min(kMaxElements, kLastIndex - first + 1);
  if (count < 1 || count > most) {
    ReportError(1426, "Number of elements", RangeText(1, most));
    return false;
  }
  const int last = first + count - 1;
  if (value->type == ElementType::kAlpha) {
    if (count < value->ElementCount()) return AlphaDeleteRange(value->array, last + 1, value->array.last);
    if (count > value->ElementCount()) return AlphaSetIndex(value->array, last, "");
    return true;
  }
  if (!BlockResize(value->array.block, static_cast<std::size_t>(count) * kNumericElementSize))
    return ReportError(1434);
  value->array.last = static_cast<std::int16_t>(last);
  return true;
}

// An empty span gives a count of 0, which MakeArray refuses with 1426. Index 0 of the locked block
// is element 1, and the lock ends when `data` goes out of scope.
bool MakeRealArrayOf(Value* value, std::span<const double> elements) {
  if (!MakeRealArray(value, static_cast<int>(elements.size()))) return false;
  LockedElements<double> data(value->array);
  if (!data) return false;
  for (std::size_t i = 0; i < elements.size(); ++i) data[static_cast<int>(i)] = elements[i];
  return true;
}

}  // namespace mvn
