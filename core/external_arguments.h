// The conversion of one argument of an EXTERNAL call to the C value its
// declared type asks for, and of the routine's result back to a value.
#pragma once

#include <cstdint>
#include <vector>

#include "core/heap.h"
#include "core/strings.h"
#include "core/value.h"

namespace mvn {

// Type codes: the token codes of the type keywords.
enum ExternalType : std::uint8_t {
  kExternalReal = 50,
  kExternalLong = 51,
  kExternalDword = 52,
  kExternalInteger = 53,
  kExternalWord = 54,
  kExternalChar = 55,
  kExternalByte = 56,
  kExternalPointer = 57,
  kExternalStructure = 58,
};

// One argument as it is passed: a number held here, or the address of data
// (a string's text, an array's block, a numeric value's own 8 bytes or a
// copy of them) that becomes valid once it is locked.
struct ExternalArgument {
  union {
    double real;
    std::int32_t i32;
    std::uint32_t u32;
    std::int16_t i16;
    std::uint16_t u16;
    std::int8_t i8;
    std::uint8_t u8;
    void* pointer;
  } scalar{};
  // What is addressed (at most one of them).
  const StringStorage* string = nullptr;
  BlockHandle block = 0;
  void* direct = nullptr;  // a value's own bytes, or `copy`
  double copy = 0;         // a real scalar passed by value as a STRUCTURE
  // STRUCTURE: the bytes passed by value, taken from the address.
  std::vector<std::uint8_t> bytes;
};

// Converts argument `number` (from 1) of the declared type and word; false
// after reporting 1274, 1275 or 1276 (the last after the check's own
// message).
bool ConvertExternalArgument(Value* argument, int number, std::uint8_t type, std::uint16_t word,
                             ExternalArgument& out);

// The routine's result, read from the bytes ffi_call wrote, into `result`.
bool ConvertExternalResult(std::uint8_t type, std::uint16_t size, const void* returned, Value& result);

}  // namespace mvn
