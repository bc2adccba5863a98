// Reading the lines of a frame's source for the executor.
#pragma once

#include "core/call_frames.h"
#include "core/scanner_line.h"

namespace mvn {

// Reads the frame's next line that holds a statement (lines without tokens
// are passed over); the frame's scanner is then at the statement's first
// token.
LineStatus ReadStatementLine(CallFrame& frame);

}  // namespace mvn
