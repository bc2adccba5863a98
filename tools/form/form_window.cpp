// The Form window (FORMSRV).
#include "tools/form/form_window.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/arguments.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/controls.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/run_control.h"
#include "tools/form/form_custom.h"
#include "tools/form/form_events.h"
#include "tools/form/form_frame.h"
#include "tools/form/form_items.h"
#include "tools/form/form_print.h"
#include "tools/form/form_record.h"
#include "tools/framework/edit_commands.h"
#include "tools/framework/tool_commands.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_kinds.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

bool Create(HWND form, const CREATESTRUCT* cs) {
  const auto [number, style] = ToolCreationOf(cs);
  SetWindowWord(form, kToolKind, kKindForm);
  SetWindowWord(form, kToolNumber, static_cast<WORD>(number));
  SetWindowWord(form, kToolFlags, static_cast<WORD>(style & kToolStyleMask));
  FormRecord& record = AddFormRecord(form);
  record.items_enabled = style & kToolHotClick;
  record.background = CreateSolidBrush(RGB(255, 255, 255));
  return record.background != 0;
}

void Destroyed(HWND form) {
  ForgetTool(form);
  FormWaitState& wait = FormWaitNow();
  if (wait.form == form) wait.form = 0;
}

// The items that follow the Form's activation are enabled while it is
// active (always with _HotClick), unless grayed.
void Activated(HWND form, bool active) {
  FormRecord* record = FormRecordOf(form);
  if (!record) return;
  record->items_enabled = active || (GetWindowWord(form, kToolFlags) & kToolHotClick);
  for (const FormItem& item : record->items) {
    // Dropped-down lists close first.
    if (item.window && (item.flags & kItemIsCombo)) SendMessage(item.window, CB_SHOWDROPDOWN, FALSE, 0);
    if (item.window && (item.flags & kItemFollowsActivation) && !(item.flags & kItemGrayed))
      EnableWindow(item.window, record->items_enabled);
  }
}

// The focus goes on to the focus item, or the first navigable one; in the
// pick modes the Form keeps it.
void FocusTaken(HWND form) {
  FormRecord* record = FormRecordOf(form);
  if (!record || FormWaitModeNow() >= kPickAny) return;
  HWND to = record->focus_item;
  if (!to || !IsWindow(to) || !ItemOfWindow(*record, to)) to = FirstNavigableItem(*record);
  if (to) FocusItem(form, to);
}

// In the pick modes a press on an item picks it (the loop hands the press
// to the Form in its client coordinates); in _PickDrag it starts a drag of
// the item, which the release ends.
void PickAt(HWND form, LPARAM lParam) {
  FormRecord* record = FormRecordOf(form);
  const int mode = FormWaitModeNow();
  if (!record || mode < kPickAny) return;
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The topmost item under the point: the last created.
  for (auto item = record->items.rbegin(); item != record->items.rend(); ++item) {
    if (!item->window || !IsWindowVisible(item->window)) continue;
    const RECT r = ItemRect(item->window);
    if (at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom) {
      if (mode == kPickDrag) {
        FormWaitState& wait = FormWaitNow();
        wait.dragged = item->window;
        wait.drag_start = at;
        SetCapture(form);
        return;
      }
      FormClickEvent(form, {item->id});
      return;
    }
  }
}

// The release of a _PickDrag drag: the item moves by the mouse's way,
// kept inside the Form, and is picked.
void DropAt(HWND form, LPARAM lParam) {
  FormWaitState& wait = FormWaitNow();
  FormRecord* record = FormRecordOf(form);
  const HWND dragged = std::exchange(wait.dragged, HWND{0});
  if (!dragged || !record) return;
  ReleaseCapture();
  const FormItem* item = ItemOfWindow(*record, dragged);
  if (!item) return;
  RECT area{};
  GetClientRect(form, &area);
  const RECT moved = DraggedFrame(ItemRect(dragged), {}, GET_X_LPARAM(lParam) - wait.drag_start.x,
                                  GET_Y_LPARAM(lParam) - wait.drag_start.y, area);
  MoveWindow(dragged, moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top, TRUE);
  FormClickEvent(form, {item->id});
}

void TellCustomControlsResized(const FormRecord& record) {
  // Collected first: a control may move itself or others.
  std::vector<HWND> custom;
  for (const FormItem& item : record.items)
    if (item.window && item.type == kItemCustom) custom.push_back(item.window);
  for (HWND window : custom)
    if (IsWindow(window)) SendMessage(window, kCustomFormResized, 0, 0);
}

// A colour request of an item: its colours on the DC and its brush. The
// standard controls keep their own look while their colours are the
// defaults (no brush); check boxes and option buttons show the Form's
// background behind them; the runtime's own item windows and custom
// controls always get a brush (white by default).
LRESULT ItemColors(HWND form, HDC dc, HWND window) {
  FormRecord* record = FormRecordOf(form);
  const FormItem* item = record ? ItemOfWindow(*record, window) : nullptr;
  const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  if (!item) return static_cast<LRESULT>(white);
  SetTextColor(dc, item->text_color);
  SetBkColor(dc, item->back_color);
  if (IsStandardControl(*item)) {
    if (!item->brush) return 0;
    if (item->type == kItemCheckBox || item->type == kItemOption) return static_cast<LRESULT>(record->background);
  }
  return static_cast<LRESULT>(item->brush ? item->brush : white);
}

