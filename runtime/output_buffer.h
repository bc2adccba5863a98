// The output buffer through which all text reaches the current Log.
//
// Text is collected in a 512-character buffer and handed to the current Log a
// line at a time. Lines are broken at the output width (10..512). A form feed
// empties the Log; a carriage return ends the line (a line feed right after
// it is skipped); other control characters except the tab show as 127.
#pragma once

#include <string_view>

#include "runtime/report_host.h"

namespace mvn {

inline constexpr int kOutputBufferSize = 512;
inline constexpr int kMinOutputWidth = 10;
inline constexpr int kMaxOutputWidth = 512;

// Appends text to the current Log through the buffer; false when the Log is
// full or missing.
bool WriteOutput(std::string_view text);

// Ends the current output line and flushes; false when the Log is full.
bool NewLine();

// Hands the buffered text to the current Log; false when the Log did not
// take all of it.
bool FlushOutput();

// Flushes to the old current Log, makes `log` current and returns the
// previous one.
LogId SetCurrentLog(LogId log);
LogId CurrentLog();

// The output width (the system value _OutputWidth). Widths outside 10..512
// are clamped; callers report a bad value themselves and flush first.
int OutputWidth();
void SetOutputWidth(int width);

// Forgets buffered text and the current Log, and restores the width of 512
// (start-up state; used when a host is installed).
void ResetOutputBuffer();

}  // namespace mvn
