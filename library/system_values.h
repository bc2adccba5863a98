// The system values: process-wide settings that programs read with QSys and
// change with SetSys (module 14 of the built-ins).
//
// The search paths live in the runtime state, the output width in the
// output buffer, case sensitivity and math-error reporting in the core
// settings and the century split with the date parser; this store keeps the
// rest and reaches the frame window and the Logs through hooks the shell
// installs.
#pragma once

#include <functional>

namespace mvn {

enum SystemValueCode : int {
  kSysPrintLog = -1,
  kSysErrorLog = -2,
  kSysSeparator = -3,
  kSysLoadDir = 1,
  kSysMacroDir = 2,
  kSysProgDir = 3,
  kSysSize = 4,
  kSysOutputWidth = 5,
  kSysVersion = 6,
  kSysColor = 7,
  kSysCenturySplit = 8,
  kSysHwnd = 9,
  kSysFpError = 10,
  kSysDateFormat = 11,
  kSysAlphaFormat = 12,
  kSysRealFormat = 13,
  kSysIcon = 14,
  kSysCaseSensitive = 15,
  kSysPrintBest = 16,
};

// A Log chosen for _PrintLog or _ErrorLog: its number and the Form it lies
// in (0: not in a Form).
struct LogChoice {
  int log = 0;
  int form = 0;
  bool operator==(const LogChoice&) const = default;
};

// Frame window states as _Size uses them.
enum FrameState : int { kFrameNormal = 0, kFrameMaximized = 3, kFrameRestore = 12, kFrameMinimized = 16 };

struct FrameRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// What the system values need of the window system. Hooks left empty make
// the values that need them behave as if there were no frame.
struct SystemWindowHooks {
  std::function<unsigned()> frame_handle;
  std::function<int()> frame_state;  // a FrameState
  std::function<FrameRect()> frame_rect;  // on the screen, in pixels
  std::function<FrameRect()> screen_rect;
  std::function<void(int state)> show_frame;  // kFrameMaximized, kFrameMinimized, kFrameRestore
  std::function<void(const FrameRect&)> move_frame;
  // 0 puts back the runtime's own icon; the runtime owns a handle given.
  std::function<void(unsigned icon)> set_frame_icon;
  std::function<bool(LogChoice log)> log_exists;
  // The chosen Log takes over printing (flushed and made current) or errors.
  std::function<void(LogChoice log)> use_print_log;
  std::function<void(LogChoice log)> use_error_log;
};
void SetSystemWindowHooks(SystemWindowHooks hooks);
const SystemWindowHooks& SystemWindows();

// The values this store keeps.
char FieldSeparator();
bool PrintBest();
LogChoice PrintLogChoice();
LogChoice ErrorLogChoice();

// SetSys's changes of the values this store keeps.
void ChooseLog(int which, LogChoice log);  // which: kSysPrintLog or kSysErrorLog
void SetFieldSeparator(char c);
void SetPrintBest(bool on);

// A chosen Log was closed: the value that named it returns to the
// predefined Log.
void SystemLogClosed(LogChoice log);

// The defaults (start-up and RESET _SysVar). `rebuild_formats` (RESET with
// _Var as well) rebuilds the three format lists; otherwise only their
// default entries are set back.
void ResetSystemValues(bool rebuild_formats);

// QSys and SetSys.
void RegisterSystemValues();

}  // namespace mvn
