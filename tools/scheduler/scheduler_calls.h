// The Scheduler's procedures and functions: SchedNew, SchedSet,
// SchedRemove, SchedControl and SchedQ.
#pragma once

namespace mvn {

void RegisterSchedulerCalls();
// The frame's Show Scheduler command: made if needed, shown and activated.
void ShowScheduler();

}  // namespace mvn
