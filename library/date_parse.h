// Reading a date and/or a time from text: M/D/Y, D-Mon-Y, YYMMDD, H:M[:S]
// with an optional AM or PM, and HHMM, a date and a time in either order.
#pragma once

#include <string_view>

#include "core/value.h"

namespace mvn {

// Reads `text` into `value`. A time alone gives 1 January 1900 at that
// time, a date alone gives midnight. On failure `value` is day 0, second 0
// and the answer is false; failing is not an error, so nothing is reported.
bool ParseDateTime(std::string_view text, DateTimePayload& value);

}  // namespace mvn
