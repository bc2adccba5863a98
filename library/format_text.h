// Formatting one value into a fixed buffer without error reports, for the
// tools that show values (Boards, Charts, the Scheduler).
#pragma once

#include <optional>
#include <string_view>

#include "core/value.h"

namespace mvn {

// Formats the value (an array's last element) with the explicit format, or
// with the value's own format when there is none, followed by the format's
// literal text after the field; writes a NUL and returns the length. A
// failure shows as "?Format?" (cut to the buffer).
int FormatToText(char* buffer, int size, const Value* value, std::optional<std::string_view> explicit_format);

// The same for a bare date-time or real.
int FormatDateTimeText(char* buffer, int size, DateTimePayload value, std::string_view format);
int FormatRealText(char* buffer, int size, double value, std::string_view format);

}  // namespace mvn
