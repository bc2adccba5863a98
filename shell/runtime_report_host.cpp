// The report host of the running runtime.
#include "shell/runtime_report_host.h"

#include <cstdlib>
#include <string>

#include "library/system_values.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "runtime/run_control.h"
#include "runtime/runtime_state.h"
#include "shell/frame_window.h"
#include "tools/framework/tool_registry.h"
#include "tools/log/log_window.h"

namespace mvn {

HWND BoxOwner() {
  HWND capture = GetCapture();
  if (capture != 0) SendMessage(capture, WM_CANCELMODE, 0, 0);
  HWND frame = FrameWindow();
  HWND focus = GetFocus();
  if (focus != 0 && frame != 0 && IsChild(frame, focus)) return focus;
  return frame;
}

bool RuntimeReportHost::ProgramRunning() { return ProgramExecuting(); }

bool RuntimeReportHost::ScheduledRun() { return ScheduledRunInProgress(); }

SourceLocation RuntimeReportHost::CurrentLocation() {
  ProgramRunner* runner = CurrentProgramRunner();
  return runner != nullptr ? runner->CurrentLocation() : SourceLocation{};
}

LogId RuntimeReportHost::PrintLog() { return FindLog(FrameClient(), kPrintLogNumber); }

// The Error Log is the one _ErrorLog names (Logs inside Forms come later).
LogId RuntimeReportHost::ErrorLog() {
  const LogChoice chosen = ErrorLogChoice();
  return FindLog(FrameClient(), chosen.form == 0 ? chosen.log : kErrorLogNumber);
}

bool RuntimeReportHost::LogExists(LogId log) {
  auto hwnd = static_cast<HWND>(log);
  return log > 0 && IsWindow(hwnd) && IsLogWindow(hwnd);
}

std::size_t RuntimeReportHost::AppendLogText(LogId log, std::string_view text) {
  if (!LogExists(log)) return 0;
  // The number of the Log the text goes to (asked once: this runs for every
  // line printed).
  const int number = ToolNumber(static_cast<HWND>(log));
  std::size_t taken = mvn::AppendLogText(static_cast<HWND>(log), text);
  if (number == kPrintLogNumber) MirrorLogText(print_mirror, text.substr(0, taken));
  if (number == kErrorLogNumber) MirrorLogText(error_mirror, text.substr(0, taken));
  return taken;
}

void RuntimeReportHost::ClearLogText(LogId log) {
  if (LogExists(log)) mvn::ClearLogText(static_cast<HWND>(log));
}

LogId RuntimeReportHost::CreatePrintLog() {
  return CreateLogWindow(FrameClient(), kPrintLogNumber, "Print Log", kDefaultLogStyle);
}

std::string RuntimeReportHost::FrameTitle() { return Runtime().frame_title; }

int RuntimeReportHost::MessageBox(std::string_view text, std::string_view caption,
                                  unsigned style) {
  std::string text_z(text);
  std::string caption_z(caption);
  // A box may wait for the user, and headless its text follows the output.
  FlushMirroredLogs();
  return ::MessageBox(BoxOwner(), text_z.c_str(), caption_z.c_str(), style);
}

void RuntimeReportHost::Beep() { MessageBeep(0); }

void RuntimeReportHost::FatalExit(int code) {
  if (before_fatal_exit) before_fatal_exit();
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace mvn
