// Alpha array blocks: the room rules, reading elements, shrinking, and
// building whole blocks from lists of element texts.
#include "core/alpha_array.h"

#include <algorithm>
#include <cstring>

#include "core/alpha_array_internal.h"
#include "core/arguments.h"
#include "core/heap_words.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// Text room grows in multiples of this many bytes.
constexpr long kTextRoomStep = 128;

// Header room and total room of a block with `count` elements and
// `text_length` bytes of text; 0 after reporting 1033 when it cannot hold them.
long RoomFor(int count, long text_length, int& header) {
  header = AlphaHeaderRoom(count);
  // The text must fit in what the 65518-byte limit leaves after the header. For example, 3
  // elements with 10 bytes of text get a 64-byte header and 128 bytes of text room, 192 bytes in
  // all.
  if (text_length > kAlphaBlockLimit - header) return ReportError(1033);  // "Alpha array too large."
  return header + AlphaTextRoom(header, text_length);
}

long TextLength(std::span<const std::string_view> elements) {
  long total = 0;
  // Each element adds one byte for its NUL, so {"ab", ""} totals 4.
  for (std::string_view e : elements) total += static_cast<long>(e.size()) + 1;
  return total;
}

}  // namespace

int AlphaHeaderRoom(int count) {
  // Near the element limit, the table takes its largest size at once.
  if (count >= kMaxElements - 32) return 2 * (kMaxElements + 2);
  // The table grows by one 32-word step per 32 offsets. For example, 30 elements need the count
  // word and 31 offsets, exactly 64 bytes; 31 elements need 33 words and get 128 bytes.
  return 2 * ((count + 1) / 32 * 32) + 64;
}

long AlphaTextRoom(int header, long text_length) {
  long room = std::max(kTextRoomStep, (text_length + kTextRoomStep - 1) / kTextRoomStep * kTextRoomStep);
  const long rest = kAlphaBlockLimit - header;
  // When less than one step would be left, all of the rest is taken. For example, with a 64-byte
  // header and 65400 bytes of text, rounding gives 65408, which leaves 46 bytes, so the room
  // becomes 65454.
  if (rest - room < kTextRoomStep) room = rest;
  return room;
}

int AlphaCount(BlockHandle block) {
  const std::byte* base = BlockLock(block);
  // A block that cannot be locked reads as having no elements.
  if (base == nullptr) return 0;
  const int count = ReadWord(base, 0);
  BlockUnlock(block);
  return count;
}

std::string_view AlphaBlockElement(BlockHandle block, int position) {
  const std::byte* base = BlockLock(block);
  if (base == nullptr) return {};
  std::string_view text;
  if (position >= 0 && position < ReadWord(base, 0)) {
    const std::size_t start = ReadWord(base, AlphaOffsetSlot(position));
    const std::size_t end = ReadWord(base, AlphaOffsetSlot(position + 1));
    // The length stops before the element's NUL. A position out of range leaves the view empty.
    text = {reinterpret_cast<const char*>(base) + start, end - start - 1};
  }
  BlockUnlock(block);
  return text;
}

std::size_t AlphaUsedSize(BlockHandle block) {
  const std::byte* base = BlockLock(block);
  if (base == nullptr) return 0;
  const std::size_t used = ReadWord(base, AlphaOffsetSlot(ReadWord(base, 0)));
  BlockUnlock(block);
  return used;
}

std::vector<std::string_view> AlphaElementViews(BlockHandle block) {
  std::vector<std::string_view> views;
  const int count = AlphaCount(block);
  views.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) views.push_back(AlphaBlockElement(block, i));
  return views;
}

std::vector<std::byte> AlphaBlockImage(std::span<const std::string_view> elements) {
  const int count = static_cast<int>(elements.size());
  int header = 0;
  const long room = RoomFor(count, TextLength(elements), header);
  if (room == 0) return {};
  // Zero filling supplies each element's NUL and clears the unused room.
  std::vector<std::byte> image(static_cast<std::size_t>(room), std::byte{0});
  std::byte* base = image.data();
  WriteWord(base, 0, static_cast<unsigned>(count));
  std::size_t at = static_cast<std::size_t>(header);
  WriteWord(base, AlphaOffsetSlot(0), static_cast<unsigned>(at));
  for (int i = 0; i < count; ++i) {
    // An empty element copies nothing, so its data pointer is never passed to memcpy.
    if (!elements[i].empty()) std::memcpy(base + at, elements[i].data(), elements[i].size());
    at += elements[i].size() + 1;  // the NUL is already there
    WriteWord(base, AlphaOffsetSlot(i + 1), static_cast<unsigned>(at));
  }
  return image;
}

BlockHandle AlphaBlockFrom(std::span<const std::string_view> elements) {
  const std::vector<std::byte> image = AlphaBlockImage(elements);
  // An empty image means RoomFor has already reported 1033.
  if (image.empty()) return 0;
  const BlockHandle block = BlockAlloc(image.size());
  if (block == 0) return ReportError(1032);  // "Not enough memory to create or enlarge the alpha array."
  std::memcpy(BlockLock(block), image.data(), image.size());
  BlockUnlock(block);
  return block;
}

void AlphaShrink(BlockHandle block) {
  const std::size_t used = AlphaUsedSize(block);
  // A used size of 0 means the block could not be locked. Otherwise the block is cut back only
  // when 256 or more bytes are spare.
  if (used != 0 && BlockSize(block) - used >= static_cast<std::size_t>(kAlphaShrinkSlack)) {
    BlockResize(block, used);
  }
}

BlockHandle AlphaArrayFromList(int count, std::string_view text) {
  if (!CheckElementCount(count)) return 0;
  std::vector<std::string_view> elements;
  elements.reserve(static_cast<std::size_t>(count));
  std::size_t at = 0;
  while (static_cast<int>(elements.size()) < count) {
    // Once the text is used up, the remaining elements are empty. For example, count 3 with "a",
    // byte 1, "b" gives "a", "b" and "".
    if (at > text.size()) {
      elements.emplace_back();
      continue;
    }
    // The end of the text acts as a final separator.
    const std::size_t end = std::min(text.find_first_of(std::string_view("\0\1", 2), at), text.size());
    elements.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return AlphaBlockFrom(elements);
}

}  // namespace mvn
