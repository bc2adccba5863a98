// The report host of the running runtime: Logs are the Log windows in the
// frame, message boxes are the platform's, the run state comes from run
// control and the location from the language's runner. In a headless run
// what is written to the Print Log is also streamed to standard output and
// what is written to the Error Log to standard error.
#pragma once

#include <cstdio>
#include <functional>

#include "platform/win_types.h"
#include "runtime/report_host.h"

namespace mvn {

class RuntimeReportHost final : public ReportHost {
 public:
  // Streams for mirroring the predefined Logs (nullptr: none).
  std::FILE* print_mirror = nullptr;
  std::FILE* error_mirror = nullptr;
  // Runs just before a fatal exit ends the process (MvnRun writes the Log
  // files it was asked for).
  std::function<void()> before_fatal_exit;

  bool ProgramRunning() override;
  bool ScheduledRun() override;
  SourceLocation CurrentLocation() override;
  LogId PrintLog() override;
  LogId ErrorLog() override;
  bool LogExists(LogId log) override;
  std::size_t AppendLogText(LogId log, std::string_view text) override;
  void ClearLogText(LogId log) override;
  LogId CreatePrintLog() override;
  std::string FrameTitle() override;
  int MessageBox(std::string_view text, std::string_view caption, unsigned style) override;
  void Beep() override;
  void FatalExit(int code) override;
  void FlushMirroredLogs() override { FlushMirrors(print_mirror, error_mirror); }
};

// The owner of a message box or dialog: the window with the input focus
// inside the frame, or the frame. A mouse interaction a window holds
// captured is cancelled first.
HWND BoxOwner();

}  // namespace mvn
