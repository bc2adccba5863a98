// Reading the lines of a frame's source for the executor.
//
// Each line of a text source is read and cut into tokens once; later reads
// of the same line replay its tokens (token_cache.h). The cache of a source
// is dropped when its text is loaded again.
#pragma once

#include "core/call_frames.h"
#include "core/scanner_line.h"

namespace mvn {

// Reads the frame's next line that holds a statement (lines without tokens
// are passed over); the frame's scanner is then at the statement's first
// token.
LineStatus ReadStatementLine(CallFrame& frame);

// Forgets every cached line (tests, and when all sources go).
void ClearLineCache();

}  // namespace mvn
