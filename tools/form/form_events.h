// What happens when the user works with a Form: commands from its items
// become click events (delivered to a waiting FormWait or to the Form's
// SetProc procedure), notifying edit fields report their edit as a pending
// event, and the keyboard moves the focus between items.
#pragma once

#include <optional>

#include "platform/win_types.h"
#include "tools/form/form_record.h"

namespace mvn {

// FormWait pick modes.
enum FormPickMode : int { kPickNone = 0, kPickPeek = 1, kPickClick = 2, kPickAny = 3, kPickDrag = 4 };

// The one FormWait in progress (runtime-wide).
struct FormWaitState {
  int mode = kPickNone;
  HWND form = 0;
  std::optional<int> picked;
  // _PickDrag: the item being dragged and where the press was (in the
  // Form's client area).
  HWND dragged = 0;
  POINT drag_start{};
};
FormWaitState& FormWaitNow();
int FormWaitModeNow();
// The wait has its item.
bool FormWaitPicked();

// A command from an item (or, for Enter and Esc, from the Form itself, with
// `control` the Form) decided and delivered as the Form's rules say.
void FormCommand(HWND form, int id, HWND control, WORD code);
// Delivers a click event, keeping the order of a pending one.
void FormClickEvent(HWND form, const PendingEvent& event);
// The wake-up: delivers the pending event when someone can take it.
void DeliverPendingEvent(HWND form);

// The keys a Form takes before its items (Tab, the arrows, Enter, Esc);
// true when the key was taken. For the message loop.
bool FormKey(const MSG& msg);

// Gives the keyboard focus to an item (0: the Form itself keeps it) as the
// runtime's own move: the commands this causes are not events.
void FocusItem(HWND form, HWND item);
// The first navigable, non-grayed item in table order, or 0.
HWND FirstNavigableItem(FormRecord& form);

}  // namespace mvn
