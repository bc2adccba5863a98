#include "core/line_cache.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/program_forms.h"
#include "core/source_mask.h"
#include "core/source_table.h"
#include "core/token_cache.h"

namespace mvn {
namespace {

struct CachedLine {
  std::string text;  // as the scanner sees it: unmasked
  std::vector<CachedToken> tokens;
  std::size_t next_position = 0;  // where the following line begins
};

struct SourceLines {
  std::uint32_t generation = 0;
  std::vector<std::int32_t> line_at;  // by start position: index into `lines`, or -1
  std::deque<CachedLine> lines;       // a deque: replaying states point into its lines
};

std::vector<std::unique_ptr<SourceLines>> g_sources;

SourceLines& LinesOf(const CallFrame& frame) {
  const auto index = static_cast<std::size_t>(frame.source);
  if (index >= g_sources.size()) g_sources.resize(index + 1);
  std::unique_ptr<SourceLines>& lines = g_sources[index];
  const std::uint32_t generation = SourceGeneration(frame.source);
  if (!lines || lines->generation != generation) {
    lines = std::make_unique<SourceLines>();
    lines->generation = generation;
    lines->line_at.assign(frame.cursor.text.size() + 1, -1);
  }
  return *lines;
}

std::uint8_t MaskOf(const CallFrame& frame) {
  return (frame.flags & (kSourceProtected | kSourceTokenized)) == kSourceProtected ? kSourceMask : 0;
}

// Tokenized sources are already compact token streams; they are read as they are.
LineStatus ReadStreamStatement(CallFrame& frame) {
  for (;;) {
    const LineStatus status = ReadLine(frame.scanner, frame.cursor, 0);
    if (status == LineStatus::kEndOfSource) frame.cursor.line_start = frame.cursor.text.size();
    if (status != LineStatus::kRead || NextToken(frame.scanner) != Token::kEndOfLine) return status;
  }
}

}  // namespace

LineStatus ReadStatementLine(CallFrame& frame) {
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
    std::int32_t index = lines.line_at[position];
    if (index < 0) {
      state.flags &= static_cast<std::uint8_t>(~kScanCached);
      const LineStatus status = ReadLine(state, cursor, MaskOf(frame));
      if (status != LineStatus::kRead) return status;
      CachedLine line;
      line.text.assign(state.Line());
      line.tokens = ScanLineTokens(state);
      line.next_position = cursor.read_position;
      index = static_cast<std::int32_t>(lines.lines.size());
      lines.lines.push_back(std::move(line));
      lines.line_at[position] = index;
    }
    CachedLine& line = lines.lines[static_cast<std::size_t>(index)];
    cursor.line_start = position;
    cursor.read_position = line.next_position;
    if (line.tokens.front().token == Token::kEndOfLine) continue;  // no statement on the line
    ReplayLine(state, line.text, line.tokens);
    NextToken(state);
    return LineStatus::kRead;
  }
}

void ClearLineCache() { g_sources.clear(); }

}  // namespace mvn
