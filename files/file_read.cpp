// FileRead: strings, lines, reals and date-times from an open file into a
// variable.
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/arrays.h"
#include "core/symbol_table.h"
#include "files/alpha_sizes.h"
#include "files/file_routines.h"
#include "files/file_session.h"
#include "files/file_tool.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int {
  kNothingLeft = 1099,      // "Unable to read beyond end of file." (a line array)
  kBadType = 1100,          // "The rsType value is not valid."
  kWriteOnly = 1101,        // "File was opened with _Write access."
  kShortRead = 1102,        // "Unable to read beyond end of file."
  kSizesNeedAlpha = 1103,
  kSizesCount = 1104,       // "The array rgAlphaSize must contain rsCount elements."
  kSizeRange = 1105,        // "String size out of range for read."
  kSyntax = 1106,
  kScratchTarget = 1432,    // "Unable to change scratch: %s."
  kNonDataTarget = 1433,    // "Unable to change non-data: %s."
};

enum ReadType : int { kNoType = 0, kAlpha = 2, kReal = 4, kDateTime = 8 };

constexpr long kInvalid = kInvalidSize;
constexpr std::size_t kElementBytes = 8;

// A whole number that fits 16 bits unsigned, else kInvalid.
long CountOf(double x) {
  const double rounded = std::round(x);
  return rounded >= 0 && rounded <= 65535 ? static_cast<long>(rounded) : kInvalid;
}

std::string ReadSized(FileSession& file, long size, bool& short_read) {
  std::string text(static_cast<std::size_t>(size), '\0');
  const std::size_t got = file.Read(text.data(), text.size());
  if (got < text.size()) short_read = true;
  text.resize(got);
  return text;
}

// count elements of 8 bytes into an array (or a scalar for one).
bool ReadNumbers(FileSession& file, Value* target, ElementType type, long count, bool& short_read) {
  if (count == 1) {
    unsigned char bytes[kElementBytes] = {};
    if (file.Read(bytes, sizeof bytes) < sizeof bytes) short_read = true;
    if (type == ElementType::kReal) {
      double x;
      std::memcpy(&x, bytes, sizeof x);
      target->SetReal(x);
    } else {
      DateTimePayload date;
      std::memcpy(&date, bytes, sizeof date);
      target->SetDateTime(date.day, date.second);
    }
    return true;
  }
  if (!CheckElementCount(count) || !MakeArray(target, type, static_cast<int>(count))) return false;
  std::byte* data = BlockLock(target->array.block);
  if (data == nullptr) return false;
  const std::size_t want = static_cast<std::size_t>(count) * kElementBytes;
  if (file.Read(data, want) < want) short_read = true;
  BlockUnlock(target->array.block);
  return true;
}

// An alpha array 1..count of sized strings or lines. Lines stop at the
// first that finds nothing; sized strings at the first one cut short.
bool ReadStrings(FileSession& file, Value* target, long count, const AlphaSizes& sizes, bool& short_read) {
  if (!CheckElementCount(count)) return false;
  ArrayStorage array;
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    std::string text;
    if (sizes.given()) {
      const long size = *sizes.For(i);
      if (size == kInvalid) {
        ok = ReportFailure(kSizeRange);
        break;
      }
      text = ReadSized(file, size, short_read);
    } else {
      bool at_end = false;
      auto line = file.ReadLine(at_end);
      if (!line) {
        ok = false;
        break;
      }
      if (at_end) {
        if (i == 0) ok = ReportFailure(kNothingLeft);
        break;
      }
      text = std::move(*line);
    }
    ok = AlphaSetIndex(array, i + 1, text);
    if (short_read) break;
  }
  if (array.block == 0) return ok;
  target->type = ElementType::kAlpha;
  target->flags |= kValueDefined | kValueArray;
  target->array = array;
  return ok;
}

}  // namespace

// FileRead(rsFileNum, ggvData [, rsCount [, rsType [, rgAlphaSize]]])
bool FileReadCall(const BuiltinCall& call) {
  if (call.parameters < 2 || call.parameters > 5 || call.modifiers != 0) return ReportFailure(kSyntax);
  FileRecord* record = FindOpenFile(call.Parameter(0));
  if (record == nullptr) return ReportFailure(kSyntax);
  Value* target = call.Parameter(1);
  if (target == nullptr) return ReportFailure(kSyntax);
  // Only a variable's data can be replaced by what is read.
  if (!target->IsNamed() || (target->IsDefined() && !target->IsData())) {
    ReportError(target->IsNamed() ? kNonDataTarget : kScratchTarget, DescribeValue(target));
    return ReportFailure(kSyntax);
  }
  ClearValue(target);

  std::optional<long> count;
  if (const Value* given = call.Parameter(2)) {
    const auto x = GetReal(given);
    if (!x) return ReportFailure(kSyntax);
    count = CountOf(*x);
  }
  int type = kNoType;
  if (const Value* given = call.Parameter(3)) {
    const auto x = GetReal(given);
    if (!x) return ReportFailure(kSyntax);
    const double rounded = std::round(*x);
    type = std::abs(rounded) <= 32767 ? static_cast<int>(rounded) : kNoType;
    if (type != kAlpha && type != kReal && type != kDateTime) return ReportFailure(kBadType);
  }
  const Value* size_argument = call.Parameter(4);
  if (size_argument != nullptr && type != kAlpha) return ReportFailure(kSizesNeedAlpha);
  const long n = type == kNoType ? 1 : count.value_or(1);
  const auto sizes = GetAlphaSizes(size_argument, n, kSyntax, kSizesCount);
  if (!sizes) return false;
  if (record->access == FileAccess::kWrite) return ReportFailure(kWriteOnly);

  FileSession file;
  if (!file.Reopen(*record)) return false;
  bool short_read = false;
  bool ok = true;
  if (type == kNoType || (type == kAlpha && n == 1)) {
    const long size = type == kNoType ? count.value_or(kInvalid) : sizes->For(0).value_or(kInvalid);
    const bool sized = type == kNoType ? count.has_value() : sizes->given();
    if (sized && size == kInvalid) {
      ok = ReportFailure(kSizeRange);
    } else if (sized) {
      const std::string text = ReadSized(file, size, short_read);
      short_read = false;  // a single sized string at the end is returned short
      ok = SetString(*target, text.data(), static_cast<int>(text.size()));
    } else {
      bool at_end = false;
      const auto line = file.ReadLine(at_end);
      ok = line && SetString(*target, line->data(), static_cast<int>(line->size()));
    }
  } else if (type == kAlpha) {
    ok = ReadStrings(file, target, n, *sizes, short_read);
  } else {
    ok = ReadNumbers(file, target, type == kReal ? ElementType::kReal : ElementType::kDateTime, n, short_read);
  }
  if (!file.Close() || !ok) return false;
  if (short_read) return ReportFailure(kShortRead);
  return true;
}

}  // namespace mvn
