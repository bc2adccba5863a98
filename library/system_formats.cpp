// The default formats as system values: entry 0 of each type's format list.
#include <array>

#include "core/arguments.h"
#include "core/strings.h"
#include "library/format_lists.h"
#include "library/format_validate.h"
#include "library/system_builtins.h"
#include "library/system_values.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

inline constexpr int kDefaultFormatFailed = 1550;

// Maps the date and alpha selectors to their types; any other selector, including _RealFormat,
// gets the real type.
ElementType FormatType(int which) {
  switch (which) {
    case kSysDateFormat: return ElementType::kDateTime;
    case kSysAlphaFormat: return ElementType::kAlpha;
    default: return ElementType::kReal;
  }
}

}  // namespace

bool QueryDefaultFormat(int which, Value* result) {
  // The buffer is zeroed and one byte longer than the limit. A negative length from
  // FormatListEntry is stored as an empty string.
  std::array<char, kListedFormatLimit + 1> text{};
  const int length = FormatListEntry(FormatType(which), 0, text.data(), static_cast<int>(text.size()));
  return SetString(*result, text.data(), length < 0 ? 0 : length);
}

bool SetDefaultFormatValue(int which, const Value* format) {
  if (!ExpectString(format)) return false;
  const std::string text(StringText(format->string));
  // A format that fails validation returns false without message 1550. That message is reported
  // only when storing a validated format fails.
  if (!ValidateFormat(text, FormatType(which))) return false;
  if (SetDefaultFormat(FormatType(which), text)) return true;
  ReportError(kDefaultFormatFailed);
  return false;
}

}  // namespace mvn
