// The messages of the formatting error codes.
#pragma once

namespace mvn {

// Reports the message of a formatting error code (format_scan.h): its
// numbered message, the stop report for -15, or the internal error 1348
// with the code for any code without a message of its own. Returns false.
bool ReportFormatError(int code);

}  // namespace mvn
