// The one Scheduler of the runtime: its items, whether it is started, the
// item running now, and the checks that find due items and run them from
// the idle event loop.
#pragma once

#include <string>

#include "platform/win_types.h"
#include "tools/scheduler/schedule.h"

namespace mvn {

struct SchedulerState {
  Schedule schedule;
  bool started = false;
  int running = 0;     // the ID of the item whose command runs now, or 0
  bool due = false;    // the earliest item's time has come
  HWND window = 0;     // the Scheduler's window, once made
  int selected = -1;   // the selected row of the list, or -1
  int first_row = 0;   // the row at the top of the list (scrolled)
  std::string shown_clock;  // the clock text last drawn
};
SchedulerState& Scheduler();

// Looks at the clock: refreshes the clock line when its text changed and
// marks the Scheduler due when it is started and its earliest item's time
// has come. Made on every tick of the system timer, when the system time
// is set, after SchedSet and after a start or stop.
void CheckSchedule();
// Runs the earliest item when the Scheduler is due (the event loop asks when
// it is idle); false when nothing ran.
bool RunDueItem();
// Starts a stopped Scheduler or stops a started one.
void ToggleScheduler();
// Removes an item and its heading when it was the date's last; an item
// running now stops being marked as running. False when there is no such
// item.
bool RemoveScheduledItem(int id);
// Removes every item and starts the numbering at 1 again.
void ClearSchedule();
// A started Scheduler with items will run a command later.
bool SchedulerWillRun();

}  // namespace mvn
