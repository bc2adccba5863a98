// Tokenizing a program text: each line is scanned exactly as the executor
// would scan it, and its tokens are stored in their shortest encodings, so
// that running the block gives the same tokens without scanning text.
#include "core/program_forms.h"
#include "core/token_stream_format.h"
#include "core/tokenizer_internal.h"

namespace mvn {

namespace {

TokenizeResult Stopped(int status) {
  TokenizeResult result;
  result.status = status;
  return result;
}

}  // namespace

TokenizeResult Tokenize(std::string_view text, std::uint8_t mask) {
  TokenPool pool;
  std::vector<char> stream;
  ScannerState state;
  state.flags = kScanTokenizing;  // system values are stored, not their values now
  SourceCursor cursor{text};
  int line = 0;
  for (;;) {
    const LineStatus read = ReadLine(state, cursor, mask);
    if (read == LineStatus::kEndOfSource) break;
    ++line;
    // A line cut by the line reader would run differently once its rest
    // became a line of its own.
    if (read == LineStatus::kTooLong) return Stopped(line);

    const std::size_t record_start = stream.size();
    stream.resize(record_start + kRecordPrefixSize);
    while (NextToken(state) != Token::kEndOfLine) {
      switch (AppendToken(state, pool, stream)) {
        case Encoding::kDone: break;
        case Encoding::kInvalid: return Stopped(line);
        case Encoding::kTooLarge: return Stopped(-line);
      }
    }
    if (!CloseLineRecord(stream, record_start)) return Stopped(line);
  }

  TokenizeResult result;
  result.block = std::move(pool.bytes);
  const std::size_t first_record = result.block.size();
  result.block[2] = static_cast<char>(first_record & 0xFF);
  result.block[3] = static_cast<char>(first_record >> 8);
  result.block.insert(result.block.end(), stream.begin(), stream.end());
  return result;
}

}  // namespace mvn
