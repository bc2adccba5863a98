// The value record: the unit that the evaluation stack, argument lists and
// built-ins pass around by reference.
//
// Every value record belongs to one symbol record of the symbol table (a
// variable, a member or an unnamed scratch), so value records never move and
// a reference to one stays valid while its symbol lives. Serial numbers tell
// a holder of an old reference whether the symbol is still the one it knew.
#pragma once

#include <cstdint>

#include "core/heap.h"
#include "core/strings.h"

namespace mvn {

// Element type codes.
enum class ElementType : std::uint8_t {
  kAlpha = 0,
  kReal = 1,
  kDateTime = 2,
  kInteger = 3,  // a real held as a signed 32-bit integer ("integer form")
  kExportLink = 11,
  kProcedure = 12,
  kAlias = 13,
  kPointer = 14,
  kUndefined = 15,
};

// Flag bits of a value record.
enum ValueFlag : std::uint8_t {
  kValueNamed = 0x01,     // belongs to a variable or member (clear for a scratch)
  kValueDefined = 0x02,   // holds data or a definition
  kValueArray = 0x08,     // the data is an array
  kValuePrivate = 0x20,   // created while a protected source ran
  kValueExported = 0x40,  // a private name is linked to this public value
};

// Arrays hold at most this many elements (8-byte elements in one 64 KB block).
inline constexpr int kMaxElements = 8189;

struct Value;

struct DateTimePayload {
  std::int32_t day;     // day number; 30 December 1899 is day 0
  std::int32_t second;  // second of the day, 0..86399
};

// A procedure or function of a program, or an EXTERNAL routine (negative
// source index: the negated position of its EXTERNAL table entry).
struct ProcedurePayload {
  std::int16_t source;        // source table index
  std::uint16_t position;     // position of the definition line in the source
  std::uint8_t kind;          // 1 FUNC, 0 PROC
  std::uint8_t parameters;    // declared parameter count
  std::uint8_t modifiers;     // declared modifier count
  std::uint8_t list_flags;    // bit 0: parameters end with "..", bit 1: modifiers do
};

// An alias or an export link: the value it stands for and that symbol's
// serial number when the link was made.
struct LinkPayload {
  Value* target;
  std::uint16_t serial;
};

struct Value {
  std::uint8_t flags = 0;
  ElementType type = ElementType::kUndefined;
  union {
    double real;               // real scalar; also a pointer's number
    std::int32_t integer;      // integer-form scalar
    DateTimePayload date;      // date-time scalar
    StringStorage string;      // alpha scalar
    ArrayStorage array;        // any array: element block and valid range
    ProcedurePayload procedure;
    LinkPayload link;          // alias, export link
  };

  Value() : real(0.0) {}

  bool IsDefined() const { return (flags & kValueDefined) != 0; }
  bool IsNamed() const { return (flags & kValueNamed) != 0; }
  bool IsArray() const { return (flags & kValueArray) != 0; }
  bool IsPrivate() const { return (flags & kValuePrivate) != 0; }
  bool IsExported() const { return (flags & kValueExported) != 0; }

  // A data value: defined, and an alpha, a real, a date-time or integer form.
  bool IsData() const { return IsDefined() && static_cast<std::uint8_t>(type) <= 3; }
  bool IsDataScalar() const { return IsData() && !IsArray(); }
  bool IsDataArray() const { return IsData() && IsArray(); }
  // Real or integer form (integer form behaves exactly like the real).
  bool IsRealType() const { return type == ElementType::kReal || type == ElementType::kInteger; }

  // Number of elements in an array's valid range.
  int ElementCount() const { return array.Count(); }

  // Make the value a defined scalar. Only for a value that holds no storage
  // (a function's preset result, or one whose data was dropped).
  void SetInteger(std::int32_t n) { SetScalar(ElementType::kInteger); integer = n; }
  void SetReal(double x) { SetScalar(ElementType::kReal); real = x; }
  void SetDateTime(std::int32_t day, std::int32_t second) {
    SetScalar(ElementType::kDateTime);
    date = {day, second};
  }

  // Makes the value undefined without touching any storage it refers to;
  // the caller has dropped or handed over that storage. The named, private
  // and exported flags stay.
  void MarkUndefined() {
    flags &= static_cast<std::uint8_t>(kValueNamed | kValuePrivate | kValueExported);
    type = ElementType::kUndefined;
    real = 0.0;
  }

 private:
  void SetScalar(ElementType t) {
    flags = static_cast<std::uint8_t>((flags & ~kValueArray) | kValueDefined);
    type = t;
  }
};

}  // namespace mvn
