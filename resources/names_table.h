// The table of built-in names: keywords, named constants, system values,
// built-in functions and procedures and the SetProc procedures.
//
// The scanner looks every name up here before it looks at the program's own
// variables, so a name found here can never be a variable. Lookups ignore
// case and only the first 16 characters of a name count.
//
// An entry's class code says what the name is:
//   0        the entry "*/" (no source text ever scans to it)
//   13       a system value; the value selects it (kSystemValue...)
//   14..127  a keyword; the class code is the keyword's token code
//   18       a named constant; the value is the constant
//   19       a built-in function      \  value: bits 8..11 the exact number
//   20       a built-in procedure      > of parameters (15: any number),
//   21       a SetProc procedure      /  bits 0..7 the built-in's id
// Keyword codes never fall on 18..21: those codes are taken by the classes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace mvn {

inline constexpr std::uint16_t kClassMarker = 0;
inline constexpr std::uint16_t kClassSystemValue = 13;
inline constexpr std::uint16_t kClassConstant = 18;
inline constexpr std::uint16_t kClassFunction = 19;
inline constexpr std::uint16_t kClassProcedure = 20;
inline constexpr std::uint16_t kClassSetProc = 21;

// Values of the class 13 entries.
inline constexpr std::int16_t kSystemHPxlPerInch = 1;  // _HPxlPerInch
inline constexpr std::int16_t kSystemVPxlPerInch = 2;  // _VPxlPerInch
inline constexpr std::int16_t kSystemCCStyle = 3;      // _CCStyle

// Parameter count of a built-in that takes any number of parameters.
inline constexpr unsigned kAnyParameterCount = 15;

struct NameEntry {
  std::string_view name;    // spelled as programs show it
  std::uint16_t class_code;
  std::int16_t value;
};

// Number of parameters a class 19..21 entry's value declares (15: any).
constexpr unsigned BuiltinParameterCount(std::int16_t value) {
  return (static_cast<std::uint16_t>(value) >> 8) & 0x0F;
}

// Id of a class 19..21 entry's built-in: below 100 an element-wise
// function, from 100 on routed by id / 10 to its module.
constexpr unsigned BuiltinId(std::int16_t value) { return static_cast<std::uint16_t>(value) & 0xFF; }

// The entry for name (case ignored, 16 significant characters), or nullptr.
const NameEntry* FindBuiltinName(std::string_view name);

// The same with the name hash of the name's significant part already known
// (the scanner computes it once per name; see name_hash.h).
const NameEntry* FindBuiltinName(std::string_view name, std::uint16_t hash);

// Every entry of the table, in the order the table is built.
std::span<const NameEntry> AllBuiltinNames();

}  // namespace mvn
