/*
 * Holds the system values that live in this module: the window hooks, the field separator, the
 * print-best flag and the two log choices. They sit in one function-local static store, created on
 * first use. The setters only write the store, while ChooseLog and SystemLogClosed also tell the
 * hooks which log is now in use. ResetSystemValues returns this store, and settings held in other
 * modules, to their start-up values.
 */
#include "library/system_values.h"

#include <utility>

#include "core/language_settings.h"
#include "library/date_century_split.h"
#include "library/format_lists.h"
#include "runtime/math_errors.h"
#include "runtime/output_buffer.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

// The predefined logs, -1 for printing and -2 for errors, each with form 0. They serve as start-up
// values and as the fallback when a chosen log closes.
inline constexpr LogChoice kPredefinedPrintLog{-1, 0};
inline constexpr LogChoice kPredefinedErrorLog{-2, 0};

struct SystemStore {
  SystemWindowHooks hooks;
  char separator = '\t';
  bool print_best = false;
  LogChoice print_log = kPredefinedPrintLog;
  LogChoice error_log = kPredefinedErrorLog;
};

SystemStore& Store() {
  static SystemStore store;
  return store;
}

}  // namespace

void SetSystemWindowHooks(SystemWindowHooks hooks) { Store().hooks = std::move(hooks); }
const SystemWindowHooks& SystemWindows() { return Store().hooks; }

char FieldSeparator() { return Store().separator; }
bool PrintBest() { return Store().print_best; }
LogChoice PrintLogChoice() { return Store().print_log; }
LogChoice ErrorLogChoice() { return Store().error_log; }

// A closed log that was in use falls back to its predefined log. Only the print-log hook is told
// of the change.
void SystemLogClosed(LogChoice log) {
  SystemStore& store = Store();
  if (store.error_log == log) store.error_log = kPredefinedErrorLog;
  if (store.print_log == log) {
    store.print_log = kPredefinedPrintLog;
    if (store.hooks.use_print_log) store.hooks.use_print_log(kPredefinedPrintLog);
  }
}

// Resets the format lists, search paths, output width, century split, math error reporting and
// case sensitivity, then this store. Both log hooks are then told about the predefined logs.
void ResetSystemValues(bool rebuild_formats) {
  SystemStore& store = Store();
  ResetFormatLists(rebuild_formats);
  BuildSearchPaths();
  SetOutputWidth(kMaxOutputWidth);
  SetCenturySplit(kDefaultCenturySplit);
  SetReportMathErrors(false);
  SetCaseSensitive(true);
  store.print_best = false;
  store.separator = '\t';
  store.error_log = kPredefinedErrorLog;
  store.print_log = kPredefinedPrintLog;
  if (store.hooks.use_error_log) store.hooks.use_error_log(kPredefinedErrorLog);
  if (store.hooks.use_print_log) store.hooks.use_print_log(kPredefinedPrintLog);
}

void ChooseLog(int which, LogChoice log) {
  SystemStore& store = Store();
  if (which == kSysPrintLog) {
    store.print_log = log;
    if (store.hooks.use_print_log) store.hooks.use_print_log(log);
  } else {
    store.error_log = log;
    if (store.hooks.use_error_log) store.hooks.use_error_log(log);
  }
}

void SetFieldSeparator(char c) { Store().separator = c; }
void SetPrintBest(bool on) { Store().print_best = on; }

}  // namespace mvn
