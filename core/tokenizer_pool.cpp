// The tokenizer's pool of strings and names.
#include <algorithm>

#include "core/source_mask.h"
#include "core/token_stream_format.h"
#include "core/tokenizer_internal.h"
#include "resources/name_hash.h"

namespace mvn {

std::uint8_t PoolFiller(std::string_view entry) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(entry[i]); };
  if (entry.empty()) return 0;
  // One- and two-byte entries double their first byte, wrapping past 255, and longer ones add
  // their second and third bytes.
  if (entry.size() < 3) return static_cast<std::uint8_t>(byte(0) * 2);
  return static_cast<std::uint8_t>(byte(1) + byte(2));
}

bool AddPoolEntry(TokenPool& pool, std::string_view entry, std::size_t& word) {
  std::vector<char>& bytes = pool.bytes;
  // Only even offsets past the header are tried, since a word can only name an even offset. A
  // match may span two entries or a filler byte.
  for (std::size_t offset = kTokenizedHeaderSize; offset + entry.size() <= bytes.size(); offset += 2) {
    if (std::equal(entry.begin(), entry.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset))) {
      word = offset / 2;
      return true;
    }
  }
  // An odd entry is padded, so the next entry starts at an even offset; the limit check counts the
  // pad.
  const std::size_t padded = entry.size() + entry.size() % 2;
  if (bytes.size() + padded > kMaxTokenizedPart) return false;
  // A pool of 10 bytes gives the new entry word 5.
  word = bytes.size() / 2;
  bytes.insert(bytes.end(), entry.begin(), entry.end());
  if (entry.size() % 2 != 0) bytes.push_back(static_cast<char>(PoolFiller(entry)));
  return true;
}

std::string NameRecord(std::string_view name) {
  const std::string_view plain = SignificantName(name);
  std::string record;
  record += static_cast<char>(plain.size());
  // Both hashes are stored, and the decoder picks the private one while a protected source runs.
  record += static_cast<char>(NameHash(PrivateName(plain)) & 0xFF);
  record += static_cast<char>(NameHash(plain) & 0xFF);
  record += plain;
  return record;
}

}  // namespace mvn
