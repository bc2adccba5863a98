// Subscripts that read from an array: a[i], a[+n] and a[-n], a[lo : hi].
#include <cmath>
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

inline constexpr int kShiftSyntax = 1241;
inline constexpr int kRangeSyntax = 1242;
inline constexpr int kLastIndex = 32767;

// A new scratch array of `source`'s type holding its elements low..high
// (inside its valid range) at the indices from `first` on; nullptr after
// reporting.
Value* CopyElements(const Value& source, int low, int high, int first) {
  const int count = high - low + 1;
  Value* copy = NewScratch();
  if (copy == nullptr) return nullptr;
  bool ok = false;
  if (source.type == ElementType::kAlpha) {
    ArrayStorage storage;
    ok = AlphaSubArray(source.array, low, high, storage);
    if (ok) {
      copy->type = ElementType::kAlpha;
      copy->flags |= kValueDefined | kValueArray;
      copy->array = storage;
    }
  } else {
    ok = MakeArray(copy, DataType(&source), count);
    if (ok) {
      LockedElements<std::uint64_t> from(source.array);
      LockedElements<std::uint64_t> to(copy->array);
      std::memcpy(&to[0], &from[low - source.array.first], static_cast<std::size_t>(count) * 8);
    }
  }
  if (!ok) {
    ReleaseValue(copy);
    return nullptr;
  }
  copy->array.first = static_cast<std::int16_t>(first);
  copy->array.last = static_cast<std::int16_t>(first + count - 1);
  return copy;
}

// a[+n] and a[-n] for a shift by h (negated for a[-n]): index k of the
// result is index k + h of a.
Value* Shifted(Value* array, int h) {
  const int first = array->array.first;
  const int last = array->array.last;
  if (first - h >= 1) {
    // The indices are 16-bit: a shift that would carry the last index past
    // 32767 is refused instead of wrapping it round.
    if (last - h > kLastIndex) {
      ReportError(1426, "Shift amount", RangeText(last - kLastIndex, last));
      return nullptr;
    }
    Value* copy = CopyValue(array);
    if (copy == nullptr) return nullptr;
    copy->array.first = static_cast<std::int16_t>(first - h);
    copy->array.last = static_cast<std::int16_t>(last - h);
    return copy;
  }
  // Elements that would fall below index 1 are dropped.
  if (h < 1 || h > last) {
    ReportError(1426, "Shift amount", RangeText(1, last));
    return nullptr;
  }
  if (!CheckElementCount(last - h)) return nullptr;
  return CopyElements(*array, h + 1, last, 1);
}

}  // namespace

bool ArrayElement() {
  Value* array = StackValue(1);
  if (!ExpectArray(array)) return false;
  const std::optional<int> index = GetRangedInt(StackValue(0), array->array.first, array->array.last, "Subscript");
  if (!index) return false;
  Value* element = NewScratch();
  if (element == nullptr) return false;
  if (array->type == ElementType::kAlpha) {
    std::string_view text;
    AlphaElement(*array, *index, text);
    if (!SetString(*element, text.data(), static_cast<int>(text.size()))) {
      ReleaseValue(element);
      return false;
    }
  } else if (array->type == ElementType::kDateTime) {
    const DateTimePayload date = LockedElements<DateTimePayload>(array->array)[*index - array->array.first];
    element->SetDateTime(date.day, date.second);
  } else {
    element->SetReal(LockedElements<double>(array->array)[*index - array->array.first]);
  }
  return ReplaceOperands(2, element);
}

bool ShiftArray(bool negative) {
  const std::optional<std::int16_t> amount = GetShort(StackValue(0));
  if (!amount) return ReportError(kShiftSyntax);
  Value* array = StackValue(1);
  if (!ExpectArray(array)) return ReportError(kShiftSyntax);
  Value* shifted = Shifted(array, negative ? -*amount : *amount);
  if (shifted == nullptr) return false;
  return ReplaceOperands(2, shifted);
}

bool ArrayRange() {
  Value* array = StackValue(2);
  if (!ExpectArray(array)) return ReportError(kRangeSyntax);
  const std::optional<int> high = GetRangedInt(StackValue(0), array->array.first, array->array.last, "Range high");
  if (!high) return ReportError(kRangeSyntax);
  const std::optional<int> low = GetRangedInt(StackValue(1), array->array.first, *high, "Range low");
  if (!low) return ReportError(kRangeSyntax);
  Value* range = CopyElements(*array, *low, *high, *low);
  if (range == nullptr) return false;
  return ReplaceOperands(3, range);
}

}  // namespace mvn
