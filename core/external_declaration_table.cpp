/*
 * Keeps one table block for the whole program. It is created on the first AddExternalEntry and
 * freed by FreeExternalEntry once no entry is left. Entries are encoded and decoded in the
 * header's byte layout. Add fills the first empty element before appending. Read and Free take the
 * 1-based positions that Add returns, so a procedure value stays tied to the same element until
 * that element is freed.
 */
#include "core/external_declaration_table.h"

#include <cstdint>

#include "core/alpha_array.h"
#include "core/tokens.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// The address always takes 8 bytes, whatever the pointer width. Together with the result type and
// size word, this makes the fixed part 11 bytes.
constexpr std::size_t kAddressBytes = 8;
constexpr std::size_t kFixedBytes = kAddressBytes + 3;

// A function-local static. The value 0 means there is no table.
BlockHandle& Table() {
  static BlockHandle table = 0;
  return table;
}

// The low byte goes first; 0x0102, for example, is stored as 0x02 then 0x01.
void PutWord(std::string& bytes, std::uint16_t word) {
  bytes += static_cast<char>(word & 0xFF);
  bytes += static_cast<char>(word >> 8);
}

std::uint16_t WordAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Whether one more element of `length` bytes still fits the table's block.
bool RoomFor(BlockHandle table, std::size_t length, bool appending) {
  const int count = AlphaCount(table);
  const long text = static_cast<long>(AlphaUsedSize(table)) - AlphaHeaderRoom(count) +
                    static_cast<long>(length) + 1;
  return text <= kAlphaBlockLimit - AlphaHeaderRoom(appending ? count + 1 : count);
}

}  // namespace

bool TypeHasWord(std::uint8_t type) {
  return type == static_cast<std::uint8_t>(Token::kPointer) ||
         type == static_cast<std::uint8_t>(Token::kStructure);
}

// Parameters other than POINTER and STRUCTURE take one byte each, and those two take three. A PROC
// (LONG, STRUCTURE 12), for example, encodes to 11 + 1 + 3 = 15 bytes.
std::string EncodeExternalEntry(const ExternalEntry& entry) {
  std::string bytes;
  auto address = reinterpret_cast<std::uintptr_t>(entry.address);
  for (std::size_t i = 0; i < kAddressBytes; ++i) {
    bytes += static_cast<char>(static_cast<std::uint64_t>(address) >> (8 * i) & 0xFF);
  }
  bytes += static_cast<char>(entry.result_type);
  PutWord(bytes, entry.result_size);
  for (const ExternalParameter& parameter : entry.parameters) {
    bytes += static_cast<char>(parameter.type);
    if (TypeHasWord(parameter.type)) PutWord(bytes, parameter.word);
  }
  return bytes;
}

bool DecodeExternalEntry(std::string_view bytes, ExternalEntry& entry) {
  // Anything shorter than the 11-byte fixed part is rejected.
  if (bytes.size() < kFixedBytes) return false;
  std::uint64_t address = 0;
  for (std::size_t i = 0; i < kAddressBytes; ++i) {
    address |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[i])) << (8 * i);
  }
  entry.address = reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
  entry.result_type = static_cast<std::uint8_t>(bytes[kAddressBytes]);
  entry.result_size = WordAt(bytes, kAddressBytes + 1);
  entry.parameters.clear();
  for (std::size_t at = kFixedBytes; at < bytes.size();) {
    ExternalParameter parameter;
    parameter.type = static_cast<std::uint8_t>(bytes[at++]);
    if (TypeHasWord(parameter.type)) {
      // A type that needs a word but is cut off before its two bytes makes the whole entry
      // invalid.
      if (at + 2 > bytes.size()) return false;
      parameter.word = WordAt(bytes, at);
      at += 2;
    }
    entry.parameters.push_back(parameter);
  }
  return true;
}

int AddExternalEntry(const ExternalEntry& entry) {
  BlockHandle& table = Table();
  if (table == 0) {
    table = AlphaArrayFromList(kExternalTableStartEntries, {});
    if (table == 0) return 0;
  }
  const std::string bytes = EncodeExternalEntry(entry);
  const int count = AlphaCount(table);
  int position = 0;
  while (position < count && !AlphaBlockElement(table, position).empty()) ++position;
  if (!RoomFor(table, bytes.size(), position == count)) return ReportError(1518);
  if (!AlphaSetElement(table, position, bytes)) return 0;
  // Positions are 1-based, so 0 can signal failure.
  return position + 1;
}

bool ReadExternalEntry(int position, ExternalEntry& entry) {
  const BlockHandle table = Table();
  // An empty element is treated as no entry, just like an out-of-range position.
  if (table == 0 || position < 1 || position > AlphaCount(table)) return false;
  const std::string_view bytes = AlphaBlockElement(table, position - 1);
  return !bytes.empty() && DecodeExternalEntry(bytes, entry);
}

bool FreeExternalEntry(int position) {
  BlockHandle& table = Table();
  if (table == 0 || position < 1 || position > AlphaCount(table)) return ReportFatal(1520);
  if (!AlphaSetElement(table, position - 1, {})) return false;
  // After the last entry is emptied the block is freed, and the next AddExternalEntry creates a
  // fresh table.
  if (ExternalEntryCount() == 0) {
    BlockFree(table);
    table = 0;
  }
  return true;
}

int ExternalEntryCount() {
  const BlockHandle table = Table();
  if (table == 0) return 0;
  int used = 0;
  for (int i = 0; i < AlphaCount(table); ++i) used += AlphaBlockElement(table, i).empty() ? 0 : 1;
  return used;
}

bool ExternalTableExists() { return Table() != 0; }

}  // namespace mvn
