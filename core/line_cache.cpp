#include "core/line_cache.h"

#include "core/program_forms.h"
#include "core/source_mask.h"

namespace mvn {

LineStatus ReadStatementLine(CallFrame& frame) {
  const std::uint8_t mask =
      (frame.flags & (kSourceProtected | kSourceTokenized)) == kSourceProtected ? kSourceMask : 0;
  for (;;) {
    const LineStatus status = ReadLine(frame.scanner, frame.cursor, mask);
    if (status != LineStatus::kRead) return status;
    if (NextToken(frame.scanner) != Token::kEndOfLine) return status;
  }
}

}  // namespace mvn
