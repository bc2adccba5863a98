// The output context: where formatted text goes (the current Log, the
// printer line, or a memory buffer), the explicit format a program gave and
// how far it has been used, and the error code of the formatting.
//
// Once an error code is set nothing more is written. A context that reports
// errors reports its code once (the code then becomes -101); one that does
// not writes "?Format?" in place of the failed element.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/heap.h"
#include "library/format_scan.h"

namespace mvn {

// Text is handed to a Log in pieces of at most this many characters.
inline constexpr std::size_t kLogPieceSize = 1024;
// A growable memory block grows by this much at a time, up to the limit.
inline constexpr int kMemoryGrowth = 1024;
inline constexpr int kMemoryLimit = 32768;

// Separator codes after a print item.
enum Separator : int {
  kSeparatorEndLine = 0,
  kSeparatorComma = 1,      // a tab
  kSeparatorSemicolon = 2,  // nothing
};

struct OutputContext {
  bool to_log = true;
  bool printer_mode = false;  // LPRINT, LROWPRINT: the printer line instead of the Log
  BlockHandle block = 0;      // growable memory
  char* buffer = nullptr;     // fixed memory (when there is no block)
  int capacity = 0;
  int length = 0;
  // The format the program gave (PRINT USING, SPrint), and where the next
  // element continues in it.
  std::optional<std::string_view> explicit_format;
  std::size_t format_position = 0;
  bool report_errors = true;
  bool blank = false;  // every character written becomes a space
  int error = kFormatOk;
  // Log text not yet handed over, and when the last stop check was made.
  std::string piece;
  std::chrono::steady_clock::time_point last_stop_check{};
};

// With neither a block nor a buffer the context writes to the current Log.
// A block is written from its start and grows as needed; its text is
// `length` characters (and a NUL after FinishOutput). The explicit format
// must stay valid while the context is used.
OutputContext NewOutputContext(BlockHandle block, char* buffer, int capacity,
                               std::optional<std::string_view> explicit_format, bool report_errors);

// Appends text (blanked in blank mode). Sets -12 when memory is full, -14
// when the Log does not take a piece, -15 when the user stops the program.
void WriteText(OutputContext& context, std::string_view text);
// Writes the separator of a print item: a line end (CR for a Log or the
// printer, CR LF in memory), a tab, or nothing.
void WriteSeparator(OutputContext& context, int separator);

// A memory context: ends its text with a NUL (overwriting the last
// character and setting -12 when there is no room). A Log context: hands
// over the text it still holds. False when the context has an error code.
bool FinishOutput(OutputContext& context);

// The stop check made before each print item: -15 when the user stopped.
bool CheckOutputStop(OutputContext& context);

// Deals with the context's error code: reports it (once) or writes
// "?Format?". True when the context has no error.
bool ResolveOutputError(OutputContext& context);

// The text written into a memory context so far (valid until it is written
// to again).
std::string OutputText(const OutputContext& context);

}  // namespace mvn
