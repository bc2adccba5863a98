// The output buffer. Text reaches a Log a line at a time: characters collect
// here until a line ends (by a carriage return, by reaching the output width,
// or by an explicit NewLine) and are then appended to the current Log in one
// piece. The Log's growth tells whether it took everything; a full Log makes
// the write fail without further noise, so that the caller decides what to
// report.
#include "runtime/output_buffer.h"

#include <algorithm>
#include <string>

#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr char kFormFeed = 12;
constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kTab = 9;
constexpr char kShownControl = 127;
constexpr int kCurrentLogChanged = 1541;

struct OutputState {
  std::string buffer;  // at most kOutputBufferSize characters plus a line end
  int width = kMaxOutputWidth;
  LogId current = 0;
  bool notifying = false;  // the notice of a re-created Print Log is being given
};

OutputState& State() {
  static OutputState state;
  return state;
}

// Makes sure a current Log exists and returns it (0 when none could be
// made). A vanished current Log falls back to the Print Log; without a Print
// Log a new one is created and the user is told. The new Log is made current
// before the notice, so that the notice (which itself writes through this
// buffer while a program runs) finds a Log in place; should the Log not come
// into being, the notice is still given only once.
LogId EnsureCurrentLog() {
  ReportHost& host = CurrentReportHost();
  OutputState& state = State();
  if (state.current != 0 && host.LogExists(state.current)) return state.current;
  LogId print_log = host.PrintLog();
  if (print_log != 0 && host.LogExists(print_log)) {
    state.current = print_log;
    return print_log;
  }
  state.current = host.CreatePrintLog();
  if (!state.notifying) {
    state.notifying = true;
    Notify(kCurrentLogChanged);
    state.notifying = false;
  }
  return state.current;
}

}  // namespace

bool FlushOutput() {
  OutputState& state = State();
  LogId log = EnsureCurrentLog();
  if (log == 0) {
    state.buffer.clear();
    return false;
  }
  if (state.buffer.empty()) return true;
  std::size_t taken = CurrentReportHost().AppendLogText(log, state.buffer);
  bool complete = taken == state.buffer.size();
  state.buffer.clear();
  return complete;
}

bool NewLine() {
  State().buffer += "\r\n";
  return FlushOutput();
}

bool WriteOutput(std::string_view text) {
  OutputState& state = State();
  bool ok = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == kFormFeed) {
      state.buffer.clear();
      LogId log = EnsureCurrentLog();
      if (log == 0) {
        ok = false;
      } else {
        CurrentReportHost().ClearLogText(log);
      }
      continue;
    }
    if (c == kCarriageReturn) {
      ok = NewLine() && ok;
      if (i + 1 < text.size() && text[i + 1] == kLineFeed) ++i;
      continue;
    }
    if (static_cast<int>(state.buffer.size()) >= state.width) ok = NewLine() && ok;
    if (static_cast<unsigned char>(c) < 32 && c != kTab) c = kShownControl;
    state.buffer += c;
  }
  return ok;
}

LogId SetCurrentLog(LogId log) {
  FlushOutput();
  OutputState& state = State();
  LogId previous = state.current;
  state.current = log;
  return previous;
}

LogId CurrentLog() { return State().current; }

int OutputWidth() { return State().width; }

void SetOutputWidth(int width) {
  State().width = std::clamp(width, kMinOutputWidth, kMaxOutputWidth);
}

void ResetOutputBuffer() { State() = OutputState{}; }

}  // namespace mvn
