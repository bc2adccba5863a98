// Date-times from outside: the machine's local clock and packed file stamps.
#pragma once

#include <cstdint>

#include "core/value.h"

namespace mvn {

// Now, by the platform's wall clock in local time.
DateTimePayload CurrentDateTime();

// A packed DOS file date and time: the date in the low 16 bits (day in bits
// 0-4, month in 5-8, year - 1980 in 9-15), the time in the high 16 bits
// (seconds / 2 in 0-4, minute in 5-10, hour in 11-15).
DateTimePayload DateTimeFromFileStamp(std::uint32_t stamp);

}  // namespace mvn
