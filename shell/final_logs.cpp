// Keeping and writing the final Log texts.
#include "shell/final_logs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "shell/frame_window.h"
#include "shell/shutdown.h"
#include "tools/log/log_window.h"

namespace mvn {
namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  // An empty path means no file was asked for, and counts as success. A failed open, a short write
  // or a failing fclose writes a message with errno's text to standard error and returns false.
  if (path.empty()) return true;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (file != nullptr && std::fclose(file) != 0) ok = false;
  if (!ok) std::fprintf(stderr, "MvnRun: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
  return ok;
}

std::string LogTextOf(int number) {
  HWND log = FindLog(FrameClient(), number);
  return log != 0 ? LogText(log) : std::string();
}

}  // namespace

FinalLogs::FinalLogs(std::string print_log_file, std::string error_log_file)
    : print_log_file_(std::move(print_log_file)), error_log_file_(std::move(error_log_file)) {}

void FinalLogs::Capture() {
  // Without a frame client the texts kept so far are left as they are; a Log that cannot be found
  // gives an empty text.
  if (FrameClient() == 0) return;
  print_text_ = LogTextOf(kPrintLogNumber);
  error_text_ = LogTextOf(kErrorLogNumber);
}

void FinalLogs::InstallCapture() {
  // The capture runs before the tools are destroyed, while the Log windows still exist. The hook
  // keeps this, so this FinalLogs must stay alive until the hook has run or been replaced.
  ShutdownCommandHooks().before_tools_destroyed = [this] { Capture(); };
}

bool FinalLogs::Write() const {
  // Both files are attempted even when the first write fails.
  bool print_ok = WriteFile(print_log_file_, print_text_);
  bool error_ok = WriteFile(error_log_file_, error_text_);
  return print_ok && error_ok;
}

}  // namespace mvn
