// The tokenizer's encodings: one token at a time, and the line records.
#include <cstring>

#include "core/token_stream_format.h"
#include "core/tokenizer_internal.h"
#include "resources/names_table.h"

namespace mvn {

namespace {

// Keeps only the low 8 bits, so callers can pass a shifted length, a word or a sum without masking
// it first.
void AppendByte(std::vector<char>& stream, unsigned byte) { stream.push_back(static_cast<char>(byte & 0xFF)); }

// Writes the least significant byte first, which is the order in which the decoder reads
// multi-byte operands back.
void AppendLittleEndian(std::vector<char>& stream, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) AppendByte(stream, static_cast<unsigned>(value >> (8 * i)));
}

void AppendWord(std::vector<char>& stream, std::size_t word) { AppendLittleEndian(stream, word, 2); }

Encoding AppendString(const ScannerState& state, TokenPool& pool, std::vector<char>& stream) {
  const std::string text = StringConstantText(state);
  // Text longer than 1023 bytes has no encoding, so the whole tokenizing stops at this line.
  if (text.size() > kMaxStreamStringLength) return Encoding::kInvalid;
  std::size_t word = 0;
  // Equal text reuses the entry already in the pool; `word` is the entry's byte offset halved.
  if (!AddPoolEntry(pool, text, word)) return Encoding::kTooLarge;
  const std::size_t length = text.size();
  // Long form, for lengths of 256 and up: 129, the high and low length bytes, then the word. For
  // example, length 300 gives 129, 1, 44. The high byte is at most 3, which is how the decoder
  // tells this form apart from an unsigned 8-bit integer.
  if (length >= kLongStringLength) {
    AppendByte(stream, kStreamUInt8OrString);
    AppendByte(stream, static_cast<unsigned>(length >> 8));
    AppendByte(stream, static_cast<unsigned>(length));
    AppendWord(stream, word);
  } else if (word < kNearPoolWords) {
    // Word 600 gives 135 + 2 = 137, then the length, then 88. Words below 1024 keep this first
    // byte within 135..138.
    AppendByte(stream, kStreamNearString + static_cast<unsigned>(word >> 8));
    AppendByte(stream, static_cast<unsigned>(length));
    AppendByte(stream, static_cast<unsigned>(word));
  } else {
    // Far form: four bytes, with the full word after the length.
    AppendByte(stream, kStreamString);
    AppendByte(stream, static_cast<unsigned>(length));
    AppendWord(stream, word);
  }
  return Encoding::kDone;
}

Encoding AppendName(const ScannerState& state, TokenPool& pool, std::vector<char>& stream) {
  std::size_t word = 0;
  // Identical names share one pool entry, because their records are byte for byte the same.
  if (!AddPoolEntry(pool, NameRecord(state.TokenText()), word)) return Encoding::kTooLarge;
  if (word < kNearPoolWords) {
    // Word 300 gives 141, then 44.
    AppendByte(stream, kStreamNearName + static_cast<unsigned>(word >> 8));
    AppendByte(stream, static_cast<unsigned>(word));
  } else {
    AppendByte(stream, kStreamName);
    AppendWord(stream, word);
  }
  return Encoding::kDone;
}

void AppendBuiltin(std::vector<char>& stream, std::uint8_t first_code, std::int16_t value) {
  const unsigned count = BuiltinParameterCount(value);
  // A built-in taking any number of parameters stores count 7. For example, a function with 2
  // parameters begins with 242, and an any-count procedure with 255.
  AppendByte(stream, first_code + (count == kAnyParameterCount ? kStreamAnyCount : count));
  AppendByte(stream, BuiltinId(value));
}

void AppendReal(std::vector<char>& stream, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  AppendByte(stream, kStreamReal);
  // The double's bit pattern is stored unchanged, and the decoder copies it back the same way.
  AppendLittleEndian(stream, bits, sizeof bits);
}

}  // namespace

void AppendInteger(std::vector<char>& stream, std::int32_t value) {
  // Values -16..78 take one byte, the value plus 161, so 145..239. For example, -16 gives 145 and
  // 78 gives 239.
  if (value >= kSmallestSmallInteger && value <= kLargestSmallInteger) {
    AppendByte(stream, static_cast<unsigned>(value + kSmallIntegerBias));
  } else if (value >= INT8_MIN && value <= INT8_MAX) {
    AppendByte(stream, kStreamInt8);
    AppendByte(stream, static_cast<unsigned>(value));
  } else if (value >= 0 && value <= UINT8_MAX) {
    AppendByte(stream, kStreamUInt8OrString);
    AppendByte(stream, static_cast<unsigned>(value));
  } else if (value >= INT16_MIN && value <= INT16_MAX) {
    AppendByte(stream, kStreamInt16);
    AppendLittleEndian(stream, static_cast<std::uint16_t>(value), 2);
  } else {
    AppendByte(stream, kStreamInt32);
    AppendLittleEndian(stream, static_cast<std::uint32_t>(value), 4);
  }
}

Encoding AppendToken(const ScannerState& state, TokenPool& pool, std::vector<char>& stream) {
  Encoding result = Encoding::kDone;
  switch (state.token) {
    case Token::kInteger: AppendInteger(stream, state.integer); break;
    case Token::kReal: AppendReal(stream, state.real); break;
    case Token::kString: result = AppendString(state, pool, stream); break;
    case Token::kName: result = AppendName(state, pool, stream); break;
    case Token::kSystemValue:
      // The system value's id is stored rather than its value, so the value is taken when the
      // block runs.
      AppendByte(stream, kStreamSystemValue);
      AppendByte(stream, static_cast<unsigned>(state.integer));
      break;
    case Token::kFunction: AppendBuiltin(stream, kStreamFunction, state.builtin_value); break;
    case Token::kProcedure: AppendBuiltin(stream, kStreamProcedure, state.builtin_value); break;
    case Token::kSetProc:
      AppendByte(stream, kStreamSetProc);
      AppendByte(stream, BuiltinId(state.builtin_value));
      break;
    case Token::kInvalid: result = Encoding::kInvalid; break;
    // Keywords, operators and punctuation are stored as their own code byte.
    default: AppendByte(stream, static_cast<unsigned>(state.token)); break;
  }
  // Only the stream's size is checked here; AddPoolEntry checks the pool against the same limit.
  if (result == Encoding::kDone && stream.size() > kMaxTokenizedPart) result = Encoding::kTooLarge;
  return result;
}

bool CloseLineRecord(std::vector<char>& stream, std::size_t record_start) {
  const std::size_t length = stream.size() - record_start;
  // Only the two placeholder bytes were written, so the line had no tokens.
  if (length == kRecordPrefixSize) {
    stream.resize(record_start);
    AppendByte(stream, kEmptyLineRecord);
    return true;
  }
  if (length > kMaxLineRecord) return false;
  // The length counts the prefix too. For example, 300 gives 102, 44, and the largest, 2815, gives
  // 111, 255.
  stream[record_start] = static_cast<char>(kFirstRecordPrefix + length / 256);
  stream[record_start + 1] = static_cast<char>(length % 256);
  return true;
}

}  // namespace mvn
