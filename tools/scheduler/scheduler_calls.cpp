/*
 * Implements the Sched builtins. SchedulerProcedure and SchedulerFunction route each call ID to a
 * handler, which validates parameters and modifiers, reports a numbered message on failure and
 * then acts on the shared SchedulerState. SchedSet builds a ScheduledItem, inserts it and calls
 * CheckSchedule, so an item that is already due gets noticed. SchedControl and SchedQ go through
 * the generic tool handlers, with kSchedulerCalls supplying the Scheduler's control actions and
 * print routine. Most calls make the Scheduler window on demand through SchedulerWindow.
 */
#include "tools/scheduler/scheduler_calls.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/arguments.h"
#include "core/builtins.h"
#include "core/strings.h"
#include "library/date_clock.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_window.h"
#include "tools/scheduler/scheduler_print.h"
#include "tools/scheduler/scheduler_state.h"
#include "tools/scheduler/scheduler_window.h"

namespace mvn {
namespace {

enum Message : int {
  kUnknownModifiers = 1025,
  kOutOfRange = 1426,
  kNewSyntax = 1728,
  kCannotCreate = 1729,
  kSetSyntax = 1730,
  kInvalidStart = 1731,
  kIntervalRange = 1732,
  kCannotSchedule = 1734,
  kRemoveSyntax = 1735,
  kCannotRemove = 1736,
  kQuerySyntax = 1737,
};

// Procedure and function IDs reuse 190 and 191; they are registered as different kinds, one range
// per dispatcher.
enum ProcedureId : int { kSchedControlId = 190, kSchedNewId = 191, kSchedRemoveId = 192 };
enum FunctionId : int { kSchedQId = 190, kSchedSetId = 191 };

enum SchedulerAction : int { kActionStart = 7, kActionStop = 8 };

bool IsStringScalar(const Value* value) {
  return value && value->IsDataScalar() && value->type == ElementType::kAlpha;
}

// SchedSet's hours, minutes and seconds as one interval; nothing after
// reporting.
std::optional<std::int32_t> Interval(const BuiltinCall& call) {
  // Parameters 2, 3 and 4 are hours, minutes and seconds in that order. The loop stops at the
  // first absent one, so a minutes value is only read when hours are given.
  constexpr int kUnitSeconds[] = {3600, 60, 1};
  // The sum is kept in 64 bits so the range check sees the true total. A negative part can still
  // give a valid result: 1 hour and -30 minutes gives 1800 seconds.
  std::int64_t total = 0;
  for (int n = 0; n < 3; ++n) {
    const Value* given = call.Parameter(2 + n);
    if (!given) break;
    const auto part = GetShort(given);
    if (!part) return std::nullopt;
    total += static_cast<std::int64_t>(*part) * kUnitSeconds[n];
  }
  if (total < 0 || total > kMaxInterval) {
    ReportError(kIntervalRange);
    return std::nullopt;
  }
  return static_cast<std::int32_t>(total);
}

// rs = SchedSet(asCmd, dsStart [, rsHrs [, rsMins [, rsSecs]]] [; rsStartAtNext])
bool SetItem(const BuiltinCall& call) {
  // The call takes two to five parameters and at most the one rsStartAtNext modifier, and the
  // command must be a string scalar.
  if (call.parameters < 2 || call.parameters > 5 || call.modifiers > 1 || !IsStringScalar(call.Parameter(0)))
    return ReportFailure(kSetSyntax);
  const Value* start = call.Parameter(1);
  if (!ExpectDateScalar(start)) return false;
  // The start date must lie within kFirstDay..kLastDay.
  if (start->date.day < kFirstDay || start->date.day > kLastDay) return ReportFailure(kInvalidStart);
  const auto interval = Interval(call);
  if (!interval) return false;
  bool start_at_next = false;
  if (const Value* given = call.Modifier(0)) {
    // A non-numeric flag is a syntax error; a number outside 0..1 is reported by GetRangedInt.
    if (!GetReal(given)) return ReportFailure(kSetSyntax);
    const auto flag = GetRangedInt(given, 0, 1, "rsStartAtNext");
    if (!flag) return false;
    start_at_next = *flag == 1;
  }
  const std::string command(StringText(call.Parameter(0)->string));
  // Commands must be 1 to kMaxCommandLength characters long.
  if (command.empty() || command.size() > static_cast<std::size_t>(kMaxCommandLength))
    return ReportFailure(kOutOfRange, "Command length", RangeText(1, kMaxCommandLength));
  // The window is found or made here; if that fails, the call fails before any ID is taken.
  if (!SchedulerWindow()) return ReportFailure(kCannotSchedule);
  SchedulerState& state = Scheduler();
  const auto id = state.schedule.TakeId();
  if (!id) return ReportFailure(kCannotSchedule);
  ScheduledItem item{*id, start->date, *interval, command};
  // With rsStartAtNext, a past start moves forward by whole intervals. With interval 0,
  // MoveForward leaves the start in the past, so a started Scheduler finds the item due at once.
  if (start_at_next) MoveForward(item.next, item.interval, CurrentDateTime());
  state.schedule.Insert(std::move(item));
  // Inserting shifts the row indices, so any selection would point at the wrong row.
  state.selected = -1;
  RedrawScheduler();
  CheckSchedule();
  call.result->SetInteger(*id);
  return true;
}

// SchedNew([; asTitle [, rsStyle]])
bool NewScheduler(const BuiltinCall& call) {
  // SchedNew takes only modifiers: a title and a tool style.
  if (call.parameters != 0 || call.modifiers > 2) return ReportFailure(kNewSyntax);
  std::string title;
  if (const Value* given = call.Modifier(0)) {
    if (!IsStringScalar(given)) return ReportFailure(kNewSyntax);
    title = std::string(StringText(given->string));
  }
  WORD style = kDefaultSchedulerStyle;
  if (const Value* given = call.Modifier(1)) {
    const auto checked = GetToolStyle(given);
    if (!checked) return ReportFailure(kNewSyntax);
    style = *checked;
  }
  // CreateSchedulerWindow destroys any existing Scheduler window first, so SchedNew replaces it.
  if (!CreateSchedulerWindow(title, style)) return ReportFailure(kCannotCreate);
  return true;
}

// SchedRemove(rsItem)
bool RemoveItem(const BuiltinCall& call) {
  if (call.parameters != 1 || call.modifiers != 0) return ReportFailure(kRemoveSyntax);
  // The item number must fit a short, otherwise it is a syntax error; an ID with no item gives
  // kCannotRemove.
  const auto id = GetShort(call.Parameter(0));
  if (!id) return ReportFailure(kRemoveSyntax);
  if (!RemoveScheduledItem(*id)) return ReportFailure(kCannotRemove);
  return true;
}

// _Start and _Stop, and _Close, which only hides the Scheduler.
std::optional<bool> ControlScheduler(HWND tool, int action, const BuiltinCall& call) {
  switch (action) {
    case kActionStart:
    case kActionStop:
      if (call.modifiers != 0) return ReportFailure(kUnknownModifiers);
      // The Scheduler toggles only when its state differs from the one asked for, so _Start on a
      // started Scheduler does nothing.
      if (Scheduler().started == (action == kActionStop)) ToggleScheduler();
      return true;
    case kControlClose:
      if (!NoModifiers(call)) return false;
      HideTool(tool);
      return true;
    default:
      // Other actions are returned as nullopt for the caller to handle.
      return std::nullopt;
  }
}

const ToolCalls kSchedulerCalls{
    .kind = kKindScheduler,
    .select_syntax = 0,
    .query_syntax = kQuerySyntax,
    .control = ControlScheduler,
    .print = PrintSchedulerToProgramDocument,
};

bool SchedulerProcedure(const BuiltinCall& call) {
  // Every procedure except SchedNew needs the window, which is made here on demand; SchedNew makes
  // its own.
  if (call.id != kSchedNewId && !SchedulerWindow()) return ReportFailure(kCannotCreate);
  switch (call.id) {
    case kSchedControlId: return ControlToolCall(call, kSchedulerCalls);
    case kSchedNewId: return NewScheduler(call);
    case kSchedRemoveId: return RemoveItem(call);
    default: return false;
  }
}

bool SchedulerFunction(const BuiltinCall& call) {
  switch (call.id) {
    case kSchedQId:
      if (!SchedulerWindow()) return ReportFailure(kCannotCreate);
      return QueryToolCall(call, kSchedulerCalls);
    case kSchedSetId: return SetItem(call);
    default: return false;
  }
}

}  // namespace

void RegisterSchedulerCalls() {
  RegisterBuiltins(kSchedControlId, kSchedRemoveId, SchedulerProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kSchedQId, kSchedSetId, SchedulerFunction, BuiltinKind::kFunction);
}

void ShowScheduler() {
  // SchedulerWindow makes the window when there is none, so ShowTool is skipped only if that
  // fails.
  if (const HWND window = SchedulerWindow()) ShowTool(window);
}

}  // namespace mvn
