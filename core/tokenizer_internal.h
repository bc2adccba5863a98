// Pieces of the tokenizer: the pool, the token encodings and line records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/scanner.h"

namespace mvn {

// The pool: the block's header followed by its entries, so that an entry's
// byte offset is its offset in the finished block. Positions are handed out
// in 2-byte words.
struct TokenPool {
  std::vector<char> bytes = std::vector<char>(4, '\0');
};

// The byte that pads an entry of odd length to an even one.
std::uint8_t PoolFiller(std::string_view entry);

// Adds an entry to the pool, or finds its bytes already there at an even
// offset, and sets `word` to its position. False when the pool would grow
// beyond its limit.
bool AddPoolEntry(TokenPool& pool, std::string_view entry, std::size_t& word);

// The pool entry of a name: its length (at most 16 characters are kept), the
// low bytes of the hashes of its private and its plain form, its characters.
std::string NameRecord(std::string_view name);

enum class Encoding {
  kDone,
  kInvalid,   // the token cannot be tokenized
  kTooLarge,  // the pool or the stream grew beyond its limit
};

// Appends the shortest encoding of an integer constant.
void AppendInteger(std::vector<char>& stream, std::int32_t value);

// Appends the encoding of the scanner's current token (never kEndOfLine).
Encoding AppendToken(const ScannerState& state, TokenPool& pool, std::vector<char>& stream);

// Ends the line record that began at `record_start` with two placeholder
// bytes: a record without tokens becomes the single byte 100, any other gets
// its length prefix. False when the record is longer than 2815 bytes.
bool CloseLineRecord(std::vector<char>& stream, std::size_t record_start);

}  // namespace mvn
