// Reading a loaded program source line by line and token by token.
#include "fuzz/source_reading.h"

#include <cstdlib>

#include "core/program_forms.h"
#include "core/scanner.h"
#include "core/scanner_line.h"
#include "core/source_mask.h"

namespace mvn::fuzz {

void ReadSource(std::string_view text, std::uint8_t source_flags) {
  const bool tokenized = (source_flags & kSourceTokenized) != 0;
  const bool masked = (source_flags & kSourceProtected) != 0 && !tokenized;
  ScannerState state;
  state.flags = static_cast<std::uint8_t>((tokenized ? kScanTokenized : 0) |
                                          (masked ? kScanScrambled : 0));
  SourceCursor cursor{text};
  // Every line ends at least one byte further on (the last one may be empty).
  std::size_t lines = 0;
  while (ReadLine(state, cursor, masked ? kSourceMask : 0) != LineStatus::kEndOfSource) {
    if (++lines > text.size() + 1) std::abort();
    std::size_t tokens = 0;
    while (NextToken(state) != Token::kEndOfLine) {
      if (++tokens > state.line_length) std::abort();
      if (state.start + state.length > state.line_length) std::abort();
      if (state.token == Token::kString) (void)StringConstantText(state);
    }
  }
}

}  // namespace mvn::fuzz
