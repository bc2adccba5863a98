// BEEP, LFLUSH, IDLE, RESET and STOP.
#include <chrono>
#include <string>
#include <thread>

#include "core/arguments.h"
#include "core/call_frames.h"
#include "core/calls.h"
#include "core/dll_table.h"
#include "core/eval_stack.h"
#include "core/executor.h"
#include "core/executor_hooks.h"
#include "core/statements.h"
#include "core/strings.h"
#include "core/structured_stack.h"
#include "core/symbol_table.h"
#include "runtime/report_host.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

constexpr int kIdleSyntaxMessage = 1488;  // "Syntax: IDLE rsNumSeconds"
// Given only on the first STOP without USING; g_stop_warned keeps later ones silent.
constexpr int kStopIgnoredMessage = 1499;
constexpr int kStopUsingMessage = 1530;   // "%s"
constexpr int kExpressionRequiredMessage = 1461;

// RESET flags.
constexpr int kResetVariables = 1;     // _Var
constexpr int kResetProcedures = 4;    // _Proc
constexpr int kResetSystemValues = 16;  // _SysVar
constexpr int kResetForms = 1024;      // _Form
constexpr int kResetMenus = 2048;      // _Menu
// With every bit set, each mask test below passes, and only this exact value also resets the
// unique counter.
constexpr int kResetAll = -1;

// IDLE sleeps in slices of this length and checks Yield between them, so a stop is noticed within
// about one slice.
constexpr auto kIdleSlice = std::chrono::milliseconds(10);

bool g_stop_warned = false;

// An optional expression at the current token; `absent` tells whether none
// was there.
bool OptionalOperand(ScannerState& state, bool* absent) {
  // Callers read StackValue(0) only after kValue, which leaves the operand on the evaluation
  // stack.
  switch (EvaluateExpression(state)) {
    case ExpressionResult::kAbsent: *absent = true; return true;
    case ExpressionResult::kFailed: return false;
    case ExpressionResult::kValue: *absent = false; return true;
  }
  return false;
}

// Leaves the innermost call with its blocks, as returning from it would.
void LeaveInnermostCall() {
  while (OpenBlocks() > 0 && !TopBlock().Has(kBlockCallEntry)) PopTopBlock();
  // Pops the call entry itself after its inner blocks, so each call removes exactly one call; with
  // no call entry the stack is emptied.
  if (OpenBlocks() > 0) PopTopBlock();
}

}  // namespace

StatementHooks& ExecutorStatementHooks() {
  // Hooks are tested before each use, so any hook left unset is skipped.
  static StatementHooks hooks;
  return hooks;
}

bool BeepStatement(ScannerState& state) {
  CurrentReportHost().Beep();
  NextToken(state);
  return true;
}

bool LflushStatement(ScannerState& state) {
  if (auto flush = ExecutorStatementHooks().flush_print_log) flush();
  NextToken(state);
  return true;
}

bool IdleStatement(ScannerState& state) {
  NextToken(state);
  bool absent = false;
  if (!OptionalOperand(state, &absent)) return false;
  // The absent test comes first, so StackValue(0) is not read when no operand was given.
  if (absent || !StackValue(0)->IsDataScalar() || !StackValue(0)->IsRealType())
    return ReportError(kIdleSyntaxMessage) != 0;
  const double seconds = *GetReal(StackValue(0));
  PopValues(1);
  // A zero or negative number of seconds gives an end that is already past, so IDLE returns at
  // once; 0.5 seconds waits about 50 slices.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (Yield()) return ReportStopped() != 0;
    std::this_thread::sleep_for(kIdleSlice);
  }
  return true;
}

bool ResetStatement(ScannerState& state) {
  NextToken(state);
  bool absent = false;
  if (!OptionalOperand(state, &absent)) return false;
  int flags = kResetAll;
  if (!absent) {
    const auto given = GetShort(StackValue(0));
    PopValues(1);
    // The operand is popped before this test, so a value that GetShort refuses leaves no operand
    // behind.
    if (!given) return false;
    flags = *given;
  }
  const StatementHooks& hooks = ExecutorStatementHooks();
  // System values are left alone during shutdown; the flag passed says whether variables are reset
  // too.
  if ((flags & kResetSystemValues) != 0 && !Runtime().shutting_down) {
    if (hooks.flush_print_log) hooks.flush_print_log();
    if (hooks.reset_system_values) hooks.reset_system_values((flags & kResetVariables) != 0);
  }
  // RESET 5 sets variables and procedures: both kinds of symbols are cleared, system values are
  // kept, and the unique counter is not reset.
  unsigned selection = 0;
  if ((flags & kResetVariables) != 0) selection |= kClearVariables;
  if ((flags & kResetProcedures) != 0) selection |= kClearProcedures;
  if (selection != 0) ClearSymbols(selection);
  if ((flags & kResetMenus) != 0 && hooks.reset_menus) hooks.reset_menus();
  if (hooks.reset_tools) hooks.reset_tools(flags);
  if (flags == kResetAll && hooks.reset_unique_counter) hooks.reset_unique_counter();
  // Libraries are freed only when both the forms and the procedures bits are set, as in 1028 or
  // -1.
  if ((flags & kResetForms) != 0 && (flags & kResetProcedures) != 0) FreeAllLibraries();
  return ErrorStateClear();
}

bool StopStatement(ScannerState& state) {
  if (NextToken(state) != Token::kUsing) {
    if (!g_stop_warned) ReportWarning(kStopIgnoredMessage);
    g_stop_warned = true;
    return true;
  }
  NextToken(state);
  bool absent = false;
  if (!OptionalOperand(state, &absent)) return false;
  if (absent) return ReportError(kExpressionRequiredMessage) != 0;
  if (!ExpectString(StackValue(0))) return false;
  // Copied because a view into the string heap moves if evaluating the second operand grows the
  // heap.
  const std::string text(StringText(StackValue(0)->string));
  int levels = 0;
  if (state.token == Token::kComma) {
    NextToken(state);
    if (!OptionalOperand(state, &absent)) return false;
    if (absent) return ReportError(kExpressionRequiredMessage) != 0;
    if (!ExpectRealScalar(StackValue(0))) return false;
    levels = static_cast<int>(*GetLong(StackValue(0)));
  }
  if (!ExpectEndOfLine(state)) return false;
  // A negative count is treated as 0, and a count above the depth stops at 0. At depth 3, levels 2
  // leaves two calls, and levels 5 leaves all three.
  const int target = std::max(0, CallDepth() - std::max(0, levels));
  while (CallDepth() > target) LeaveInnermostCall();
  return ReportError(kStopUsingMessage, text) != 0;
}

// Re-arms the one-time warning of a plain STOP.
void ResetStopWarning() { g_stop_warned = false; }

}  // namespace mvn
