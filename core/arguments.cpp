// Argument checks and the numeric conversions of scalar arguments.
#include "core/arguments.h"

#include <cmath>
#include <limits>

#include "core/symbol_table.h"
#include "runtime/report_host.h"
#include "runtime/reporting.h"

namespace mvn {

namespace {

// Maps an element type to its kind bit. Integer form shares the real bit, so any mask that accepts
// reals also accepts integer-form values. Any other type gives 0, which fails every mask that
// names a type.
unsigned TypeBit(ElementType type) {
  switch (type) {
    case ElementType::kAlpha:
      return kKindAlpha;
    case ElementType::kReal:
    case ElementType::kInteger:
      return kKindReal;
    case ElementType::kDateTime:
      return kKindDateTime;
    default:
      return 0;
  }
}

// Returns `ok` unchanged so each Expect function can return it directly; the message and the
// value's description are reported only on failure, with the value passed as found, null included.
bool Check(bool ok, int message, const Value* value) {
  if (!ok) ReportError(message, DescribeValue(value));
  return ok;
}

// The number of a real or integer-form scalar that has passed ExpectRealScalar.
double NumberOf(const Value* value) {
  // Precondition: the value passed ExpectRealScalar, so its type is real or integer form and
  // exactly one of the two fields is meaningful.
  return value->type == ElementType::kInteger ? static_cast<double>(value->integer) : value->real;
}

}  // namespace

// The type and shape tests are applied only when the mask names bits of that group, and
// kKindDefined is ignored beyond the data check. A mask of kKindDefined alone matches any data
// value; kKindReal|kKindScalar refuses an integer-form array on its shape.
bool MatchesKinds(const Value* value, unsigned mask) {
  if (value == nullptr || !value->IsData()) return false;
  const unsigned types = mask & (kKindAlpha | kKindReal | kKindDateTime);
  if (types != 0 && (types & TypeBit(value->type)) == 0) return false;
  const unsigned shapes = mask & (kKindArray | kKindScalar);
  if (shapes != 0 && (shapes & (value->IsArray() ? kKindArray : kKindScalar)) == 0) return false;
  return true;
}

// Type words appear only when the mask names some but not all three types, and the shape word only
// when it names exactly one shape. For example, kKindAlpha|kKindDateTime|kKindArray gives "an
// alpha", then " or date-time", then " array".
std::string KindsText(unsigned mask) {
  std::string text;
  const unsigned types = mask & (kKindAlpha | kKindReal | kKindDateTime);
  if (types != 0 && types != (kKindAlpha | kKindReal | kKindDateTime)) {
    if (types & kKindAlpha) text = "an alpha";
    if (types & kKindReal) text += (text.empty() ? "a " : " or ") + std::string("real");
    if (types & kKindDateTime) text += (text.empty() ? "a " : " or ") + std::string("date-time");
  }
  const unsigned shapes = mask & (kKindArray | kKindScalar);
  if (shapes == kKindArray || shapes == kKindScalar) {
    const bool array = shapes == kKindArray;
    // The article goes before the shape only when no type words came first, so kKindArray alone
    // gives "an array".
    text += (text.empty() ? (array ? "an" : "a") : "") + std::string(" ") + (array ? "array" : "scalar");
  }
  return text.empty() ? "data value" : text;
}

// The first three test the value's own flags; the others go through MatchesKinds. A null value
// fails every one and still reports.
bool ExpectData(const Value* v) { return Check(v && v->IsData(), 1415, v); }
bool ExpectScalar(const Value* v) { return Check(v && v->IsDataScalar(), 1416, v); }
bool ExpectArray(const Value* v) { return Check(v && v->IsDataArray(), 1417, v); }
bool ExpectDateScalar(const Value* v) {
  return Check(MatchesKinds(v, kKindDateTime | kKindScalar), 1418, v);
}
bool ExpectDateArray(const Value* v) { return Check(MatchesKinds(v, kKindDateTime | kKindArray), 1419, v); }
bool ExpectReal(const Value* v) { return Check(MatchesKinds(v, kKindReal), 1420, v); }
bool ExpectRealScalar(const Value* v) { return Check(MatchesKinds(v, kKindReal | kKindScalar), 1421, v); }
bool ExpectRealArray(const Value* v) { return Check(MatchesKinds(v, kKindReal | kKindArray), 1422, v); }
bool ExpectAlpha(const Value* v) { return Check(MatchesKinds(v, kKindAlpha), 1423, v); }
bool ExpectString(const Value* v) { return Check(MatchesKinds(v, kKindAlpha | kKindScalar), 1424, v); }
bool ExpectAlphaArray(const Value* v) { return Check(MatchesKinds(v, kKindAlpha | kKindArray), 1425, v); }

// With `report` unset, callers can test a value silently; message 1436 gets both the expected
// words and what was found.
bool ExpectKinds(const Value* value, unsigned mask, bool report) {
  if (MatchesKinds(value, mask)) return true;
  if (report) ReportError(1436, KindsText(mask), DescribeValue(value));
  return false;
}

std::optional<double> GetReal(const Value* value) {
  if (!ExpectRealScalar(value)) return std::nullopt;
  return NumberOf(value);
}

std::optional<std::int32_t> GetLong(const Value* value) {
  if (!ExpectRealScalar(value)) return std::nullopt;
  if (value->type == ElementType::kInteger) return value->integer;
  const double x = std::round(value->real);
  // A number outside the 32-bit range has no integer of its own; give the
  // nearest end instead of an undefined conversion.
  if (std::isnan(x)) return 0;
  // The bounds are compared as doubles before any cast, so 3e9 gives 2147483647 and -3e9 gives the
  // minimum.
  if (x <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (x >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(x);
}

// Rounds before comparing. For low 1 and high 10, 10.4 gives 10 but 10.5 rounds to 11 and is
// refused. NaN fails both comparisons and is refused too.
std::optional<int> GetRangedInt(const Value* value, int low, int high, std::string_view what) {
  if (!ExpectRealScalar(value)) return std::nullopt;
  const double x = std::round(NumberOf(value));
  if (x >= low && x <= high) return static_cast<int>(x);
  if (CurrentReportHost().ProgramRunning()) ReportError(1426, what, RangeText(low, high));
  return std::nullopt;
}

std::optional<std::uint16_t> GetWord(const Value* value) {
  if (!ExpectRealScalar(value)) return std::nullopt;
  const double x = NumberOf(value);
  // The test is written negated so that NaN, which fails every comparison, is also refused with
  // 1427.
  if (!(x >= -0.5 && x < 65535.5)) {
    ReportError(1427);
    return std::nullopt;
  }
  // -0.5 is accepted and belongs to 0, not to -1.
  return static_cast<std::uint16_t>(x < 0 ? 0 : std::round(x));
}

std::optional<std::int16_t> GetShort(const Value* value) {
  if (!ExpectRealScalar(value)) return std::nullopt;
  const double x = NumberOf(value);
  // The open bounds keep the rounded result inside the 16-bit range: -32768.4 gives -32768, while
  // -32768.5 is refused and does not round to -32769.
  if (!(x > -32768.5 && x < 32767.5)) {
    ReportError(1428);
    return std::nullopt;
  }
  return static_cast<std::int16_t>(std::round(x));
}

// Takes a long so callers can pass sums or differences such as high - low + 1 without int
// overflow. Zero and negative counts are refused.
bool CheckElementCount(long n) {
  if (n >= 1 && n <= kMaxElements) return true;
  ReportError(1426, "Number of elements", RangeText(1, kMaxElements));
  return false;
}

// For example, (1, 8189) gives "1..8189".
std::string RangeText(long low, long high) { return std::to_string(low) + ".." + std::to_string(high); }

}  // namespace mvn
