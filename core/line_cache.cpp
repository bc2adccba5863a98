/*
 * Caches each text source's lines, each tokenized once and keyed by the position where it starts.
 * LinesOf finds a source's cache, rebuilds it when the source's generation changes, and records it
 * in line_cache::g_last, which the inline FindStatementLine uses to skip this file on a hit.
 * SearchStatementLine walks on from the read position, reading and scanning any uncached line and
 * skipping lines with no tokens. ReplayStatementLine then sets the scanner on the cached tokens.
 * Tokenized sources bypass the cache and are read straight from the stream.
 */
#include "core/line_cache.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/program_forms.h"
#include "core/source_mask.h"
#include "core/source_table.h"

namespace mvn {
namespace {

struct SourceLines {
  std::uint32_t generation = 0;
  std::vector<CachedLine*> line_at;  // by start position: the line cached there, or nullptr
  std::deque<CachedLine> lines;      // a deque: its lines stay in place as it grows
};

// Indexed by source number; the vector grows on demand and each entry is built on the first lookup
// of its source.
std::vector<std::unique_ptr<SourceLines>> g_sources;

SourceLines& LinesOf(const CallFrame& frame) {
  const auto index = static_cast<std::size_t>(frame.source);
  if (index >= g_sources.size()) g_sources.resize(index + 1);
  std::unique_ptr<SourceLines>& lines = g_sources[index];
  const std::uint32_t generation = SourceGeneration(frame.source);
  if (!lines || lines->generation != generation) {
    lines = std::make_unique<SourceLines>();
    lines->generation = generation;
    lines->line_at.assign(frame.cursor.text.size() + 1, nullptr);
  }
  // This is refreshed on every lookup, and the inline fast path trusts it only while
  // LastSourceGeneration() still returns the stored value.
  line_cache::g_last = {frame.source, LastSourceGeneration(), &lines->line_at};
  return *lines;
}

std::uint8_t MaskOf(const CallFrame& frame) {
  // Only a protected plain text is unmasked while reading: flags 0x01 give kSourceMask, while
  // 0x03, a tokenized source, gives 0.
  return (frame.flags & (kSourceProtected | kSourceTokenized)) == kSourceProtected ? kSourceMask : 0;
}

// Tokenized sources are already compact token streams; they are read as they are.
LineStatus ReadStreamStatement(CallFrame& frame) {
  for (;;) {
    const LineStatus status = ReadLine(frame.scanner, frame.cursor, 0);
    if (status == LineStatus::kEndOfSource) frame.cursor.line_start = frame.cursor.text.size();
    // A record whose first token is the end of the line is passed over; otherwise the scanner is
    // left on the statement's first token.
    if (status != LineStatus::kRead || NextToken(frame.scanner) != Token::kEndOfLine) return status;
  }
}

}  // namespace

LineStatus SearchStatementLine(CallFrame& frame, CachedLine*& line) {
  line = nullptr;
  if ((frame.flags & kSourceTokenized) != 0) return ReadStreamStatement(frame);
  SourceLines& lines = LinesOf(frame);
  ScannerState& state = frame.scanner;
  SourceCursor& cursor = frame.cursor;
  for (;;) {
    const std::size_t position = cursor.read_position;
    if (position >= cursor.text.size()) {
      // An error at the end of the source names the line after the last.
      cursor.line_start = cursor.text.size();
      return LineStatus::kEndOfSource;
    }
    CachedLine* found = lines.line_at[position];
    if (found == nullptr) {
      // The flag is cleared because this line is read from the text, not replayed.
      state.flags &= static_cast<std::uint8_t>(~kScanCached);
      const LineStatus status = ReadLine(state, cursor, MaskOf(frame));
      if (status != LineStatus::kRead) return status;
      // Each new line is stored with its text, tokens, next start and quick form, then indexed by
      // its start, so the next read at this position is a single lookup.
      found = &lines.lines.emplace_back();
      found->text.assign(state.Line());
      found->tokens = ScanLineTokens(state);
      found->next_position = cursor.read_position;
      found->holds_statement = found->tokens.front().token != Token::kEndOfLine;
      found->quick = MakeQuickStatement(found->tokens, found->text);
      lines.line_at[position] = found;
    }
    cursor.line_start = position;
    cursor.read_position = found->next_position;
    // Lines without a statement are cached too, so later passes step over them without scanning.
    if (!found->holds_statement) continue;
    line = found;
    return LineStatus::kRead;
  }
}

void ReplayStatementLine(CallFrame& frame, CachedLine& line) {
  ReplayLine(frame.scanner, line.text, line.tokens);
  NextToken(frame.scanner);
}

LineStatus ReadStatementLine(CallFrame& frame) {
  CachedLine* line = nullptr;
  const LineStatus status = FindStatementLine(frame, line);
  // For a tokenized source FindStatementLine has already read the line and leaves line null, so
  // only cached lines are replayed.
  if (line != nullptr) ReplayStatementLine(frame, *line);
  return status;
}

void ClearLineCache() {
  g_sources.clear();
  // g_last is reset as well, because its line_at pointer would otherwise point into a freed cache.
  line_cache::g_last = {};
}

}  // namespace mvn
