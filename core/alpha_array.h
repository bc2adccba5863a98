// Alpha arrays: all the strings of an array packed into one block.
//
// Block layout (16-bit little-endian words; the same bytes are written to and
// read from the runtime's own variable files, so the layout is fixed):
//   0   N, the number of elements
//   2   N + 1 offsets from the start of the block: element i is the bytes
//       [offset[i], offset[i+1] - 1) followed by a NUL; offset[N] is the end
//       of the used text
//   H   the element texts, one after the other (offset[0] == H)
//
// The block holds the elements first..last of the array's valid range;
// element i of the block stands for index first + i.
//
// Room grows in steps so that appending one element at a time does not
// resize the block every time: the header room H (count word included) is
// 2 * ((N + 1) rounded down to a multiple of 32) + 64, or 2 * (8189 + 2) from
// 8189 - 32 elements on; the text room is the text length T (NULs included)
// rounded up to a multiple of 128 (at least 128), or all the rest up to 65518
// when less than 128 bytes would be left. H + T may not pass 65518 ("Alpha
// array too large."). A block left with 256 bytes or more unused at its end
// is shrunk to its used size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "core/heap.h"
#include "core/strings.h"
#include "core/value.h"

namespace mvn {

inline constexpr long kAlphaBlockLimit = 65518;
inline constexpr long kAlphaShrinkSlack = 256;

// Header room for `count` elements (count word and offset table).
int AlphaHeaderRoom(int count);
// Text room for `text_length` bytes of text behind a header of `header`
// bytes; the caller has checked text_length <= 65518 - header.
long AlphaTextRoom(int header, long text_length);

// Reading a block. Element texts are views into the block, valid until it is
// changed or freed.
int AlphaCount(BlockHandle block);
std::string_view AlphaBlockElement(BlockHandle block, int position);
// offset[N]: the bytes of the block that hold data.
std::size_t AlphaUsedSize(BlockHandle block);

// A block of `count` elements taken from `text`, in which elements are
// separated by bytes 0 or 1 (missing elements are empty, text beyond the
// last element is ignored). 0 when count is not 1..8189 (reported as 1426
// "Number of elements") or after reporting 1032 or 1033.
BlockHandle AlphaArrayFromList(int count, std::string_view text);

// Stores `text` as element `position` of the block (0-based): a position
// below 0 inserts -position elements in front, the text first and the others
// empty; a position below N replaces; a position at or beyond N appends
// empty elements up to it. `block` 0 starts a new block. False after
// reporting (1426, 1032, 1033); the block is then unchanged.
bool AlphaSetElement(BlockHandle& block, int position, std::string_view text);

// The position of the first element at or after `from` equal to `text`
// (byte for byte); when there is none the text is appended. -1 after
// reporting a failure to append.
int AlphaFindOrAppend(BlockHandle& block, int from, std::string_view text);

// One piece of a joined block.
struct AlphaPiece {
  enum class Kind : std::uint8_t {
    kElements,  // elements position .. position + count - 1 of `block`
    kString,    // the text of `string`, `count` times
    kText,      // `text`, `count` times
  };
  Kind kind = Kind::kText;
  BlockHandle block = 0;
  int position = 0;
  const StringStorage* string = nullptr;
  std::string_view text;
  int count = 0;

  static AlphaPiece Elements(BlockHandle b, int from, int n) {
    return {Kind::kElements, b, from, nullptr, {}, n};
  }
  static AlphaPiece String(const StringStorage& s, int times) {
    return {Kind::kString, 0, 0, &s, {}, times};
  }
  static AlphaPiece Text(std::string_view t, int times) {
    return {Kind::kText, 0, 0, nullptr, t, times};
  }
};

// A new block made of the pieces in order (the callers use up to 5). 0 after reporting
// 1426 (more than 8189 elements), 1032 or 1033, or when there are no
// elements at all.
BlockHandle AlphaJoin(std::span<const AlphaPiece> pieces);

// Operations on an alpha array's block and valid range. Indices are those of
// the program; elements outside the valid range read as empty.

// Stores `text` at `index`, widening the valid range (and filling the gap
// with empty elements) when the index lies outside it. An array without a
// block becomes the one-element array index..index. False after reporting.
bool AlphaSetIndex(ArrayStorage& array, int index, std::string_view text);

// Removes the elements low..high (clipped to the valid range) and shortens
// the range. Removing every element frees the block and leaves `array`
// without one (block 0): the caller makes the value undefined.
bool AlphaDeleteRange(ArrayStorage& array, int low, int high);

// A new array holding the elements low..high of `source` with the valid
// range low..high. False after reporting; `result` is then untouched.
bool AlphaSubArray(const ArrayStorage& source, int low, int high, ArrayStorage& result);

// Replaces the elements low..high with the elements of `source` taken in
// order, or with copies of `text`; the valid range widens to cover low..high
// (a gap gets empty elements) and the block is rebuilt. An array without a
// block becomes low..high. False after reporting; `array` is then unchanged.
bool AlphaStoreRange(ArrayStorage& array, int low, int high, const ArrayStorage& source);
bool AlphaStoreRange(ArrayStorage& array, int low, int high, std::string_view text);

// Reads exactly `size` bytes into `buffer`; false when the data ends first.
using AlphaReader = std::function<bool(std::byte* buffer, std::size_t size)>;

// Reads a block stored in the alpha array layout (up to its used size) and
// keeps its elements first..last (0-based). 0 after reporting 1034 when the
// stored data is short or inconsistent or holds fewer than last + 1
// elements, or 1032 when memory is short.
BlockHandle AlphaFromFile(const AlphaReader& read, int first, int last);

// Element access on value records. For a string value the index is ignored
// and the string itself is the element.

// The element's text; false (and an empty text) outside the valid range.
bool AlphaElement(const Value& value, int index, std::string_view& text);
// Copies at most size - 1 bytes and a NUL into `buffer` and returns the
// length copied; -1 outside the valid range.
int AlphaElementCopy(const Value& value, int index, char* buffer, int size);

}  // namespace mvn
