// The statements a[i] = v and a[lo : hi] = v: storing into an array, which
// grows to cover the indices written, the gap getting fill elements.
#include <algorithm>
#include <cstring>
#include <optional>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/arrays.h"
#include "core/element_engine.h"
#include "core/element_engine_internal.h"
#include "core/eval_stack.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

inline constexpr int kElementSyntax = 1243;
inline constexpr int kSubrangeSyntax = 1245;
inline constexpr int kLastIndex = 32767;
inline constexpr std::size_t kElementBytes = 8;

// A defined target must be a named data value; an array must hold the
// stored value's type.
bool CheckTarget(const Value* target, const Value* value, int type_mismatch) {
  if (!target->IsDefined()) return true;
  if (!target->IsNamed()) return ReportError(1432, DescribeValue(target));
  if (!target->IsData()) return ReportError(1433, DescribeValue(target));
  if (target->IsArray() && DataType(target) != DataType(value)) return ReportError(type_mismatch);
  return true;
}

// Widens a numeric array's valid range to cover low..high. Elements keep
// their indices; new ones are zero bytes, which are the fill elements 0.0
// and day 0 second 0. The caller has checked the element count.
bool CoverIndices(Value* array, int low, int high) {
  const int first = array->array.first;
  const int last = array->array.last;
  const int new_first = std::min(first, low);
  const int new_last = std::max(last, high);
  if (new_first == first && new_last == last) return true;
  const auto count = static_cast<std::size_t>(new_last - new_first + 1);
  if (!BlockResize(array->array.block, count * kElementBytes)) return ReportError(1434);
  const auto moved = static_cast<std::size_t>(first - new_first);
  if (moved > 0) {
    std::byte* elements = BlockLock(array->array.block);
    std::memmove(elements + moved * kElementBytes, elements, static_cast<std::size_t>(last - first + 1) * kElementBytes);
    std::memset(elements, 0, moved * kElementBytes);
    BlockUnlock(array->array.block);
  }
  array->array.first = static_cast<std::int16_t>(new_first);
  array->array.last = static_cast<std::int16_t>(new_last);
  return true;
}

bool StoreNumbers(Value* target, int low, int high, const Value* value) {
  const int count = high - low + 1;
  // Taken before the target changes: the value may be the target itself.
  const bool from_array = value->IsArray();
  const std::uint64_t bits = from_array ? 0 : ScalarBits(value);
  const int source_first = from_array ? value->array.first : 0;
  if (target->IsDataArray()) {
    if (!CoverIndices(target, low, high)) return false;
  } else {
    if (!MakeArray(target, DataType(value), count)) return false;
    target->array.first = static_cast<std::int16_t>(low);
    target->array.last = static_cast<std::int16_t>(high);
  }
  std::byte* to = BlockLock(target->array.block) + static_cast<std::size_t>(low - target->array.first) * kElementBytes;
  if (from_array) {
    // A target that is its own source has kept its elements' indices, so
    // the source lies where it was; memmove copes with the overlap.
    const std::byte* from = BlockLock(value->array.block);
    std::memmove(to, from + static_cast<std::size_t>(source_first - value->array.first) * kElementBytes,
                 static_cast<std::size_t>(count) * kElementBytes);
    BlockUnlock(value->array.block);
  } else {
    for (int k = 0; k < count; ++k) std::memcpy(to + static_cast<std::size_t>(k) * kElementBytes, &bits, kElementBytes);
  }
  BlockUnlock(target->array.block);
  return true;
}

bool StoreStrings(Value* target, int low, int high, const Value* value) {
  ArrayStorage storage = target->IsDataArray() ? target->array : ArrayStorage{};
  // The alpha store builds a new block before it frees the old one, so the
  // target may be its own source.
  const bool stored = value->IsArray() ? AlphaStoreRange(storage, low, high, value->array)
                                       : AlphaStoreRange(storage, low, high, StringText(value->string));
  if (!stored) return false;
  if (!target->IsDataArray()) {
    ClearValue(target);
    target->type = ElementType::kAlpha;
    target->flags |= kValueDefined | kValueArray;
  }
  target->array = storage;
  return true;
}

}  // namespace

// Stores `value` (a scalar for every element, or an array of high - low + 1
// elements taken in order) into low..high of the target. A target scalar
// is replaced by an array; nothing changes when the store fails.
bool StoreRange(Value* target, int low, int high, const Value* value, int type_mismatch) {
  if (!CheckTarget(target, value, type_mismatch)) return false;
  const bool grows = target->IsDataArray();
  const int span = grows ? std::max<int>(target->array.last, high) - std::min<int>(target->array.first, low) + 1
                         : high - low + 1;
  if (!CheckElementCount(span)) return false;
  if (value->type == ElementType::kAlpha) return StoreStrings(target, low, high, value);
  return StoreNumbers(target, low, high, value);
}

bool AssignElement() {
  Value* value = StackValue(0);
  if (!ExpectScalar(value)) return ReportError(kElementSyntax);
  const std::optional<int> index = GetRangedInt(StackValue(1), 1, kLastIndex, "Index");
  if (!index) return ReportError(kElementSyntax);
  if (!StoreRange(StackValue(2), *index, *index, value, 1244)) return false;
  PopValues(3);
  return true;
}

bool AssignSubrange() {
  Value* value = StackValue(0);
  if (!ExpectData(value)) return ReportError(kSubrangeSyntax);
  const std::optional<int> low = GetRangedInt(StackValue(2), 1, kLastIndex, "Low index");
  if (!low) return ReportError(kSubrangeSyntax);
  const std::optional<int> high = GetRangedInt(StackValue(1), *low, kLastIndex, "High index");
  if (!high) return ReportError(kSubrangeSyntax);
  if (value->IsArray() && value->ElementCount() != *high - *low + 1) return ReportError(1247);
  if (!StoreRange(StackValue(3), *low, *high, value, 1246)) return false;
  PopValues(4);
  return true;
}

}  // namespace mvn
