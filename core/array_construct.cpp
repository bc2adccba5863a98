// The array constructor {item1, item2, ...}: the items' elements one after
// the other in a new array with the range 1..total.
#include <cstring>
#include <vector>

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

// The per-element size of real, integer-form and date-time array blocks.
inline constexpr std::size_t kElementBytes = 8;

// A scalar item contributes one element.
int ItemCount(const Value* item) { return item->IsArray() ? item->ElementCount() : 1; }

// StackValue(count - 1) is the first item written, so the downward loop copies items in source
// order. Array elements are copied as raw bytes from their block, and a scalar's 8 bytes come from
// ScalarBits. `total` must equal the sum of ItemCount.
bool JoinNumbers(Value* result, ElementType type, int total, int count) {
  if (!MakeArray(result, type, total)) return false;
  std::byte* to = BlockLock(result->array.block);
  for (int i = count - 1; i >= 0; --i) {
    const Value* item = StackValue(i);
    if (item->IsArray()) {
      const std::size_t bytes = static_cast<std::size_t>(item->ElementCount()) * kElementBytes;
      std::memcpy(to, BlockLock(item->array.block), bytes);
      BlockUnlock(item->array.block);
      to += bytes;
    } else {
      const std::uint64_t bits = ScalarBits(item);
      std::memcpy(to, &bits, kElementBytes);
      to += kElementBytes;
    }
  }
  BlockUnlock(result->array.block);
  return true;
}

// Items are gathered in the same source order as JoinNumbers; the new range is 1..AlphaCount of
// the joined block.
bool JoinStrings(Value* result, int count) {
  std::vector<AlphaPiece> pieces;
  pieces.reserve(static_cast<std::size_t>(count));
  for (int i = count - 1; i >= 0; --i) {
    const Value* item = StackValue(i);
    pieces.push_back(item->IsArray() ? AlphaPiece::Elements(item->array.block, 0, item->ElementCount())
                                     : AlphaPiece::String(item->string, 1));
  }
  const BlockHandle block = AlphaJoin(pieces);
  if (block == 0) return false;
  result->type = ElementType::kAlpha;
  result->flags |= kValueDefined | kValueArray;
  result->array = {block, 1, static_cast<std::int16_t>(AlphaCount(block))};
  return true;
}

}  // namespace

// The first pass checks every item before anything is allocated: each must be data of the same
// DataType as the first item, and counts are summed in a long. {1, a two-element array, 3} gives
// total 4. With count 0 the total is 0, which CheckElementCount refuses.
bool ConstructArray(int count) {
  long total = 0;
  for (int i = count - 1; i >= 0; --i) {
    const Value* item = StackValue(i);
    if (item == nullptr || !item->IsData()) return ReportError(1451);
    if (DataType(item) != DataType(StackValue(count - 1))) return ReportError(1452);
    total += ItemCount(item);
  }
  if (!CheckElementCount(total)) return false;
  Value* result = NewScratch();
  if (result == nullptr) return false;
  const ElementType type = DataType(StackValue(count - 1));
  const bool made = type == ElementType::kAlpha ? JoinStrings(result, count)
                                                : JoinNumbers(result, type, static_cast<int>(total), count);
  // The scratch value is released so a failed join leaves the stack operands untouched.
  if (!made) {
    ReleaseValue(result);
    return false;
  }
  return ReplaceOperands(count, result);
}

}  // namespace mvn
