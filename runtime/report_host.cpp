// The installed report host, and the memory host used by tests and by
// headless batch runs.
#include "runtime/report_host.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "runtime/output_buffer.h"

namespace mvn {
namespace {

// The installed host, not owned; while null, CurrentReportHost falls back to the built-in memory
// host.
ReportHost* g_installed_host = nullptr;

// A function-local static, created on first use, so a host is available before any is installed.
MemoryReportHost& BuiltInHost() {
  static MemoryReportHost host;
  return host;
}

// The buttons of each message box kind, in the order of the default-button
// bits.
std::span<const int> BoxButtons(unsigned style) {
  // The values are the AnswerButton ids where those are defined: 1 OK, 2 Cancel, 4 Retry, 6 Yes, 7
  // No.
  static constexpr int kOk[] = {1};
  static constexpr int kOkCancel[] = {1, 2};
  static constexpr int kAbortRetryIgnore[] = {3, 4, 5};
  static constexpr int kYesNoCancel[] = {6, 7, 2};
  static constexpr int kYesNo[] = {6, 7};
  static constexpr int kRetryCancel[] = {4, 2};
  // The low four style bits select the box kind; 0 and any kind not listed get a single OK button.
  switch (style & 0x000Fu) {
    case 1:
      return kOkCancel;
    case 2:
      return kAbortRetryIgnore;
    case 3:
      return kYesNoCancel;
    case 4:
      return kYesNo;
    case 5:
      return kRetryCancel;
    default:
      return kOk;
  }
}

}  // namespace

void MirrorLogText(std::FILE* stream, std::string_view text) {
  if (stream == nullptr) return;
  // Each CR LF becomes a newline: the text goes out in the runs between.
  std::size_t from = 0;
  // For "a\r\nb" this writes "a", then '\n', then the loop ends and "b" follows; a lone CR or LF
  // passes through unchanged.
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", from)) {
    std::fwrite(text.data() + from, 1, at - from, stream);
    std::fputc('\n', stream);
    from = at + 2;
  }
  // The tail after the last CR LF, or the whole text when there is none.
  std::fwrite(text.data() + from, 1, text.size() - from, stream);
}

void FlushMirrors(std::FILE* print_mirror, std::FILE* error_mirror) {
  if (print_mirror != nullptr) std::fflush(print_mirror);
  if (error_mirror != nullptr) std::fflush(error_mirror);
}

ReportHost& CurrentReportHost() {
  return g_installed_host != nullptr ? *g_installed_host : BuiltInHost();
}

void SetReportHost(ReportHost* host) {
  g_installed_host = host;
  // Reset so that text buffered for the old host's current Log is not handed to the new host.
  ResetOutputBuffer();
}

std::string MemoryReportHost::LogText(LogId log) const {
  auto it = logs.find(log);
  return it == logs.end() ? std::string() : it->second;
}

// 0 once DestroyLog has removed the entry, until CreatePrintLog adds it again.
LogId MemoryReportHost::PrintLog() { return logs.contains(kPrintLog) ? kPrintLog : 0; }

LogId MemoryReportHost::ErrorLog() { return logs.contains(kErrorLog) ? kErrorLog : 0; }

std::size_t MemoryReportHost::AppendLogText(LogId log, std::string_view text) {
  auto it = logs.find(log);
  if (it == logs.end()) return 0;
  std::string& target = it->second;
  // Room is 0 when the text is already at or over capacity, which avoids an unsigned underflow;
  // with capacity 10, size 8 and a 5-character text, 2 characters are taken and 2 is returned.
  std::size_t room = log_capacity > target.size() ? log_capacity - target.size() : 0;
  std::string_view taken = text.substr(0, std::min(room, text.size()));
  target += taken;
  // Only the part kept is mirrored, so the stream matches the stored text.
  if (log == kPrintLog) MirrorLogText(print_mirror, taken);
  if (log == kErrorLog) MirrorLogText(error_mirror, taken);
  return taken.size();
}

void MemoryReportHost::ClearLogText(LogId log) {
  auto it = logs.find(log);
  if (it != logs.end()) it->second.clear();
}

LogId MemoryReportHost::CreatePrintLog() {
  // operator[] recreates a destroyed Print Log or empties the existing one; the id is always -1.
  logs[kPrintLog].clear();
  return kPrintLog;
}

int MemoryReportHost::MessageBox(std::string_view text, std::string_view caption,
                                 unsigned style) {
  // Every box is recorded, whether it is answered from the queue or by its default.
  boxes.push_back({std::string(text), std::string(caption), style});
  if (!answers.empty()) {
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::span<const int> buttons = BoxButtons(style);
  // Bits 8..11 give the default button's index: YesNo with kBoxDefaultButton2 (0x100) gives index
  // 1, answer 7 (No); an index past the last button is clamped to it.
  std::size_t default_index = (style >> 8) & 0x0Fu;
  return buttons[std::min(default_index, buttons.size() - 1)];
}

void MemoryReportHost::FatalExit(int code) {
  fatal_exits.push_back(code);
  // With exit_on_fatal false the code is only recorded and the caller carries on.
  if (exit_on_fatal) {
    // Nothing is saved or closed, but text already streamed is not lost.
    std::fflush(nullptr);
    std::_Exit(code);
  }
}

}  // namespace mvn
