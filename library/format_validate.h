// Checking a format before it is kept (SetFormat, SetSys, Charts, AddFormat).
#pragma once

#include <string_view>

#include "core/value.h"

namespace mvn {

// The error code (format_scan.h) of the format's first field for the
// element type: no field -2, wrong type -3, D( without ")" -7, F without a
// denominator of 1..10000 and "(" -8 or without ")" -7, P( without a number
// and ")" -7 or beyond 99 in magnitude -13; 0 when it is usable.
int CheckFormat(std::string_view format, ElementType type);

// CheckFormat, reporting the error. True when the format is usable.
bool ValidateFormat(std::string_view format, ElementType type);

}  // namespace mvn
