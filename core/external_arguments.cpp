#include "core/external_arguments.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "core/arguments.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int {
  kUndefined = 1274,
  kOutOfRange = 1275,
  kMismatch = 1276,
};

// Well inside what 64 bits hold.
constexpr double kLargestWhole = 9.2e18;

// A real or integer-form scalar as a double; nothing after reporting the
// mismatch (the check's own message first).
std::optional<double> NumberOf(const Value* argument, int number) {
  if (!ExpectRealScalar(argument)) {
    ReportError(kMismatch, number);
    return std::nullopt;
  }
  return argument->type == ElementType::kInteger ? argument->integer : argument->real;
}

// Rounded half away from zero when strictly inside (low - 0.5, high + 0.5);
// nothing after reporting "out of range".
std::optional<std::int64_t> Ranged(double x, double low, double high, int number) {
  if (!(x > low - 0.5 && x < high + 0.5)) {
    ReportError(kOutOfRange, number);
    return std::nullopt;
  }
  return static_cast<std::int64_t>(std::round(x));
}

// The low bits of a whole number: DWORD, WORD and BYTE take any value that
// 64 bits hold and keep as many low bits as they have.
std::optional<std::uint64_t> LowBits(const Value* argument, int number) {
  const auto x = NumberOf(argument, number);
  if (!x) return std::nullopt;
  const auto whole = Ranged(*x, -kLargestWhole, kLargestWhole, number);
  if (!whole) return std::nullopt;
  return static_cast<std::uint64_t>(*whole);
}

// A signed whole number within low..high: integer form taken as it is when
// it fits, a real rounded within strict bounds.
std::optional<std::int64_t> Signed(const Value* argument, int number, std::int64_t low, std::int64_t high) {
  const auto x = NumberOf(argument, number);
  if (!x) return std::nullopt;
  return Ranged(*x, static_cast<double>(low), static_cast<double>(high), number);
}

// What a POINTER or STRUCTURE argument addresses; `by_copy` passes a real
// scalar through a copy of its bytes rather than the value itself.
void Address(Value* argument, bool by_copy, ExternalArgument& out) {
  if (argument->IsArray()) {
    out.block = argument->array.block;
  } else if (argument->type == ElementType::kAlpha) {
    out.string = &argument->string;
  } else if (argument->IsRealType()) {
    const double x = argument->type == ElementType::kInteger ? argument->integer : argument->real;
    if (by_copy) {
      out.copy = x;
      out.direct = &out.copy;
    } else {
      // The routine may write a double through the address: the value
      // becomes a real first.
      argument->SetReal(x);
      out.direct = &argument->real;
    }
  } else {
    out.direct = &argument->date;
  }
}

// Bytes a STRUCTURE argument can give.
std::size_t AddressableSize(const Value* argument) {
  if (argument->IsArray()) return BlockSize(argument->array.block);
  if (argument->type == ElementType::kAlpha) return static_cast<std::size_t>(argument->string.length) + 1;
  return 8;
}

bool ConvertPointer(Value* argument, int number, std::uint16_t mask, ExternalArgument& out) {
  if (argument->type == ElementType::kPointer) {
    // A pointer holds a whole 64-bit address: a double holds every
    // user-space address exactly.
    out.scalar.pointer = reinterpret_cast<void*>(static_cast<std::uintptr_t>(std::llround(argument->real)));
    return true;
  }
  const bool matches = mask == 0 ? ExpectData(argument) : ExpectKinds(argument, mask, true);
  if (!matches) return ReportFailure(kMismatch, number);
  Address(argument, false, out);
  return true;
}

bool ConvertStructure(Value* argument, int number, std::uint16_t size, ExternalArgument& out) {
  if (!argument->IsData()) return ReportFailure(kMismatch, number);
  if (AddressableSize(argument) < size) return ReportFailure(kOutOfRange, number);
  Address(argument, true, out);
  out.bytes.resize(size);
  return true;
}

bool ConvertChar(const Value* argument, int number, ExternalArgument& out) {
  if (!ExpectScalar(argument)) return ReportFailure(kMismatch, number);
  if (argument->type == ElementType::kAlpha) {
    // The first byte of the text; an empty string gives 0.
    const std::string_view text = StringText(argument->string);
    out.scalar.i8 = text.empty() ? 0 : static_cast<std::int8_t>(text.front());
    return true;
  }
  const auto n = Signed(argument, number, -128, 127);
  if (!n) return false;
  out.scalar.i8 = static_cast<std::int8_t>(*n);
  return true;
}

}  // namespace

bool ConvertExternalArgument(Value* argument, int number, std::uint8_t type, std::uint16_t word,
                             ExternalArgument& out) {
  if (argument == nullptr || !argument->IsDefined()) return ReportFailure(kUndefined, number);
  switch (type) {
    case kExternalReal: {
      const auto x = NumberOf(argument, number);
      if (x) out.scalar.real = *x;
      return x.has_value();
    }
    case kExternalLong: {
      const auto n = Signed(argument, number, INT32_MIN, INT32_MAX);
      if (n) out.scalar.i32 = static_cast<std::int32_t>(*n);
      return n.has_value();
    }
    case kExternalInteger: {
      const auto n = Signed(argument, number, INT16_MIN, INT16_MAX);
      if (n) out.scalar.i16 = static_cast<std::int16_t>(*n);
      return n.has_value();
    }
    case kExternalDword:
    case kExternalWord:
    case kExternalByte: {
      const auto bits = LowBits(argument, number);
      if (!bits) return false;
      if (type == kExternalDword) out.scalar.u32 = static_cast<std::uint32_t>(*bits);
      if (type == kExternalWord) out.scalar.u16 = static_cast<std::uint16_t>(*bits);
      if (type == kExternalByte) out.scalar.u8 = static_cast<std::uint8_t>(*bits);
      return true;
    }
    case kExternalChar:
      return ConvertChar(argument, number, out);
    case kExternalPointer:
      return ConvertPointer(argument, number, word, out);
    case kExternalStructure:
      return ConvertStructure(argument, number, word, out);
    default:
      return ReportFatal(1279) != 0;
  }
}

bool ConvertExternalResult(std::uint8_t type, std::uint16_t size, const void* returned, Value& result) {
  // ffi_call widens small integer results to a whole register.
  std::int64_t word = 0;
  std::memcpy(&word, returned, sizeof word);
  switch (type) {
    case kExternalReal: {
      double x;
      std::memcpy(&x, returned, sizeof x);
      result.SetReal(x);
      return true;
    }
    case kExternalLong: result.SetInteger(static_cast<std::int32_t>(word)); return true;
    case kExternalDword: {
      const auto n = static_cast<std::uint32_t>(word);
      if (n < 0x80000000u) {
        result.SetInteger(static_cast<std::int32_t>(n));
      } else {
        result.SetReal(n);
      }
      return true;
    }
    case kExternalInteger: result.SetInteger(static_cast<std::int16_t>(word)); return true;
    case kExternalWord: result.SetInteger(static_cast<std::uint16_t>(word)); return true;
    case kExternalChar: result.SetInteger(static_cast<std::int8_t>(word)); return true;
    case kExternalByte: result.SetInteger(static_cast<std::uint8_t>(word)); return true;
    case kExternalStructure: return SetString(result, static_cast<const char*>(returned), size);
    default: return ReportFatal(1278) != 0;
  }
}

}  // namespace mvn
