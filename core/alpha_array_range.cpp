// Alpha arrays as a block with a valid range: storing by index, removing,
// taking and replacing runs of elements.
#include <algorithm>
#include <vector>

#include "core/alpha_array.h"
#include "core/alpha_array_internal.h"
#include "core/arguments.h"
#include "core/heap_words.h"

namespace mvn {
namespace {

// Replaces the elements low..high with `middle` (high - low + 1 elements) by
// rebuilding the block from at most five pieces: the elements before low, the
// gap from the old end to low, the new elements, the gap from high to the old
// start, and the elements after high.
bool StoreRange(ArrayStorage& array, int low, int high, const AlphaPiece& middle) {
  if (array.block == 0) {
    if (!CheckElementCount(static_cast<long>(high) - low + 1)) return false;
    const BlockHandle block = AlphaJoin({&middle, 1});
    if (block == 0) return false;
    array = ArrayStorage{block, static_cast<std::int16_t>(low), static_cast<std::int16_t>(high)};
    return true;
  }
  const int first = array.first;
  const int last = array.last;
  const int new_first = std::min(first, low);
  const int new_last = std::max(last, high);
  if (!CheckElementCount(static_cast<long>(new_last) - new_first + 1)) return false;

  std::vector<AlphaPiece> pieces;
  if (low > first) pieces.push_back(AlphaPiece::Elements(array.block, 0, std::min(low - 1, last) - first + 1));
  if (low > last + 1) pieces.push_back(AlphaPiece::Text({}, low - last - 1));
  pieces.push_back(middle);
  if (high < first - 1) pieces.push_back(AlphaPiece::Text({}, first - high - 1));
  if (high < last) {
    const int from = std::max(high + 1, first);
    pieces.push_back(AlphaPiece::Elements(array.block, from - first, last - from + 1));
  }
  const BlockHandle block = AlphaJoin(pieces);
  if (block == 0) return false;
  BlockFree(array.block);
  array = ArrayStorage{block, static_cast<std::int16_t>(new_first), static_cast<std::int16_t>(new_last)};
  return true;
}

}  // namespace

bool AlphaSetIndex(ArrayStorage& array, int index, std::string_view text) {
  if (array.block == 0) {
    if (!AlphaSetElement(array.block, 0, text)) return false;
    array.first = array.last = static_cast<std::int16_t>(index);
    return true;
  }
  if (!AlphaSetElement(array.block, index - array.first, text)) return false;
  array.first = static_cast<std::int16_t>(std::min<int>(array.first, index));
  array.last = static_cast<std::int16_t>(std::max<int>(array.last, index));
  return true;
}

bool AlphaDeleteRange(ArrayStorage& array, int low, int high) {
  low = std::max<int>(low, array.first);
  high = std::min<int>(high, array.last);
  if (array.block == 0 || low > high) return true;
  if (low == array.first && high == array.last) {
    BlockFree(array.block);
    array = ArrayStorage{};
    return true;
  }
  std::vector<std::string_view> elements = AlphaElementViews(array.block);
  elements.erase(elements.begin() + (low - array.first), elements.begin() + (high - array.first + 1));
  // Fewer elements and texts need less than the block already holds, so the
  // used part of the new image is written over the old one in place.
  const std::vector<std::byte> image = AlphaBlockImage(elements);
  const std::size_t used = ReadWord(image.data(), AlphaOffsetSlot(ReadWord(image.data(), 0)));
  std::byte* base = BlockLock(array.block);
  std::copy(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(used), base);
  std::fill(base + used, base + BlockSize(array.block), std::byte{0});
  BlockUnlock(array.block);
  AlphaShrink(array.block);
  array.last = static_cast<std::int16_t>(array.last - (high - low + 1));
  return true;
}

bool AlphaSubArray(const ArrayStorage& source, int low, int high, ArrayStorage& result) {
  if (!CheckElementCount(static_cast<long>(high) - low + 1)) return false;
  const int from = std::max<int>(low, source.first);
  const int to = std::min<int>(high, source.last);
  std::vector<AlphaPiece> pieces;
  if (source.block != 0 && from <= to) {
    pieces.push_back(AlphaPiece::Text({}, from - low));
    pieces.push_back(AlphaPiece::Elements(source.block, from - source.first, to - from + 1));
    pieces.push_back(AlphaPiece::Text({}, high - to));
  } else {
    pieces.push_back(AlphaPiece::Text({}, high - low + 1));
  }
  const BlockHandle block = AlphaJoin(pieces);
  if (block == 0) return false;
  result = ArrayStorage{block, static_cast<std::int16_t>(low), static_cast<std::int16_t>(high)};
  return true;
}

bool AlphaStoreRange(ArrayStorage& array, int low, int high, const ArrayStorage& source) {
  return StoreRange(array, low, high, AlphaPiece::Elements(source.block, 0, high - low + 1));
}

bool AlphaStoreRange(ArrayStorage& array, int low, int high, std::string_view text) {
  return StoreRange(array, low, high, AlphaPiece::Text(text, high - low + 1));
}

}  // namespace mvn
