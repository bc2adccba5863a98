// FileWrite: strings, lines, reals and date-times from a value into an open
// file, at its position.
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/arrays.h"
#include "files/alpha_sizes.h"
#include "files/file_routines.h"
#include "files/file_session.h"
#include "files/file_tool.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int {
  kSizeRange = 1107,       // "String size out of range for write."
  kReadOnly = 1108,        // "File was opened with _Read access."
  kShortWrite = 1109,      // "Unable to write file."
  kSyntax = 1110,
  kCountNeedsMany = 1111,  // "An rsCount value larger than 1 is only allowed for strings or arrays."
  kSizesNeedAlphaArray = 1112,
  kSizesCount = 1113,      // "The array rgAlphaSize must contain rsCount elements."
};

constexpr long kInvalid = kInvalidSize;
constexpr std::size_t kElementBytes = 8;

long CountOf(double x) {
  const double rounded = std::round(x);
  return rounded >= 0 && rounded <= kMaxElements * 8.0 ? static_cast<long>(rounded) : kInvalid;
}

// A string of exactly `size` bytes (cut, or padded with spaces), or a line.
void AppendString(std::string& out, std::string_view text, std::optional<long> size) {
  if (!size) {
    out.append(text);
    out.append("\r\n");
    return;
  }
  const auto n = static_cast<std::size_t>(*size);
  out.append(text.substr(0, n));
  if (text.size() < n) out.append(n - text.size(), ' ');
}

void AppendNumeric(std::string& out, const Value* value) {
  char bytes[kElementBytes];
  if (value->type == ElementType::kDateTime) {
    std::memcpy(bytes, &value->date, sizeof bytes);
  } else {
    const double x = value->type == ElementType::kInteger ? value->integer : value->real;
    std::memcpy(bytes, &x, sizeof bytes);
  }
  out.append(bytes, sizeof bytes);
}

// The bytes FileWrite puts in the file; nothing after reporting.
std::optional<std::string> BytesToWrite(const Value* data, std::optional<long> count, const Value* size_argument) {
  std::string out;
  if (!data->IsArray()) {
    if (data->type != ElementType::kAlpha) {
      AppendNumeric(out, data);
      return out;
    }
    if (count && *count == kInvalid) return ReportError(kSizeRange), std::nullopt;
    AppendString(out, StringText(data->string), count);
    return out;
  }
  const int elements = data->ElementCount();
  int n = elements;
  if (count) {
    const auto checked = *count >= 1 && *count <= elements ? std::optional<int>(static_cast<int>(*count)) : std::nullopt;
    if (!checked) return ReportError(1426, "rsCount", RangeText(1, elements)), std::nullopt;
    n = *checked;
  }
  if (data->type != ElementType::kAlpha) {
    std::byte* block = BlockLock(data->array.block);
    if (block == nullptr) return std::nullopt;
    out.assign(reinterpret_cast<const char*>(block), static_cast<std::size_t>(n) * kElementBytes);
    BlockUnlock(data->array.block);
    return out;
  }
  const auto sizes = GetAlphaSizes(size_argument, n, kSyntax, kSizesCount);
  if (!sizes) return std::nullopt;
  for (int i = 0; i < n; ++i) {
    const std::optional<long> size = sizes->For(i);
    if (size && *size == kInvalid) return ReportError(kSizeRange), std::nullopt;
    AppendString(out, AlphaBlockElement(data->array.block, i), size);
  }
  return out;
}

}  // namespace

// FileWrite(rsFileNum, ggData [, rsCount [, rgAlphaSize]])
bool FileWriteCall(const BuiltinCall& call) {
  if (call.parameters < 2 || call.parameters > 4 || call.modifiers != 0) return ReportFailure(kSyntax);
  FileRecord* record = FindOpenFile(call.Parameter(0));
  if (record == nullptr) return ReportFailure(kSyntax);
  const Value* data = call.Parameter(1);
  if (!ExpectData(data)) return false;
  std::optional<long> count;
  if (const Value* given = call.Parameter(2)) {
    const auto x = GetReal(given);
    if (!x) return ReportFailure(kSyntax);
    count = CountOf(*x);
    if (*count > 1 && data->type != ElementType::kAlpha && !data->IsArray()) return ReportFailure(kCountNeedsMany);
  }
  const Value* sizes = call.Parameter(3);
  if (sizes != nullptr && !(data->IsArray() && data->type == ElementType::kAlpha)) {
    return ReportFailure(kSizesNeedAlphaArray);
  }
  if (record->access == FileAccess::kRead) return ReportFailure(kReadOnly);
  // The rgAlphaSize checks come with the bytes: they need the count.
  const auto bytes = BytesToWrite(data, count, sizes);
  if (!bytes) return false;

  FileSession file;
  if (!file.Reopen(*record)) return false;
  const bool written = file.Write(bytes->data(), bytes->size());
  if (!file.Close()) return false;
  return written || ReportFailure(kShortWrite);
}

}  // namespace mvn
