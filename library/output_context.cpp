/*
 * Writes formatted text to one of three destinations chosen by the context. These are the printer
 * line in printer mode, a memory buffer or growable block, or the Log when neither a block nor a
 * buffer is given. Every write goes through WriteText, which does nothing once the context holds
 * an error and turns text into spaces while blank is set. Log text is gathered into pieces that
 * are handed to the output buffer. FinishOutput flushes the last piece or ends memory text with a
 * NUL; ResolveOutputError either reports the error or writes "?Format?" in place of the element,
 * and then marks it reported.
 */
#include "library/output_context.h"

#include <algorithm>
#include <cstring>

#include "library/format_errors.h"
#include "library/printer_line.h"
#include "runtime/output_buffer.h"
#include "runtime/run_control.h"

namespace mvn {

namespace {

constexpr std::string_view kFormatFailure = "?Format?";
constexpr auto kStopCheckInterval = std::chrono::seconds(1);

bool StopRequested() { return ProgramExecuting() && Yield(); }

// Runs `use` on the context's memory (the block locked meanwhile); false
// when the block cannot be locked.
template <typename Use>
bool WithMemory(const OutputContext& context, Use use) {
  // A plain buffer has no block and needs no locking.
  if (context.block == 0) {
    use(context.buffer);
    return true;
  }
  auto* memory = reinterpret_cast<char*>(BlockLock(context.block));
  if (memory == nullptr) return false;
  use(memory);
  BlockUnlock(context.block);
  return true;
}

// Makes room for `count` more characters, growing a block when it can.
bool EnsureRoom(OutputContext& context, int count) {
  // Grows in steps of kMemoryGrowth until the request fits, never beyond kMemoryLimit. A plain
  // buffer (block 0) never grows.
  while (context.capacity - context.length < count) {
    int grown = context.capacity + kMemoryGrowth;
    if (context.block == 0 || grown > kMemoryLimit || !BlockResize(context.block, grown)) return false;
    context.capacity = grown;
  }
  return true;
}

void WriteMemory(OutputContext& context, std::string_view text) {
  while (!text.empty()) {
    // Grows only when full, then copies as much as fits each round. A fixed buffer therefore keeps
    // the head of the text before failing with data lost.
    if (context.length == context.capacity && !EnsureRoom(context, 1)) {
      context.error = kFormatDataLost;
      return;
    }
    std::size_t count = std::min<std::size_t>(text.size(), context.capacity - context.length);
    bool written = WithMemory(context, [&](char* memory) {
      std::memcpy(memory + context.length, text.data(), count);
    });
    if (!written) {
      context.error = kFormatDataLost;
      return;
    }
    context.length += static_cast<int>(count);
    text.remove_prefix(count);
  }
}

void HandOverPiece(OutputContext& context) {
  if (context.piece.empty()) return;
  bool taken = WriteOutput(context.piece);
  context.piece.clear();
  if (!taken) {
    context.error = kFormatLogFull;
    return;
  }
  auto now = std::chrono::steady_clock::now();
  // Only while the program runs, and at most once per kStopCheckInterval, does a handover yield to
  // check for a stop.
  if (ProgramExecuting() && now - context.last_stop_check >= kStopCheckInterval) {
    context.last_stop_check = now;
    if (Yield()) context.error = kFormatStopped;
  }
}

// Pieces end after a carriage return and the line feed that may follow it,
// so that a Log receives whole lines where there are any.
void WriteLog(OutputContext& context, std::string_view text) {
  std::string& piece = context.piece;
  for (char c : text) {
    // A carriage return goes in the same piece as the line feed that may
    // follow it: the output buffer only pairs them within one write.
    bool after_return = !piece.empty() && piece.back() == '\r';
    // A piece is handed over before a character that does not complete a CR LF pair. It is also
    // handed over before a CR that would leave no room in the piece for a following LF.
    if ((after_return && c != '\n') || (c == '\r' && piece.size() + 1 >= kLogPieceSize)) {
      HandOverPiece(context);
    }
    if (context.error != kFormatOk) return;
    piece += c;
    bool line_ended = c == '\n' && after_return;
    // A full piece is handed over unless it ends in a CR, which waits for a possible LF.
    if (line_ended || (piece.size() >= kLogPieceSize && c != '\r')) HandOverPiece(context);
    if (context.error != kFormatOk) return;
  }
}

void WriteUnchecked(OutputContext& context, std::string_view text) {
  if (context.printer_mode) {
    PrinterWrite(text);
  } else if (context.to_log) {
    WriteLog(context, text);
  } else {
    WriteMemory(context, text);
  }
}

}  // namespace

OutputContext NewOutputContext(BlockHandle block, char* buffer, int capacity,
                               std::optional<std::string_view> explicit_format, bool report_errors) {
  OutputContext context;
  context.block = block;
  context.buffer = buffer;
  // Having neither a block nor a buffer means Log output. Its capacity is 0 because its pieces go
  // to the output buffer.
  context.to_log = block == 0 && buffer == nullptr;
  context.capacity = context.to_log ? 0 : capacity;
  context.explicit_format = explicit_format;
  context.report_errors = report_errors;
  return context;
}

void WriteText(OutputContext& context, std::string_view text) {
  if (context.error != kFormatOk || text.empty()) return;
  if (context.blank) {
    // Blank mode writes one space per character, so the width of the output is kept.
    WriteUnchecked(context, std::string(text.size(), ' '));
  } else {
    WriteUnchecked(context, text);
  }
}

void WriteSeparator(OutputContext& context, int separator) {
  switch (separator) {
    case kSeparatorEndLine:
      // The Log gets a lone carriage return, while memory text gets CR LF. Separators other than
      // these two write nothing.
      WriteText(context, context.to_log ? "\r" : "\r\n");
      break;
    case kSeparatorComma:
      WriteText(context, "\t");
      break;
    default:
      break;
  }
}

bool FinishOutput(OutputContext& context) {
  if (context.to_log) {
    // Text formatted before an error still reaches the Log.
    if (!context.piece.empty()) {
      bool taken = WriteOutput(context.piece);
      context.piece.clear();
      if (!taken && context.error == kFormatOk) context.error = kFormatLogFull;
    }
    return context.error == kFormatOk;
  }
  // A full fixed buffer gives up its last character to the NUL; for example, capacity 8 and length
  // 8 leaves 7 characters. With no capacity, not even the NUL can be written.
  if (!EnsureRoom(context, 1)) {
    if (context.capacity <= 0) return false;
    context.length = context.capacity - 1;
    if (context.error == kFormatOk) context.error = kFormatDataLost;
  }
  WithMemory(context, [&](char* memory) { memory[context.length] = '\0'; });
  return context.error == kFormatOk;
}

bool CheckOutputStop(OutputContext& context) {
  if (context.error == kFormatOk && StopRequested()) context.error = kFormatStopped;
  return context.error == kFormatOk;
}

bool ResolveOutputError(OutputContext& context) {
  if (context.error == kFormatOk) return true;
  // An error that was already reported is neither reported nor shown again.
  if (context.error == kFormatReported) return false;
  if (context.report_errors) {
    ReportFormatError(context.error);
  } else {
    // The failed element shows as "?Format?" as far as there is room.
    context.error = kFormatOk;
    bool blank = context.blank;
    context.blank = false;
    WriteText(context, kFormatFailure);
    context.blank = blank;
  }
  // Either way the element ends as reported, so later calls return false without acting.
  context.error = kFormatReported;
  return false;
}

std::string OutputText(const OutputContext& context) {
  std::string text;
  // Log output keeps no text of its own, and an empty buffer gives an empty string.
  if (context.to_log || context.length <= 0) return text;
  WithMemory(context, [&](char* memory) { text.assign(memory, static_cast<std::size_t>(context.length)); });
  return text;
}

}  // namespace mvn
