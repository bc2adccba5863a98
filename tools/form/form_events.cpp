#include "tools/form/form_events.h"

#include <utility>

#include "core/position_resolve.h"
#include "platform/user/controls.h"
#include "platform/user/input.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "runtime/run_control.h"
#include "tools/form/form_bitmap.h"
#include "tools/form/form_window.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_record.h"

namespace mvn {
namespace {

bool IsOptionButton(const FormItem& item) { return item.type == kItemOption; }

bool Navigable(const FormItem& item) {
  return item.window && (item.flags & kItemNavigable) && !(item.flags & kItemGrayed);
}

bool CheckOf(HWND button) { return SendMessage(button, BM_GETCHECK, 0, 0) != 0; }

// An option button becomes the checked one of its group.
void CheckInGroup(FormRecord& form, const FormItem& chosen) {
  for (const FormItem& item : form.items) {
    if (item.window && IsOptionButton(item) && item.group == chosen.group)
      SendMessage(item.window, BM_SETCHECK, item.window == chosen.window, 0);
  }
}

bool WaitingOn(HWND form) {
  const FormWaitState& wait = FormWaitNow();
  return wait.mode >= kPickClick && wait.form == form;
}

void DeliverNow(HWND form, const PendingEvent& event) {
  FormWaitState& wait = FormWaitNow();
  if (WaitingOn(form) && !wait.picked) {
    // Events picked by FormWait do not reach the SetProc procedure; their
    // data are not kept.
    wait.picked = event.item;
    return;
  }
  DeliverToolEvent(form, {.code = kEventClick, .item = event.item, .datum1 = event.datum1,
                          .datum2 = event.datum2});
}

void MakePending(HWND form, FormRecord& record, const PendingEvent& event) {
  record.pending = event;
  PostMessage(form, kFormWakeUp, 0, 0);
}

// A notifying edit field reports its edit when the user leaves it; not
// while a program runs, unless it waits in FormWait's _Click mode.
void RecordEndOfEdit(HWND form, FormRecord& record, const FormItem& field) {
  if (RunFlag() && FormWaitModeNow() != kPickClick) return;
  if (record.pending) DeliverNow(form, *std::exchange(record.pending, std::nullopt));
  MakePending(form, record, {field.id});
}

bool IsNotifyingEdit(const FormItem* item) {
  return item && (item->flags & kItemIsEdit) && (item->flags & kItemNotifying);
}

bool IsClickEvent(const FormItem& item, WORD code) {
  if (!(item.flags & kItemNotifying)) return false;
  if (item.flags & kItemIsEdit) return false;  // only through the end-of-edit report
  if (item.flags & kItemIsCombo) return code == 1;  // CBN_SELCHANGE
  if (item.flags & kItemIsList) return code == LBN_DBLCLK;
  return true;
}

// The Form that holds a window (the Form itself or one of its items).
HWND FormAround(HWND hwnd) {
  for (HWND h = hwnd; h; h = GetParent(h))
    if (IsFormWindow(h)) return h;
  return 0;
}

// The item entry whose window is or holds `hwnd`.
FormItem* ItemAround(FormRecord& record, HWND form, HWND hwnd) {
  for (HWND h = hwnd; h && h != form; h = GetParent(h))
    if (FormItem* item = ItemOfWindow(record, h)) return item;
  return nullptr;
}

// Where Tab (or Shift+Tab) goes from `from`: the next navigable item in
// table order, wrapping, past the other members of `from`'s group.
const FormItem* TabTarget(FormRecord& record, const FormItem* from, bool forward) {
  const int count = static_cast<int>(record.items.size());
  if (count == 0) return nullptr;
  int at = -1;
  for (int i = 0; i < count; ++i)
    if (from && record.items[i].window == from->window) at = i;
  if (at < 0) at = forward ? count - 1 : 0;
  for (int step = 1; step <= count; ++step) {
    const int i = ((at + (forward ? step : -step)) % count + count) % count;
    const FormItem& item = record.items[i];
    if (!Navigable(item)) continue;
    if (from && from->group != 0 && item.group == from->group && item.window != from->window) continue;
    // Into an option group: its checked member takes the focus.
    if (item.group != 0 && IsOptionButton(item)) {
      for (const FormItem& member : record.items)
        if (member.window && member.group == item.group && IsOptionButton(member) && CheckOf(member.window))
          return &member;
    }
    return &item;
  }
  return nullptr;
}

// Left/Up and Right/Down within an option group, wrapping; a beep when
// there is nowhere else to go.
void MoveInGroup(HWND form, FormRecord& record, const FormItem& from, bool forward) {
  const int count = static_cast<int>(record.items.size());
  int at = 0;
  for (int i = 0; i < count; ++i)
    if (record.items[i].window == from.window) at = i;
  for (int step = 1; step <= count; ++step) {
    const FormItem& item = record.items[((at + (forward ? step : -step)) % count + count) % count];
    if (item.group != from.group || !Navigable(item)) continue;
    if (item.window == from.window) break;
    FocusItem(form, item.window);
    return;
  }
  MessageBeep(0);
}

}  // namespace

FormWaitState& FormWaitNow() {
  static FormWaitState state;
  return state;
}

int FormWaitModeNow() { return FormWaitNow().mode; }

bool FormWaitPicked() { return FormWaitNow().picked.has_value(); }

void FormClickEvent(HWND form, const PendingEvent& event) {
  FormRecord* record = FormRecordOf(form);
  if (!record) return;
  // Events keep their order: a pending one goes first, the new one waits.
  // So does an event that comes after FormWait has its item.
  if (record->pending) {
    const PendingEvent earlier = *record->pending;
    MakePending(form, *record, event);
    DeliverNow(form, earlier);
    return;
  }
  if (WaitingOn(form) && FormWaitPicked()) {
    MakePending(form, *record, event);
    return;
  }
  DeliverNow(form, event);
}

void DeliverPendingEvent(HWND form) {
  FormRecord* record = FormRecordOf(form);
  if (!record || !record->pending) return;
  // While a program runs only a waiting FormWait can take it; otherwise it
  // stays for the next FormWait.
  if (RunFlag() && !(WaitingOn(form) && !FormWaitPicked())) return;
  DeliverNow(form, *std::exchange(record->pending, std::nullopt));
}

void FormCommand(HWND form, int id, HWND control, WORD code) {
  FormRecord* record = FormRecordOf(form);
  if (!record || record->moving_focus) return;
  if (control == form) {
    if (id == 1 || id == 2) FormClickEvent(form, {id});
    return;
  }
  FormItem* item = ItemOfWindow(*record, control);
  if (!item) return;
  const int mode = FormWaitModeNow();
  if (mode == kPickAny || mode == kPickDrag) {
    FormClickEvent(form, {item->id});
    return;
  }
  if (code == EN_KILLFOCUS && IsNotifyingEdit(item)) {
    const HWND to = GetFocus();
    if (to && to != control && FormAround(to) == form) RecordEndOfEdit(form, *record, *item);
    return;
  }
  if (code == EN_SETFOCUS) record->focus_item = control;
  // A drop-down combo box given no room for its list closes it at once.
  if (code == CBN_DROPDOWN && item->drop_height == 0) {
    SendMessage(control, CB_SHOWDROPDOWN, FALSE, 0);
    return;
  }
  if (code == BN_CLICKED && !GetCapture()) {
    if (item->type == kItemCheckBox) SendMessage(control, BM_SETCHECK, !CheckOf(control), 0);
    if (IsOptionButton(*item)) CheckInGroup(*record, *item);
  }
  if (!IsClickEvent(*item, code)) return;
  // A plain bitmap reports where it was pressed.
  PendingEvent event{item->id};
  if (item->type == kItemBitmap) {
    const POINT at = LastBitmapPress(control);
    event.datum1 = PixelsToPositionValue(at.x);
    event.datum2 = PixelsToPositionValue(at.y);
  }
  FormClickEvent(form, event);
}

void FocusItem(HWND form, HWND item) {
  FormRecord* record = FormRecordOf(form);
  if (!record) return;
  record->moving_focus = true;
  SetFocus(item ? item : form);
  record->moving_focus = false;
  record->focus_item = item;
}

HWND FirstNavigableItem(FormRecord& form) {
  for (const FormItem& item : form.items)
    if (Navigable(item)) return item.window;
  return 0;
}

bool FormKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) < 0) return false;
  // A tool item that moves with these keys itself (a Sheet, its cell
  // editor) keeps them.
  if (SendMessage(msg.hwnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS) return false;
  const HWND form = FormAround(msg.hwnd);
  FormRecord* record = form ? FormRecordOf(form) : nullptr;
  if (!record) return false;
  const bool picking = FormWaitModeNow() >= kPickAny;
  FormItem* focus = ItemAround(*record, form, GetFocus());
  switch (msg.wParam) {
    case VK_TAB: {
      if (picking) return true;
      const bool forward = GetKeyState(VK_SHIFT) >= 0;
      const FormItem* target = TabTarget(*record, focus, forward);
      if (!target) return true;
      const HWND to = target->window;
      const bool edit = target->flags & kItemIsEdit;
      if (IsNotifyingEdit(focus) && focus->window != to) RecordEndOfEdit(form, *record, *focus);
      FocusItem(form, to);
      if (edit) SendMessage(to, EM_SETSEL, 0, -1);
      return true;
    }
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
      if (picking) return true;
      if (!focus || focus->group == 0) return false;
      MoveInGroup(form, *record, *focus, msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN);
      return true;
    case VK_RETURN:
      if (GetWindowWord(form, kToolFlags) & kFormEnterToItem) return false;
      if (IsNotifyingEdit(focus)) RecordEndOfEdit(form, *record, *focus);
      SendMessage(form, WM_COMMAND, 1, MAKELPARAM(form, 0));
      return true;
    case VK_ESCAPE:
      if (const HWND captured = GetCapture()) {
        // A drag (or a pressed bitmap button) ends without moving or
        // picking anything: the window that holds the mouse is told first.
        SendMessage(captured, WM_CANCELMODE, 0, 0);
        if (GetCapture() == captured) ReleaseCapture();
        FocusItem(form, 0);
        return true;
      }
      SendMessage(form, WM_COMMAND, 2, MAKELPARAM(form, 0));
      return true;
    default:
      return false;
  }
}

}  // namespace mvn
