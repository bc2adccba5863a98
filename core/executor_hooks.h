// What the statements need from parts of the runtime built later: the
// Print Log's printing, the system values, the tools. A hook left empty is
// skipped.
#pragma once

namespace mvn {

struct StatementHooks {
  // LFLUSH, and RESET _SysVar first: prints what the Print Log collected.
  void (*flush_print_log)() = nullptr;
  // RESET _SysVar: the system values and default formats set back; with
  // _Var as well the predefined format lists are rebuilt.
  void (*reset_system_values)(bool rebuild_formats) = nullptr;
  // RESET _Menu: the table of program Menus is reset.
  void (*reset_menus)() = nullptr;
  // RESET: every tool window visited with the RESET flags.
  void (*reset_tools)(int flags) = nullptr;
  // RESET with all flags: the counter of the XxxQUnique functions restarts.
  void (*reset_unique_counter)() = nullptr;
};

StatementHooks& ExecutorStatementHooks();

}  // namespace mvn
