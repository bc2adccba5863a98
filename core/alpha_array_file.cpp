// Reading an alpha array stored in the block layout from a file. The bytes
// come from outside, so every offset is checked before it is used; the kept
// elements are then built into a fresh block with the usual room rules.
#include <vector>

#include "core/alpha_array.h"
#include "core/alpha_array_internal.h"
#include "core/heap_words.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

int Unreadable() { return ReportError(1034); }  // "Unable to read alpha array from disk file."

bool ReadBytes(const AlphaReader& read, std::vector<std::byte>& bytes, std::size_t size) {
  bytes.resize(size);
  return size == 0 || read(bytes.data(), size);
}

}  // namespace

BlockHandle AlphaFromFile(const AlphaReader& read, int first, int last) {
  std::vector<std::byte> head;
  if (!ReadBytes(read, head, 2)) return Unreadable();
  const int count = ReadWord(head.data(), 0);
  if (first < 0 || first > last || count < last + 1 || count > kMaxElements) return Unreadable();

  // The offset table, then whatever header room lies between it and the texts.
  std::vector<std::byte> table;
  if (!ReadBytes(read, table, 2 * (static_cast<std::size_t>(count) + 1))) return Unreadable();
  std::vector<std::size_t> offsets(static_cast<std::size_t>(count) + 1);
  for (std::size_t i = 0; i < offsets.size(); ++i) offsets[i] = ReadWord(table.data(), 2 * i);
  const std::size_t table_end = AlphaOffsetSlot(count + 1);
  if (offsets[0] < table_end) return Unreadable();
  for (int i = 0; i < count; ++i) {
    if (offsets[i + 1] <= offsets[i]) return Unreadable();  // every element has its NUL
  }
  std::vector<std::byte> skipped;
  std::vector<std::byte> text;
  if (!ReadBytes(read, skipped, offsets[0] - table_end) || !ReadBytes(read, text, offsets[count] - offsets[0])) {
    return Unreadable();
  }

  std::vector<std::string_view> elements;
  elements.reserve(static_cast<std::size_t>(last - first + 1));
  const char* chars = reinterpret_cast<const char*>(text.data());
  for (int i = first; i <= last; ++i) {
    const std::size_t start = offsets[i] - offsets[0];
    const std::size_t end = offsets[i + 1] - offsets[0] - 1;  // where the NUL belongs
    if (text[end] != std::byte{0}) return Unreadable();
    elements.emplace_back(chars + start, end - start);
  }
  return AlphaBlockFrom(elements);
}

}  // namespace mvn
