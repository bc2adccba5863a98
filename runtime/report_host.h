// What the reporting operations and the output buffer need from the rest of
// the runtime: run state, the current source location, Logs, message boxes,
// the beep and the fatal exit. The shell installs its own host; the memory
// host below serves unit tests and headless batch runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mvn {

// A Log as the host knows it (a window handle in the shell, the tool number
// in the memory host). 0 means no Log.
using LogId = int;

// Message box style bits (the Windows values).
enum MessageBoxStyle : unsigned {
  kBoxOk = 0x0000,
  kBoxYesNoCancel = 0x0003,
  kBoxYesNo = 0x0004,
  kBoxRetryCancel = 0x0005,
  kBoxIconQuestion = 0x0020,
  kBoxIconExclamation = 0x0030,
  kBoxDefaultButton2 = 0x0100,
  kBoxDefaultButton3 = 0x0200,
};

inline constexpr int kFatalExitCode = 4095;

struct SourceLocation {
  int line = 0;
  std::string source_name;
};

class ReportHost {
 public:
  virtual ~ReportHost() = default;

  // A program runs: the run flag is set and the call depth is at least 0.
  virtual bool ProgramRunning() = 0;
  // The run was started by the Scheduler.
  virtual bool ScheduledRun() = 0;
  // The line and source name of the innermost call frame.
  virtual SourceLocation CurrentLocation() = 0;

  // The predefined Logs; 0 when the Log does not exist.
  virtual LogId PrintLog() = 0;
  virtual LogId ErrorLog() = 0;
  virtual bool LogExists(LogId log) = 0;
  // Appends text at the end of the Log; returns how many characters the
  // Log's text grew by.
  virtual std::size_t AppendLogText(LogId log, std::string_view text) = 0;
  virtual void ClearLogText(LogId log) = 0;
  // Creates a new Print Log (number -1) and returns it.
  virtual LogId CreatePrintLog() = 0;

  // Caption of every message box.
  virtual std::string FrameTitle() = 0;
  // Shows a message box and returns the button chosen. The box is owned by
  // the window with the input focus inside the frame (or the frame), and a
  // mouse interaction a Form item holds captured is cancelled first.
  virtual int MessageBox(std::string_view text, std::string_view caption, unsigned style) = 0;
  virtual void Beep() = 0;
  // Ends the process at once. Nothing is saved or closed.
  virtual void FatalExit(int code) = 0;
  // Hands the Log text mirrored to streams on to them. Called at the end of
  // every run and before the runtime waits, so that a reader sees a run's
  // output when it is over, not line by line.
  virtual void FlushMirroredLogs() {}
};

// Writes Log text to a stream (nullptr: nothing), with the Log's CR LF line
// ends as newlines, through the stream's buffer. Headless runs mirror the
// Logs this way.
void MirrorLogText(std::FILE* stream, std::string_view text);
// Flushes the mirror streams (either may be nullptr).
void FlushMirrors(std::FILE* print_mirror, std::FILE* error_mirror);

// The host in use. Until one is installed, a MemoryReportHost is used.
ReportHost& CurrentReportHost();
// Installs `host` (not owned; nullptr returns to the built-in memory host)
// and resets the output buffer.
void SetReportHost(ReportHost* host);

// A host without windows: Print Log (-1) and Error Log (-2) are plain texts,
// message boxes are answered from a queue of answers or with their default
// button, and the run state is set by the owner.
class MemoryReportHost : public ReportHost {
 public:
  static constexpr LogId kPrintLog = -1;
  static constexpr LogId kErrorLog = -2;

  struct ShownBox {
    std::string text;
    std::string caption;
    unsigned style = 0;
  };

  // Settings and state the owner controls.
  bool program_running = false;
  bool scheduled_run = false;
  SourceLocation location;
  std::string frame_title = "Morvane Runtime";
  // Largest text a Log holds; appends beyond it are cut.
  std::size_t log_capacity = SIZE_MAX;
  // Appended text is also written here (CR LF becomes a newline); nullptr
  // for none. Headless runs stream the Print Log to stdout and the Error Log
  // to stderr.
  std::FILE* print_mirror = nullptr;
  std::FILE* error_mirror = nullptr;
  // Answers for the next message boxes, used first to last; when empty a
  // box is answered with its default button.
  std::deque<int> answers;

  // What happened, for the owner to inspect.
  std::vector<ShownBox> boxes;
  int beeps = 0;
  std::vector<int> fatal_exits;
  // When false, FatalExit records the code and returns (tests); when true
  // it ends the process.
  bool exit_on_fatal = true;

  // Log texts by number; a missing entry is a destroyed Log.
  std::map<LogId, std::string> logs{{kPrintLog, {}}, {kErrorLog, {}}};

  void DestroyLog(LogId log) { logs.erase(log); }
  std::string LogText(LogId log) const;

  bool ProgramRunning() override { return program_running; }
  bool ScheduledRun() override { return scheduled_run; }
  SourceLocation CurrentLocation() override { return location; }
  LogId PrintLog() override;
  LogId ErrorLog() override;
  bool LogExists(LogId log) override { return logs.contains(log); }
  std::size_t AppendLogText(LogId log, std::string_view text) override;
  void ClearLogText(LogId log) override;
  LogId CreatePrintLog() override;
  std::string FrameTitle() override { return frame_title; }
  int MessageBox(std::string_view text, std::string_view caption, unsigned style) override;
  void Beep() override { ++beeps; }
  void FatalExit(int code) override;
  void FlushMirroredLogs() override { FlushMirrors(print_mirror, error_mirror); }
};

}  // namespace mvn
