// The Scheduler's window ("MvScd", SCHEDULESRV): the Start/Stop button and
// the live clock at the top, the list of items under their date headings
// below; the user starts and stops the Scheduler, selects and deletes
// entries, clears it and prints it.
#pragma once

#include <string_view>

#include "platform/win_types.h"

namespace mvn {

inline constexpr const char* kSchedulerClass = "MvScd";
inline constexpr WORD kDefaultSchedulerStyle = 29;

void RegisterSchedulerClass(HINSTANCE instance);
// (Re)creates the Scheduler's window, hidden, in the workspace; the items
// and the state stay. 0 when it cannot be made.
HWND CreateSchedulerWindow(std::string_view title, WORD style);
// The Scheduler's window, made hidden with the default title and style
// when there is none yet; 0 when it cannot be made.
HWND SchedulerWindow();

// Redraws the list (items changed, an item started or ended its run).
void RedrawScheduler();
// The button shows the new state.
void SchedulerStateChanged();
// Redraws the clock line when its text has changed.
void RefreshSchedulerClock();
// Tab while the Scheduler is active: the focus goes between the button
// and the list.
bool SchedulerTab(HWND active);

}  // namespace mvn
