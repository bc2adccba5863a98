// Changing alpha array blocks: storing one element in place, finding or
// appending a text, and joining pieces into a new block.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/alpha_array.h"
#include "core/alpha_array_internal.h"
#include "core/arguments.h"
#include "core/heap_words.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

std::size_t OffsetAt(const std::byte* base, int i) { return ReadWord(base, AlphaOffsetSlot(i)); }
void SetOffset(std::byte* base, int i, std::size_t offset) {
  WriteWord(base, AlphaOffsetSlot(i), static_cast<unsigned>(offset));
}

// Adds `delta` to offset[from..to].
void ShiftOffsets(std::byte* base, int from, int to, long delta) {
  // The sum is taken as a long, so a negative delta moves offsets down.
  for (int i = from; i <= to; ++i) SetOffset(base, i, static_cast<std::size_t>(static_cast<long>(OffsetAt(base, i)) + delta));
}

// Writes `count` empty elements from offset[first] on.
void WriteEmpties(std::byte* base, int first, int count) {
  // Each empty element is a single NUL byte.
  std::size_t at = OffsetAt(base, first);
  for (int j = first; j < first + count; ++j) {
    base[at++] = std::byte{0};
    SetOffset(base, j + 1, at);
  }
}

// Writes `text` and its NUL as element `i` and sets offset[i + 1].
void WriteElement(std::byte* base, int i, std::string_view text) {
  const std::size_t at = OffsetAt(base, i);
  if (!text.empty()) std::memcpy(base + at, text.data(), text.size());
  base[at + text.size()] = std::byte{0};
  // Offsets beyond i + 1 are left for the caller to adjust.
  SetOffset(base, i + 1, at + text.size() + 1);
}

// The shape of an element store: what the block becomes.
struct StorePlan {
  int count = 0;         // N before
  int new_count = 0;     // N after
  long inserted = 0;     // elements put in front (position < 0)
  long text_change = 0;  // change of the text length, NULs included
};

// Example: position -2 with "ab" inserts 2 elements and adds 4 bytes ("ab", its NUL and one
// empty). Replacing adds the difference in length. Position 5 in a 3-element block adds 2 empties,
// the text and its NUL.
StorePlan PlanStore(BlockHandle block, int count, long position, long length) {
  StorePlan plan{count, count, 0, 0};
  if (position < 0) {
    plan.inserted = -position;
    // Counts are clipped just past the limit, so CheckElementCount rejects them without
    // overflowing an int.
    plan.new_count = static_cast<int>(std::min<long>(count - position, kMaxElements + 1L));
    plan.text_change = length + plan.inserted;  // the text, its NUL and one NUL per empty
  } else if (position < count) {
    plan.text_change = length - static_cast<long>(AlphaBlockElement(block, static_cast<int>(position)).size());
  } else {
    plan.new_count = static_cast<int>(std::min<long>(position + 1, kMaxElements + 1L));
    plan.text_change = (position - count) + length + 1;
  }
  return plan;
}

bool InBlock(BlockHandle block, const void* address) {
  const std::byte* base = BlockLock(block);
  if (base == nullptr) return false;
  BlockUnlock(block);
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  const auto start = reinterpret_cast<std::uintptr_t>(base);
  return at >= start && at - start < BlockSize(block);
}

}  // namespace

