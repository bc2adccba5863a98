#include "tools/scheduler/scheduler_state.h"

#include <string>

#include "library/date_clock.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "tools/print/print_job.h"
#include "tools/scheduler/scheduler_window.h"

namespace mvn {
namespace {

enum Message : int {
  kSkippedOne = 1738,
  kSkippedMany = 1739,
};

constexpr int kMostSkippedShown = 1000;

// An item with an interval goes again one interval later, or at the first
// occurrence not in the past when the run took longer than that.
void Reschedule(ScheduledItem item) {
  item.next = AddSeconds(item.next, item.interval);
  const int skipped = MoveForward(item.next, item.interval, CurrentDateTime());
  if (skipped == 1) {
    ReportWarning(kSkippedOne, item.command);
  } else if (skipped > 1) {
    const std::string count = skipped > kMostSkippedShown ? "more than 1000" : std::to_string(skipped);
    ReportWarning(kSkippedMany, count, item.command);
  }
  Scheduler().schedule.Insert(std::move(item));
}

}  // namespace

SchedulerState& Scheduler() {
  static SchedulerState state;
  return state;
}

void CheckSchedule() {
  SchedulerState& state = Scheduler();
  RefreshSchedulerClock();
  const ScheduledItem* first = state.schedule.First();
  state.due = state.started && first && !EarlierThan(CurrentDateTime(), first->next);
}

bool RunDueItem() {
  SchedulerState& state = Scheduler();
  // A print job holds every run back, as a program run does.
  if (!state.due || RunFlag() || PrintingNow()) return false;
  state.due = false;
  const ScheduledItem* first = state.schedule.First();
  if (!state.started || !first || EarlierThan(CurrentDateTime(), first->next)) return false;
  const ScheduledItem item = *first;
  state.running = item.id;
  RedrawScheduler();
  RunCommand(kSourceScheduled, item.command, false);
  // A command that removed its own item (or cleared the Scheduler) is done
  // with it.
  if (state.running == item.id && state.schedule.Remove(item.id) && item.interval != 0) Reschedule(item);
  state.running = 0;
  state.selected = -1;
  RedrawScheduler();
  CheckSchedule();
  return true;
}

void ToggleScheduler() {
  SchedulerState& state = Scheduler();
  state.started = !state.started;
  SchedulerStateChanged();
  CheckSchedule();
}

bool RemoveScheduledItem(int id) {
  SchedulerState& state = Scheduler();
  if (!state.schedule.Remove(id)) return false;
  if (state.running == id) state.running = 0;
  state.selected = -1;
  RedrawScheduler();
  return true;
}

void ClearSchedule() {
  SchedulerState& state = Scheduler();
  state.schedule.Clear();
  state.running = 0;
  state.selected = -1;
  state.due = false;
  RedrawScheduler();
}

bool SchedulerWillRun() { return Scheduler().started && !Scheduler().schedule.empty(); }

}  // namespace mvn
