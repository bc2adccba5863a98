// Gathering elements by position: numeric elements 8 bytes at a time,
// strings collected first and packed into one new alpha block.
#include "library/stat_gather.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "core/alpha_array.h"
#include "core/arrays.h"
#include "core/element_engine.h"
#include "core/symbol_table.h"
#include "library/numeric_results.h"
#include "library/numeric_walk.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

bool GatherStrings(const Value& data, int count, int first, const std::function<int(int)>& position,
                   Value* result) {
  // The views point into data's own block; they are only read, and only packed into a new block
  // once every position has been collected.
  std::vector<std::string_view> texts(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    texts[static_cast<std::size_t>(k)] = AlphaBlockElement(data.array.block, position(k));
    // Checks for a stop after each element; a stop returns false before any block is made, leaving
    // `result` unchanged.
    if (WalkStopped(k + 1, count, kStringChunk)) return false;
  }
  const BlockHandle block = AlphaBlockOf(texts);
  // A zero handle means packing failed, so `result` is left as it was.
  if (block == 0) return false;
  // The new range runs first..first + count - 1; for example, first 1 and count 3 give 1..3.
  SetArrayBlock(result, ElementType::kAlpha, block, first, first + count - 1);
  return true;
}

bool CopyByPosition(const Value& data, int count, const std::function<int(int)>& position,
                    const ArrayStorage& gathered) {
  const LockedElements<double> from(data.array);
  const LockedElements<double> to(gathered);
  if (!from || !to) return ReportError(1434);
  for (int k = 0; k < count; ++k) {
    // Copies raw 8-byte elements, so date-times pass through unchanged even though they are read
    // as doubles.
    std::memcpy(&to[k], &from[position(k)], sizeof(double));
    if (WalkStopped(k + 1, count, kSimpleChunk)) return false;
  }
  return true;
}

// Reals and date-times alike are 8 bytes an element.
bool GatherNumbers(const Value& data, int count, int first, const std::function<int(int)>& position,
                   Value* result) {
  Value gathered;
  // Built in a local value so that `result` is touched only after every copy succeeds.
  if (!MakeArrayOver(&gathered, data.type, first, first + count - 1)) return false;
  if (!CopyByPosition(data, count, position, gathered.array)) {
    // Drops the half-filled block on failure.
    ClearValue(&gathered);
    return false;
  }
  SetArrayBlock(result, gathered.type, gathered.array.block, first, first + count - 1);
  return true;
}

}  // namespace

bool GatherElements(const Value& data, int count, int first, const std::function<int(int)>& position,
                    Value* result) {
  // Any type other than alpha is treated as 8-byte elements.
  if (data.type == ElementType::kAlpha) return GatherStrings(data, count, first, position, result);
  return GatherNumbers(data, count, first, position, result);
}

}  // namespace mvn
