// Scalar and array results of the numeric built-ins.
#include "library/numeric_results.h"

#include "core/alpha_array.h"
#include "core/arrays.h"
#include "core/symbol_table.h"

namespace mvn {

bool MakeArrayOver(Value* value, ElementType type, int first, int last) {
  // The element count comes from the range; for example, first 2 and last 5 gives 4. The bounds
  // are stored only after MakeArray succeeds, so a failure leaves the value as it was.
  if (!MakeArray(value, type, last - first + 1)) return false;
  value->array.first = static_cast<std::int16_t>(first);
  value->array.last = static_cast<std::int16_t>(last);
  return true;
}

void SetArrayBlock(Value* value, ElementType type, BlockHandle block, int first, int last) {
  // Drops the old data before the block is attached. The bounds are stored narrowed to 16 bits.
  ClearValue(value);
  value->type = type;
  value->flags |= kValueDefined | kValueArray;
  value->array = {block, static_cast<std::int16_t>(first), static_cast<std::int16_t>(last)};
}

BlockHandle AlphaBlockOf(const std::vector<std::string_view>& texts) {
  std::vector<AlphaPiece> pieces;
  pieces.reserve(texts.size());
  // Each text goes in as its own piece, in the order given.
  for (std::string_view text : texts) pieces.push_back(AlphaPiece::Text(text, 1));
  return AlphaJoin(pieces);
}

}  // namespace mvn
