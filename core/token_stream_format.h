// Byte codes of the tokenized block, shared by the tokenizer and the decoder.
//
// A token's first byte says how it is encoded: below 128 the token code
// itself (100 to 111 excepted: those begin line records), from 128 on one of
// the encodings below, each followed by a fixed number of operand bytes.
// Multi-byte operands are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mvn {

inline constexpr std::size_t kTokenizedHeaderSize = 4;  // the zero word and the first record's offset
// Neither the pool nor the token stream may grow beyond this many bytes.
inline constexpr std::size_t kMaxTokenizedPart = 32767;

// Line records.
inline constexpr std::uint8_t kEmptyLineRecord = 100;
inline constexpr std::uint8_t kFirstRecordPrefix = 101;  // 101 + L / 256, then L % 256
inline constexpr std::uint8_t kLastRecordPrefix = 111;
inline constexpr std::size_t kRecordPrefixSize = 2;
inline constexpr std::size_t kMaxLineRecord = 2815;  // L, prefix included

// Token encodings by first byte.
inline constexpr std::uint8_t kStreamInt8 = 128;            // x: signed 8-bit
inline constexpr std::uint8_t kStreamUInt8OrString = 129;   // x > 3: unsigned 8-bit; else h, l, w: long string
inline constexpr std::uint8_t kStreamInt16 = 130;           // w: signed 16-bit
inline constexpr std::uint8_t kStreamInt32 = 131;           // d: signed 32-bit
inline constexpr std::uint8_t kStreamSystemValue = 132;     // v: which one
inline constexpr std::uint8_t kStreamReal = 133;            // 8 bytes: the double
inline constexpr std::uint8_t kStreamString = 134;          // l, w
inline constexpr std::uint8_t kStreamNearString = 135;      // 135..138: l, low byte of the word
inline constexpr std::uint8_t kStreamName = 139;            // w
inline constexpr std::uint8_t kStreamNearName = 140;        // 140..143: low byte of the word
inline constexpr std::uint8_t kStreamSetProc = 144;         // id
inline constexpr std::uint8_t kStreamSmallInteger = 145;    // 145..239: the integer plus 161
inline constexpr std::uint8_t kStreamFunction = 240;        // 240..247: count, then id
inline constexpr std::uint8_t kStreamProcedure = 248;       // 248..255: count, then id

inline constexpr std::int32_t kSmallIntegerBias = 161;
inline constexpr std::int32_t kSmallestSmallInteger = -16;
inline constexpr std::int32_t kLargestSmallInteger = 78;
// Pool words below this fit the near string and name forms.
inline constexpr std::size_t kNearPoolWords = 1024;
// Strings of this length and longer need the long form; beyond the second
// limit they cannot be tokenized.
inline constexpr std::size_t kLongStringLength = 256;
inline constexpr std::size_t kMaxStreamStringLength = 1023;
// Count byte of a built-in that takes any number of parameters.
inline constexpr unsigned kStreamAnyCount = 7;
// SetProc procedures always take one parameter.
inline constexpr unsigned kSetProcParameterCount = 1;

constexpr bool IsRecordPrefix(std::uint8_t byte) {
  return byte >= kEmptyLineRecord && byte <= kLastRecordPrefix;
}

}  // namespace mvn
