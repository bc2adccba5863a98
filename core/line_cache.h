// Reading the lines of a frame's source for the executor.
//
// Each line of a text source is read and cut into tokens once; later reads
// of the same line replay its tokens (token_cache.h). The cache of a source
// is dropped when its text is loaded again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/call_frames.h"
#include "core/quick_statement.h"
#include "core/scanner_line.h"
#include "core/token_cache.h"

namespace mvn {

struct CachedLine {
  std::string text;  // as the scanner sees it: unmasked
  std::vector<CachedToken> tokens;
  std::size_t next_position = 0;  // where the following line begins
  QuickStatement quick;           // over `tokens`
};

// Finds the frame's next line that holds a statement, as ReadStatementLine
// does, but leaves a cached line to be replayed by ReplayStatementLine
// before the scanner reads it (a quick statement needs no scanner): `line`
// is then that line. A tokenized source's line is read at once, and `line`
// is nullptr.
LineStatus FindStatementLine(CallFrame& frame, CachedLine*& line);
// The frame's scanner at the first token of `line`.
void ReplayStatementLine(CallFrame& frame, CachedLine& line);

// Reads the frame's next line that holds a statement (lines without tokens
// are passed over); the frame's scanner is then at the statement's first
// token.
LineStatus ReadStatementLine(CallFrame& frame);

// Forgets every cached line (tests, and when all sources go).
void ClearLineCache();

}  // namespace mvn
