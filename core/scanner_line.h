// Reading a source one line at a time into a scanner state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/scanner.h"

namespace mvn {

// Where a reader stands in a source text: the call frame's text with its
// read position (where the next line begins) and the start of the line read
// last.
struct SourceCursor {
  std::string_view text;
  std::size_t read_position = 0;
  std::size_t line_start = 0;
};

enum class LineStatus : int {
  kEndOfSource = 0,
  kTooLong = -1,  // the executor reports kLineTooLongMessage
  kRead = 1,
};

// 1509 "Line too long.": a line held 512 characters or more before its end.
inline constexpr int kLineTooLongMessage = 1509;

// Copies the next line of the source into the state's line buffer, every
// byte combined with `mask` by exclusive or (0 for plain text), and readies
// the state to scan it from its start. A line ends at a carriage return,
// which may be followed by a line feed, or at a lone line feed (texts
// written on Linux); the last line needs no end. A line of 512 characters
// or more is cut after 512, reported as too long, and the rest of it is read
// as the next line. The cursor's read position moves past the line end and
// its line start is set to where the line began.
LineStatus ReadLine(ScannerState& state, SourceCursor& source, std::uint8_t mask);

}  // namespace mvn
