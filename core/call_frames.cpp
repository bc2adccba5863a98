/*
 * Holds up to 64 frames in a fixed array with two counters: the frames pushed, and the depth of
 * the frame last entered. A call is pushed first with PushFrame and entered later by raising the
 * depth, so at most one pushed frame waits unentered. Popping sets the depth back to the frame
 * below.
 */
#include "core/call_frames.h"

#include <array>

#include "core/program_forms.h"
#include "core/source_mask.h"
#include "core/source_table.h"
#include "runtime/message_text.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kTooManyCallsMessage = 1039;
constexpr int kTooManyBlocksMessage = 1040;
constexpr int kFramesFatal = 1051;

std::array<CallFrame, kMaxFrames> g_frames;
int g_count = 0;   // frames pushed
int g_depth = -1;  // frames entered, less one

}  // namespace

bool PushFrame(int source, std::uint16_t position, std::uint8_t kind) {
  if (g_count >= kMaxFrames) return ReportError(kTooManyCallsMessage) != 0;
  if (!BlockRoom()) return ReportError(kTooManyBlocksMessage) != 0;
  // The count must be exactly depth + 1, so a frame that was pushed but not yet entered blocks
  // another push.
  if (g_count != g_depth + 1) return ReportFatal(kFramesFatal) != 0;
  CallFrame& frame = g_frames[g_count++];
  frame.source = source;
  frame.kind = kind;
  frame.flags = 0;
  frame.cursor = SourceCursor{};
  frame.cursor.read_position = position;
  frame.argument_base = -1;
  frame.procedure = nullptr;
  frame.parameters = 0;
  frame.modifiers = 0;
  frame.declared_parameters = 0;
  frame.declared_modifiers = 0;
  return true;
}

void DropPushedFrame() {
  // Only an unentered frame is dropped here; an entered frame is removed through PopFrame.
  if (g_count > g_depth + 1) --g_count;
}

CallFrame& PushedFrame() { return g_frames[g_count - 1]; }

int CallDepth() { return g_depth; }
void SetCallDepth(int depth) { g_depth = depth; }
int FrameCount() { return g_count; }
CallFrame& CurrentFrame() { return g_frames[g_depth]; }
CallFrame& FrameAt(int depth) { return g_frames[depth]; }

void PopFrame() {
  if (g_count > 0) --g_count;
  g_depth = g_count - 1;
}

int FrameLineNumber(const CallFrame& frame) {
  const std::string_view text = frame.cursor.text;
  const std::size_t end = std::min(frame.cursor.line_start, text.size());
  if ((frame.flags & kSourceTokenized) != 0) return StreamLineNumber(text, end);
  // A protected source is compared against line ends XORed with the mask, so its bytes need no
  // unmasking; CR, LF, or CR followed by LF each count as one line end.
  const char mask = (frame.flags & kSourceProtected) != 0 ? static_cast<char>(kSourceMask) : 0;
  const char cr = static_cast<char>('\r' ^ mask);
  const char lf = static_cast<char>('\n' ^ mask);
  int line = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == cr) {
      ++line;
      if (i + 1 < end && text[i + 1] == lf) ++i;
    } else if (text[i] == lf) {
      ++line;
    }
  }
  return line;
}

std::string LocationText(const CallFrame& frame) {
  return FormatText("line %d in \"", FrameLineNumber(frame)) + SourceName(frame.source) + "\"";
}

}  // namespace mvn