bool AlphaSetElement(BlockHandle& block, int position, std::string_view text) {
  // A text taken from this very block would move under the copy below.
  std::string saved;
  if (InBlock(block, text.data())) {
    saved.assign(text);
    text = saved;
  }
  const int count = AlphaCount(block);
  // The length is capped just past the block limit, so any longer text still fails the room check
  // below.
  const long length = static_cast<long>(std::min<std::size_t>(text.size(), kAlphaBlockLimit + 1));
  const StorePlan plan = PlanStore(block, count, position, length);
  if (!CheckElementCount(plan.new_count)) return false;

  const bool fresh = block == 0;
  // A new block starts like an empty array: the smallest header and no text.
  std::size_t old_header = static_cast<std::size_t>(AlphaHeaderRoom(0));
  std::size_t used = old_header;
  if (!fresh) {
    const std::byte* base = BlockLock(block);
    old_header = OffsetAt(base, 0);
    // The current header size and the end of the used text are read from the block's own offsets.
    used = OffsetAt(base, count);
    BlockUnlock(block);
  }
  const long old_text = static_cast<long>(used - old_header);
  const long new_text = old_text + plan.text_change;
  const int header = AlphaHeaderRoom(plan.new_count);
  // Every check up to here fails before the block is touched, which leaves it unchanged.
  if (new_text > kAlphaBlockLimit - header) return ReportError(1033);  // "Alpha array too large."
  const std::size_t room = static_cast<std::size_t>(header + AlphaTextRoom(header, new_text));

  if (fresh) {
    block = BlockAlloc(room);
    if (block == 0) return ReportError(1032);  // "Not enough memory to create or enlarge the alpha array."
    std::byte* base = BlockLock(block);
    SetOffset(base, 0, old_header);
    BlockUnlock(block);
  } else if (BlockSize(block) < static_cast<std::size_t>(header + new_text) && !BlockResize(block, room)) {
    return ReportError(1032);
  }

  std::byte* base = BlockLock(block);
  // When the stepped header size differs from the block's, the texts move to just behind the new
  // header. For example, going from 30 to 31 elements moves every text 64 bytes up.
  if (static_cast<std::size_t>(header) != old_header) {
    // The offset table outgrew its room: move the texts behind the new room.
    std::memmove(base + header, base + old_header, static_cast<std::size_t>(old_text));
    ShiftOffsets(base, 0, count, static_cast<long>(header) - static_cast<long>(old_header));
    const std::size_t table_end = AlphaOffsetSlot(plan.new_count + 1);
    // The unused part of the table's room is cleared of whatever bytes it held.
    std::memset(base + table_end, 0, static_cast<std::size_t>(header) - table_end);
    used = used - old_header + static_cast<std::size_t>(header);
  }
  if (position < 0) {
    const int inserted = static_cast<int>(plan.inserted);
    const std::size_t shift = static_cast<std::size_t>(plan.text_change);
    // All texts move up by exactly the bytes taken by the new front elements.
    std::memmove(base + header + shift, base + header, static_cast<std::size_t>(old_text));
    // Working from the last offset down reads each slot before a higher one overwrites it.
    for (int i = count; i >= 0; --i) SetOffset(base, i + inserted, OffsetAt(base, i) + shift);
    SetOffset(base, 0, static_cast<std::size_t>(header));
    WriteElement(base, 0, text);
    // The text, its NUL and inserted - 1 empties fill the gap exactly.
    WriteEmpties(base, 1, inserted - 1);
  } else if (position < count) {
    const std::size_t next = OffsetAt(base, position + 1);
    const long delta = plan.text_change;
    // The texts after the element slide by the change in its length, in either direction.
    std::memmove(base + static_cast<long>(next) + delta, base + next, used - next);
    // When the text shrinks, the bytes freed at the end are zeroed.
    if (delta < 0) std::memset(base + static_cast<long>(used) + delta, 0, static_cast<std::size_t>(-delta));
    ShiftOffsets(base, position + 1, count, delta);
    WriteElement(base, position, text);
  } else {
    // Appending starts at offset[count], the end of the used text, and fills the gap with empties.
    WriteEmpties(base, count, position - count);
    WriteElement(base, position, text);
  }
  // The count word is written only after the offsets and texts are in place.
  WriteWord(base, 0, static_cast<unsigned>(plan.new_count));
  BlockUnlock(block);
  // Gives back room when the store left 256 or more spare bytes, as after replacing a long text
  // with a short one.
  AlphaShrink(block);
  return true;
}

int AlphaFindOrAppend(BlockHandle& block, int from, std::string_view text) {
  const int count = AlphaCount(block);
  // A negative start searches from the first element.
  for (int i = std::max(from, 0); i < count; ++i) {
    if (AlphaBlockElement(block, i) == text) return i;
  }
  // When the text is not found, it is appended as the new last element, whose position is the old
  // count.
  return AlphaSetElement(block, count, text) ? count : -1;
}

BlockHandle AlphaJoin(std::span<const AlphaPiece> pieces) {
  long total = 0;
  // Pieces with negative counts add no elements.
  for (const AlphaPiece& piece : pieces) total += std::max(piece.count, 0);
  if (!CheckElementCount(total)) return 0;
  std::vector<std::string_view> elements;
  elements.reserve(static_cast<std::size_t>(total));
  for (const AlphaPiece& piece : pieces) {
    switch (piece.kind) {
      case AlphaPiece::Kind::kElements:
        // Positions beyond the source block read as empty elements.
        for (int i = 0; i < piece.count; ++i) elements.push_back(AlphaBlockElement(piece.block, piece.position + i));
        break;
      case AlphaPiece::Kind::kString:
        // The same view is repeated count times; AlphaBlockFrom copies the text into the new
        // block.
        elements.insert(elements.end(), static_cast<std::size_t>(std::max(piece.count, 0)), StringText(*piece.string));
        break;
      case AlphaPiece::Kind::kText:
        elements.insert(elements.end(), static_cast<std::size_t>(std::max(piece.count, 0)), piece.text);
        break;
    }
  }
  // The views are copied into a fresh block, and the source blocks are not changed.
  return AlphaBlockFrom(elements);
}

}  // namespace mvn
