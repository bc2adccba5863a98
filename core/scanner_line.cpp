/*
 * Reads the next line of a source into the scanner state's own buffer, unmasking every byte by
 * exclusive or with the given mask, and readies the state to scan that line from its start. A line
 * ends at a carriage return, a carriage return and line feed, or a lone line feed, and the cursor
 * moves past that end. Tokenized sources are handed to the stream reader instead. The cursor's
 * line start and read position record where this line began and where the next one does.
 */
#include "core/scanner_line.h"

#include <algorithm>

#include "core/program_forms.h"

namespace mvn {

LineStatus ReadLine(ScannerState& state, SourceCursor& source, std::uint8_t mask) {
  if ((state.flags & kScanTokenized) != 0) return ReadStreamLine(state, source);
  const std::size_t position = std::min(source.read_position, source.text.size());
  const std::size_t remaining = source.text.size() - position;
  if (remaining == 0) return LineStatus::kEndOfSource;

  // At most 512 characters are copied, leaving room for the NUL at index 512 of the buffer.
  const std::size_t limit = std::min(remaining, kLineBufferSize - 1);
  std::size_t copied = 0;
  // When no line end is found, only the copied characters are consumed, so the rest of an overlong
  // line is read as the next line.
  std::size_t consumed = limit;
  bool ended = false;
  while (copied < limit) {
    const char c = static_cast<char>(static_cast<std::uint8_t>(source.text[position + copied]) ^ mask);
    if (c == '\r' || c == '\n') {
      consumed = copied + 1;
      const bool line_feed_follows =
          c == '\r' && consumed < remaining &&
          (static_cast<std::uint8_t>(source.text[position + consumed]) ^ mask) == '\n';
      if (line_feed_follows) ++consumed;
      ended = true;
      break;
    }
    state.buffer[copied++] = c;
  }
  state.buffer[copied] = '\0';
  state.text = nullptr;
  state.line_length = static_cast<std::uint16_t>(copied);
  state.token = Token::kEndOfLine;
  state.start = 0;
  state.length = 0;
  state.flags &= static_cast<std::uint8_t>(~kScanResolved);
  state.resolved = nullptr;

  source.line_start = position;
  source.read_position = position + consumed;
  // A 600-character line without an end copies 512 characters, 512 > 511 gives kTooLong, and the
  // next read starts 512 bytes further on; a 511-character line is read normally.
  return !ended && copied > kMaxLineLength ? LineStatus::kTooLong : LineStatus::kRead;
}

}  // namespace mvn
