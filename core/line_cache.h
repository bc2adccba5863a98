// Reading the lines of a frame's source for the executor.
//
// Each line of a text source is read and cut into tokens once; later reads
// of the same line replay its tokens (token_cache.h). The cache of a source
// is dropped when its text is loaded again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/call_frames.h"
#include "core/definitions.h"
#include "core/program_forms.h"
#include "core/quick_statement.h"
#include "core/scanner_line.h"
#include "core/source_table.h"
#include "core/token_cache.h"

namespace mvn {

struct CachedLine {
  std::string text;  // as the scanner sees it: unmasked
  std::vector<CachedToken> tokens;
  std::size_t next_position = 0;  // where the following line begins
  bool holds_statement = false;   // not only the end of the line: kept beside the position for the executor
  QuickStatement quick;           // over `tokens`
  // A FUNC or PROC line once a call has entered it: each call binds its
  // parameters from this, without reading the line again.
  std::unique_ptr<const DefinitionLine> definition;
};

namespace line_cache {
// The lines by start position of the source looked up last; they stand while
// no source generation has changed.
struct LastLookup {
  int source = -1;
  std::uint32_t generation = 0;
  const std::vector<CachedLine*>* line_at = nullptr;
};
inline LastLookup g_last;
}  // namespace line_cache

// FindStatementLine for every case.
LineStatus SearchStatementLine(CallFrame& frame, CachedLine*& line);

// Finds the frame's next line that holds a statement, as ReadStatementLine
// does, but leaves a cached line to be replayed by ReplayStatementLine
// before the scanner reads it (a quick statement needs no scanner): `line`
// is then that line. A tokenized source's line is read at once, and `line`
// is nullptr. Inline for the common case, a cached statement line of the
// source read last, since the executor asks for every statement.
inline LineStatus FindStatementLine(CallFrame& frame, CachedLine*& line) {
  const line_cache::LastLookup& last = line_cache::g_last;
  SourceCursor& cursor = frame.cursor;
  const std::size_t position = cursor.read_position;
  if (frame.source == last.source && LastSourceGeneration() == last.generation &&
      (frame.flags & kSourceTokenized) == 0 && position < cursor.text.size()) {
    CachedLine* found = (*last.line_at)[position];
    if (found != nullptr && found->holds_statement) {
      cursor.line_start = position;
      cursor.read_position = found->next_position;
      line = found;
      return LineStatus::kRead;
    }
  }
  return SearchStatementLine(frame, line);
}
// The frame's scanner at the first token of `line`.
void ReplayStatementLine(CallFrame& frame, CachedLine& line);

// Reads the frame's next line that holds a statement (lines without tokens
// are passed over); the frame's scanner is then at the statement's first
// token.
LineStatus ReadStatementLine(CallFrame& frame);

// Forgets every cached line (tests, and when all sources go).
void ClearLineCache();

}  // namespace mvn
