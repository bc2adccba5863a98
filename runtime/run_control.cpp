// Run control: run, break and exit-after-run flags, top-level runs and Yield.
#include "runtime/run_control.h"

#include <utility>

#include "runtime/output_buffer.h"
#include "runtime/report_host.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kRunStateFatal = 1379;  // "Internal error E_MvF1."
constexpr int kYieldFatal = 1380;     // "Internal error E_MvF2."
// Milliseconds of the tick count between two event-loop passes in Yield.
constexpr std::uint32_t kYieldInterval = 50;

// The one run state of the process; ResetRunControl replaces it as a whole.
struct RunState {
  ProgramRunner* runner = nullptr;
  RunControlHooks hooks;
  bool running = false;
  bool exit_after_run = false;
  // Set by RunCommand before preparation, so ScheduledRunInProgress can compare it with
  // kSourceScheduled.
  int kind = 0;  // pseudo-source kind of the run being prepared or running
  // Tick count of the last event-loop pass, the start of Yield's interval.
  std::uint32_t last_pump = 0;
  int runs_failed = 0;
  bool waiting_for_user = false;  // FormWait's _Click mode
};

using run_control::g_break_requested;

RunState& State() {
  static RunState state;
  return state;
}

// Without a tick hook this is always 0, so now - last_pump stays 0 and Yield never reaches the
// interval.
std::uint32_t TickCount() {
  const RunControlHooks& hooks = State().hooks;
  return hooks.tick_count ? hooks.tick_count() : 0;
}

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

void SetProgramRunner(ProgramRunner* runner) { State().runner = runner; }

ProgramRunner* CurrentProgramRunner() { return State().runner; }

void SetRunControlHooks(RunControlHooks hooks) { State().hooks = std::move(hooks); }

bool RunFlag() { return State().running; }

bool ExitAfterRunFlag() { return State().exit_after_run; }

bool ProgramExecuting() {
  RunState& state = State();
  return state.running && state.runner != nullptr && state.runner->CallDepth() >= 0;
}

bool ScheduledRunInProgress() { return State().running && State().kind == kSourceScheduled; }

bool EnterRun() {
  RunState& state = State();
  // Runs do not nest: a second EnterRun is refused and the running run is left as it is.
  if (state.running) {
    ReportFatal(kRunStateFatal);
    return false;
  }
  state.running = true;
  // Cleared so that a break left over from before does not end the new run at once.
  g_break_requested = false;
  state.last_pump = TickCount();
  if (state.hooks.running_changed) state.hooks.running_changed(true);
  return true;
}

void LeaveRun() {
  RunState& state = State();
  if (!state.running) {
    ReportFatal(kRunStateFatal);
    return;
  }
  state.running = false;
  if (state.hooks.running_changed) state.hooks.running_changed(false);
  Call(state.hooks.enable_program_menus);
}

bool Yield() {
  RunState& state = State();
  if (!state.running) {
    ReportFatal(kYieldFatal);
    // The break flag is still returned, so a caller's loop can still stop.
    return g_break_requested;
  }
  if (g_break_requested) return true;
  // While the print job hook serves its dialog, the event loop is not pumped and last_pump is
  // kept.
  if (state.hooks.pump_print_job && state.hooks.pump_print_job()) return g_break_requested;
  // Across the wrap: last_pump 0xFFFFFFF0 and now 0x22 give a difference of 50, so the loop is
  // pumped.
  std::uint32_t now = TickCount();
  // Unsigned difference: correct across the wrap of the 32-bit count.
  if (now - state.last_pump >= kYieldInterval) {
    // false: handle pending messages without waiting for one.
    if (state.hooks.pump_messages) state.hooks.pump_messages(false);
    // Read again so that time spent in the pump does not count toward the next interval.
    state.last_pump = TickCount();
  }
  return g_break_requested;
}

int RunCommand(int kind, std::string_view text, bool scrambled) {
  RunState& state = State();
  state.kind = kind;
  // Without a runner, preparation is skipped and RunTopLevel reports kNoLanguageText; a failed
  // preparation counts as a failed run without EnterRun.
  if (state.runner != nullptr && !state.runner->PrepareCommand(kind, text, scrambled)) {
    ++state.runs_failed;
    Call(state.hooks.show_failed_run);
    return 0;
  }
  return RunTopLevel();
}

int RunTopLevel() {
  RunState& state = State();
  if (!EnterRun()) return 0;
  bool ok = false;
  if (state.runner != nullptr) {
    ok = state.runner->RunPrepared();
  } else {
    ReportError(0, kNoLanguageText);
  }
  // Buffered text reaches the Log before the mirrors are flushed, so they carry the run's whole
  // output.
  FlushOutput();
  CurrentReportHost().FlushMirroredLogs();
  LeaveRun();
  if (!ok) ++state.runs_failed;
  // A set exit-after-run flag closes the frame in place of the failure display.
  if (state.exit_after_run) {
    Call(state.hooks.close_frame);
  } else if (!ok && CurrentErrorState() != ErrorState::kAborted) {
    Call(state.hooks.show_failed_run);
  }
  return ok ? 1 : 0;
}

void AbortRun() {
  RunState& state = State();
  g_break_requested = true;
  state.exit_after_run = true;
  SetErrorState(ErrorState::kAborted);
  if (state.runner != nullptr) state.runner->DropCallFrames();
}

void RequestCloseAfterRun() { State().exit_after_run = true; }

bool WaitForBreak() {
  RunState& state = State();
  // Besides the break, the loop stops when the event loop has ended or there is no pump hook,
  // which would otherwise spin.
  while (!g_break_requested) {
    if (state.hooks.loop_ended && state.hooks.loop_ended()) break;
    if (!state.hooks.pump_messages) break;
    state.hooks.pump_messages(true);
  }
  bool requested = g_break_requested;
  // Cleared so that the next wait or run starts without a pending break.
  g_break_requested = false;
  return requested;
}

void SetWaitingForUser(bool waiting) { State().waiting_for_user = waiting; }

bool ProgramHoldsInput() { return RunFlag() && !State().waiting_for_user; }

bool WaitForInput() {
  RunState& state = State();
  if (g_break_requested || !state.hooks.pump_messages) return false;
  if (state.hooks.loop_ended && state.hooks.loop_ended()) return false;
  state.hooks.pump_messages(true);
  state.last_pump = TickCount();
  // Checked again because the message handled may have set the break or ended the loop.
  return !g_break_requested && !(state.hooks.loop_ended && state.hooks.loop_ended());
}

int RunsFailed() { return State().runs_failed; }

void ResetRunControl() {
  // The break flag lives outside RunState, so it is cleared on its own.
  State() = RunState{};
  g_break_requested = false;
}

}  // namespace mvn