// The focus item, or 0.
HWND FocusItemOf(HWND form) {
  FormRecord* record = FormRecordOf(form);
  if (!record || !record->focus_item || !IsWindow(record->focus_item)) return 0;
  return ItemOfWindow(*record, record->focus_item) ? record->focus_item : 0;
}

bool IsEditField(HWND form, HWND item) {
  FormRecord* record = FormRecordOf(form);
  const FormItem* entry = record ? ItemOfWindow(*record, item) : nullptr;
  return entry && (entry->flags & kItemIsEdit) && !(entry->flags & kItemIsTool);
}

// The frame's Edit menu acts on the focus item: an edit field's text here,
// any other item (a Log, a custom control) answers for itself.
void PrepareEditMenu(HWND form, HMENU bar) {
  const HWND item = FocusItemOf(form);
  if (!item) return;
  if (IsEditField(form, item)) {
    EnableTextEditCommands(item, bar, ProgramHoldsInput(), false);
  } else {
    SendMessage(item, WM_INITMENU, bar, 0);
  }
}

bool EditCommand(HWND form, UINT command) {
  const HWND item = FocusItemOf(form);
  if (!item) return false;
  if (!IsEditField(form, item)) return SendMessage(item, WM_COMMAND, command, 0) == 0;
  if (!IsTextEditCommand(command)) return false;
  // While a program runs only Clear All is carried out.
  if (!ProgramHoldsInput() || command == kCmdClearAll) TextEditCommand(item, command);
  return true;
}

void Paint(HWND form, HDC dc) {
  const FormRecord* record = FormRecordOf(form);
  RECT client{};
  GetClientRect(form, &client);
  FillRect(dc, &client, record && record->background ? record->background
                                                      : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

}  // namespace

LRESULT FORMSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      return Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
    case WM_SIZE:
      if (FormRecord* record = FormRecordOf(hwnd)) {
        record->client_width = LOWORD(static_cast<std::uintptr_t>(lParam));
        record->client_height = HIWORD(static_cast<std::uintptr_t>(lParam));
        TellCustomControlsResized(*record);
      }
      return DefMDIChildProc(hwnd, msg, wParam, lParam);
    case WM_CTLCOLOR:
      return ItemColors(hwnd, static_cast<HDC>(wParam), static_cast<HWND>(LOWORD(static_cast<std::uintptr_t>(lParam))));
    case WM_ERASEBKGND:
      Paint(hwnd, static_cast<HDC>(wParam));
      return 1;
    case WM_DESTROY:
      Destroyed(hwnd);
      return DefMDIChildProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
      if (FormRecord* record = FormRecordOf(hwnd)) {
        if (record->background) DeleteObject(record->background);
        DropFormRecord(hwnd);
      }
      return DefMDIChildProc(hwnd, msg, wParam, lParam);
    case WM_MDIACTIVATE:
      Activated(hwnd, wParam != 0);
      RestyleTool(hwnd, static_cast<HWND>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      return 0;
    case WM_GETMINMAXINFO:
      return ToolMinMaxInfo(hwnd, wParam, lParam);
    case WM_SETFOCUS:
      DefMDIChildProc(hwnd, msg, wParam, lParam);
      FocusTaken(hwnd);
      return 0;
    case WM_COMMAND:
      if (lParam != 0) {
        FormCommand(hwnd, LOWORD(wParam), static_cast<HWND>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                    HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
      }
      // The frame's Print command comes without a control.
      if (LOWORD(wParam) == kCmdPrint) {
        PrintFormDocument(hwnd);
        return 0;
      }
      if (EditCommand(hwnd, LOWORD(wParam))) return 0;
      return DefMDIChildProc(hwnd, msg, wParam, lParam);
    case WM_INITMENU:
      PrepareEditMenu(hwnd, static_cast<HMENU>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      PickAt(hwnd, lParam);
      return 0;
    case WM_LBUTTONUP:
      DropAt(hwnd, lParam);
      return 0;
    case WM_CANCELMODE:
      // The capture taken away: the drag ends without a move or a pick.
      if (FormWaitNow().dragged) {
        FormWaitNow().dragged = 0;
        ReleaseCapture();
      }
      return 0;
    case kFormWakeUp:
      DeliverPendingEvent(hwnd);
      return 0;
    case WM_CLOSE: {
      // The user's close asks the SetProc procedure (item -1), which may
      // keep the Form open.
      return CloseRequestGranted(hwnd, {.code = kEventClose, .item = -1}) ? DefMDIChildProc(hwnd, msg, wParam, lParam)
                                                                          : 0;
    }
    default:
      return DefMDIChildProc(hwnd, msg, wParam, lParam);
  }
}

void RegisterFormClass(HINSTANCE instance) {
  RegisterStandardControls();
  RegisterItemClasses(instance);
  RegisterToolWindowClass(instance, kFormClass, &FORMSRV);
}

HWND CreateFormWindow(HWND client, int number, std::string_view title, WORD style) {
  const HWND form = CreateWorkspaceTool(client, kFormClass, number, title, style, WS_CLIPCHILDREN);
  if (!form) return 0;
  // Centred, half the workspace each way, and so positioned from the start.
  constexpr std::int16_t kHalf = kFractionBase + kFractionScale / 2;
  PlaceTool(form, {.left = -16, .top = -16, .width = kHalf, .height = kHalf});
  return form;
}

bool IsFormWindow(HWND hwnd) { return ToolKindOf(hwnd) == kKindForm; }

}  // namespace mvn
