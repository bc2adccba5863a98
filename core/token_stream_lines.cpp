// Line records of a tokenized source: reading them one at a time and
// counting them for error locations.
#include <algorithm>

#include "core/program_forms.h"
#include "core/token_stream_format.h"

namespace mvn {

namespace {

std::uint8_t ByteAt(std::string_view block, std::size_t i) { return static_cast<std::uint8_t>(block[i]); }

std::size_t FirstRecord(std::string_view block) {
  if (block.size() < kTokenizedHeaderSize) return block.size();
  const std::size_t offset = ByteAt(block, 2) | static_cast<std::size_t>(ByteAt(block, 3)) << 8;
  return std::max(offset, kTokenizedHeaderSize);
}

// Where the record that begins at `start` (< block size) ends and its
// tokens begin. A damaged record still moves the reader on by at least one
// byte and never past the block's end; its bytes then decode to invalid
// tokens.
struct RecordExtent {
  std::size_t tokens;
  std::size_t end;
};

RecordExtent RecordAt(std::string_view block, std::size_t start) {
  const std::uint8_t prefix = ByteAt(block, start);
  if (prefix == kEmptyLineRecord) return {start + 1, start + 1};
  if (IsRecordPrefix(prefix) && start + kRecordPrefixSize <= block.size()) {
    const std::size_t length = static_cast<std::size_t>(prefix - kFirstRecordPrefix) << 8 | ByteAt(block, start + 1);
    const std::size_t end = std::min(start + std::max(length, kRecordPrefixSize), block.size());
    return {start + kRecordPrefixSize, end};
  }
  return {start, start + 1};
}

}  // namespace

LineStatus ReadStreamLine(ScannerState& state, SourceCursor& source) {
  const std::string_view block = source.text;
  const std::size_t start = std::max(source.read_position, FirstRecord(block));
  if (start >= block.size()) return LineStatus::kEndOfSource;
  const RecordExtent record = RecordAt(block, start);

  // The line runs from the block's start, so that names and strings in the
  // pool lie inside it; the source's own flags stay.
  const std::uint8_t flags = state.flags;
  SetUpScan(state, block.substr(0, record.end), 0);
  state.flags = flags & static_cast<std::uint8_t>(~kScanResolved);
  state.stream = record.tokens;

  source.line_start = start;
  source.read_position = record.end;
  return LineStatus::kRead;
}

int StreamLineNumber(std::string_view block, std::size_t line_start) {
  int line = 1;
  for (std::size_t start = FirstRecord(block); start < block.size() && start < line_start; ++line) {
    start = RecordAt(block, start).end;
  }
  return line;
}

}  // namespace mvn
