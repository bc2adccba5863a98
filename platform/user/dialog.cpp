// Modal dialog boxes: creation from templates, the dialog class and the
// modal loop.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/host/application.h"
#include "platform/user/cursor.h"
#include "platform/user/dialog.h"

#include "platform/user/controls.h"
#include "platform/user/dialog_runner.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/msgbox_log.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"

namespace {

constexpr const char* kDialogClass = "MvDialogBox";

// The state of one live dialog, keyed by its window handle. EndDialog sets ended and result, and
// the modal loop polls them.
struct DialogState {
  DLGPROC proc = nullptr;
  bool ended = false;
  int result = 0;
};

// A function-local static, so the map exists on first use whatever the order of static
// initialisation.
std::unordered_map<HWND, DialogState>& Dialogs() {
  static std::unordered_map<HWND, DialogState> dialogs;
  return dialogs;
}

// The dialog being created: its procedure must see WM_INITDIALOG and the
// messages of creation before CreateWindow returns.
DLGPROC g_creating = nullptr;

// A pointer into the map; unordered_map keeps element addresses across rehashing, so it stays
// valid until the dialog's entry is erased.
DialogState* StateOf(HWND hwnd) {
  auto it = Dialogs().find(hwnd);
  return it == Dialogs().end() ? nullptr : &it->second;
}

// WM_NCCREATE is the first message a window gets, so the procedure is attached there from
// g_creating. It is read before WM_NCDESTROY erases the entry, so the procedure still sees that
// last message. A handled WM_INITDIALOG returns the procedure's own value, which decides focusing.
// Any other handled message returns what the procedure stored in DWL_MSGRESULT. FALSE goes to
// DefDlgProc.
LRESULT DialogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) Dialogs()[hwnd].proc = g_creating;
  DLGPROC proc = StateOf(hwnd) ? StateOf(hwnd)->proc : nullptr;
  if (msg == WM_NCDESTROY) Dialogs().erase(hwnd);
  if (proc) {
    if (BOOL handled = proc(hwnd, msg, wParam, lParam)) {
      return msg == WM_INITDIALOG ? handled : GetWindowLong(hwnd, DWL_MSGRESULT);
    }
  }
  return DefDlgProc(hwnd, msg, wParam, lParam);
}

void RegisterDialogClass() {
  // The lambda runs once per process, so the class is registered only on the first dialog.
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = DialogWndProc;
    wc.cbWndExtra = 12;  // DWL_MSGRESULT and DWL_USER
    // The usual system-colour brush value: colour index plus one.
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = kDialogClass;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
}

// The dialog base units: the system font's average width and height.
POINT BaseUnits() {
  // An 8 by 16 fallback when no screen DC or font metrics can be had.
  POINT units{8, 16};
  if (HDC dc = GetDC(0)) {
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm;
    if (GetTextMetrics(dc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0)
      units = POINT{tm.tmAveCharWidth, tm.tmHeight};
    SelectObject(dc, old);
    ReleaseDC(0, dc);
  }
  return units;
}

// Each edge is converted on its own: x times the base width over 4, y times the base height over
// 8, truncated. For example, with base 8 by 16, x 10, y 20, cx 40 and cy 14 give left 20, top 40,
// right 50*8/4 = 100 and bottom 34*16/8 = 68.
RECT ToPixels(bool dialogUnits, int x, int y, int cx, int cy) {
  if (!dialogUnits) return RECT{x, y, x + cx, y + cy};
  const POINT b = BaseUnits();
  return RECT{x * b.x / 4, y * b.y / 8, (x + cx) * b.x / 4, (y + cy) * b.y / 8};
}

// Class names are compared upper-cased, so "Button" and "button" both match.
bool IsButton(HWND hwnd) {
  char name[32];
  GetClassName(hwnd, name, sizeof name);
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return n == "BUTTON";
}

// The first child in z order whose button type (the low four style bits) is BS_DEFPUSHBUTTON.
HWND DefaultButton(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsButton(c) && (GetWindowLong(c, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) return c;
  return 0;
}

// The text a script gave with its answer goes into the dialog's first
// edit field (an edit control, or a combo box's own), as if typed there.
void TypeIntoFirstEdit(HWND dialog, const std::string& text) {
  // Only the first matching child in z order gets the text. Names are compared exactly here. Of
  // the combo kinds, only CBS_SIMPLE and CBS_DROPDOWN, read from the low two style bits, have an
  // edit field.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char name[16] = {};
    GetClassName(c, name, sizeof name);
    const DWORD combo_kind = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & 0x3;
    const bool combo_edit = std::string_view(name) == "COMBOBOX" && (combo_kind == CBS_SIMPLE || combo_kind == CBS_DROPDOWN);
    if (std::string_view(name) == "EDIT" || combo_edit) {
      SetWindowText(c, text.c_str());
      return;
    }
  }
}

// Builds the WM_COMMAND a clicked button sends: the id in wParam, and the control's handle in the
// low word of lParam with BN_CLICKED (0) in the high word. A missing control still sends the
// command with handle 0.
void Click(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id),
              MAKELONG(GetDlgItem(dialog, id), 0 /* BN_CLICKED */));
}

// The button whose text marks `ch` as its mnemonic ("&No" for n), or 0.
HWND MnemonicButton(HWND dialog, int ch) {
  // Only the character after the first '&' counts, compared without case; the text is read into 64
  // bytes.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char text[64];
    GetWindowText(c, text, sizeof text);
    const char* amp = std::strchr(text, '&');
    if (IsButton(c) && amp && std::tolower(static_cast<unsigned char>(amp[1])) == std::tolower(ch))
      return c;
  }
  return 0;
}

// The stops are the visible, enabled WS_TABSTOP children in z order. Focus moves one forward, or
// n-1 forward (one back) when going backwards. With three stops and focus on the first, going
// backwards gives (0 + 2) % 3 = 2, the last. Focus outside the stops goes to the first.
void FocusNextTabStop(HWND dialog, bool backwards) {
  std::vector<HWND> stops;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if ((GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(c) && IsWindowEnabled(c))
      stops.push_back(c);
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), GetFocus());
  std::ptrdiff_t i = it == stops.end() ? 0 : it - stops.begin();
  const auto n = static_cast<std::ptrdiff_t>(stops.size());
  i = it == stops.end() ? 0 : (i + (backwards ? n - 1 : 1)) % n;
  SetFocus(stops[static_cast<std::size_t>(i)]);
}

// The dialog's own keys: Enter, Escape, Tab and button mnemonics, unless the
// focus control asks for them.
bool HandleDialogKey(HWND dialog, const MSG& msg) {
  // Only key-downs and characters aimed at the dialog or one of its descendants are considered.
  if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR) return false;
  if (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd)) return false;
  // The dialog itself claims no keys; a control is asked through WM_GETDLGCODE with the message
  // itself.
  const LRESULT wants =
      msg.hwnd == dialog ? 0 : SendMessage(msg.hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&msg));
  if (wants & DLGC_WANTMESSAGE) return false;
  // A WM_CHAR is only a mnemonic candidate; wParam holds the character.
  if (msg.message == WM_CHAR) {
    if (wants & DLGC_WANTCHARS) return false;
    HWND button = MnemonicButton(dialog, static_cast<int>(msg.wParam));
    if (!button) return false;
    Click(dialog, GetDlgCtrlID(button));
    return true;
  }
  // For WM_KEYDOWN, wParam is the virtual key. Enter and Escape are taken whatever the control's
  // tab and character wishes, and Enter sends IDOK even when no control has that id. A negative
  // key state means Shift is held.
  switch (msg.wParam) {
    case VK_RETURN: {
      HWND button = DefaultButton(dialog);
      Click(dialog, button ? GetDlgCtrlID(button) : IDOK);
      return true;
    }
    case VK_ESCAPE:
      Click(dialog, IDCANCEL);
      return true;
    case VK_TAB:
      if (wants & DLGC_WANTTAB) return false;
      FocusNextTabStop(dialog, GetKeyState(VK_SHIFT) < 0);
      return true;
    default:
      return false;
  }
}

// What a headless run records for a dialog: its caption and button texts.
ShownBox DescribeDialog(HWND dialog) {
  // Caption and button texts longer than the 256-byte buffer are cut short.
  ShownBox box;
  char text[256];
  GetWindowText(dialog, text, sizeof text);
  box.caption = text;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsButton(c)) continue;
    GetWindowText(c, text, sizeof text);
    box.buttons.emplace_back(text);
  }
  return box;
}

// The origin is the owner's client origin on screen. When x and y are both 0, the dialog is
// centred on the owner's window rectangle, or on a 640 by 480 area without an owner. For example,
// a 200 by 100 dialog with no owner is placed at (220, 190).
HWND CreateDialogWindow(const DialogTemplate& tpl, HWND owner, DLGPROC proc) {
  RegisterDialogClass();
  RECT r = ToPixels(tpl.dialogUnits, tpl.x, tpl.y, tpl.cx, tpl.cy);
  POINT origin{0, 0};
  RECT area{0, 0, 640, 480};
  if (owner) {
    ClientToScreen(owner, &origin);
    GetWindowRect(owner, &area);
  }
  if (tpl.x == 0 && tpl.y == 0) {
    r = RECT{0, 0, r.right - r.left, r.bottom - r.top};
    origin = POINT{area.left + (area.right - area.left - r.right) / 2,
                   area.top + (area.bottom - area.top - r.bottom) / 2};
  }
  // g_creating is set only around CreateWindowEx, so DialogWndProc picks the procedure up at
  // WM_NCCREATE and no later window inherits it.
  g_creating = proc;
  // WS_CHILD and WS_VISIBLE are taken out and WS_POPUP added, so the dialog stays hidden until the
  // caller shows it.
  HWND dialog = CreateWindowEx(WS_EX_DLGMODALFRAME, kDialogClass, tpl.caption.c_str(),
                               (tpl.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP,
                               origin.x + r.left, origin.y + r.top, r.right - r.left,
                               r.bottom - r.top, owner, 0, 0, nullptr);
  g_creating = nullptr;
  if (!dialog) return 0;
  // Controls are placed in the dialog's client coordinates, with the control id passed as the menu
  // handle. If any control fails, the whole dialog is destroyed and 0 is returned.
  for (const DialogItem& item : tpl.items) {
    const RECT ir = ToPixels(tpl.dialogUnits, item.x, item.y, item.cx, item.cy);
    if (!CreateWindow(item.className.c_str(), item.text.c_str(), item.style | WS_CHILD | WS_VISIBLE,
                      ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top, dialog,
                      static_cast<HMENU>(item.id), 0, nullptr)) {
      DestroyWindow(dialog);
      return 0;
    }
  }
  return dialog;
}

// Sends WM_INITDIALOG, focusing the first tab stop when the procedure asks.
void InitialiseDialog(HWND dialog, LPARAM initParam) {
  // The first WS_TABSTOP child in z order goes out as WM_INITDIALOG's wParam. It gets the focus
  // only when the procedure returns nonzero.
  HWND first = 0;
  for (HWND c = GetWindow(dialog, GW_CHILD); c && !first; c = GetWindow(c, GW_HWNDNEXT))
    if (GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) first = c;
  if (SendMessage(dialog, WM_INITDIALOG, first, initParam) && first) SetFocus(first);
}

}  // namespace

// The modeless dialog is not shown here; the caller shows it.
HWND CreateDialogParam(HINSTANCE, const DialogTemplate& tpl, HWND owner, DLGPROC proc,
                       LPARAM initParam) {
  HWND dialog = CreateDialogWindow(tpl, owner, proc);
  if (dialog) InitialiseDialog(dialog, initParam);
  return dialog;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  // Any message for a window outside the dialog gives FALSE untouched. For the dialog's own
  // messages the result is TRUE, whether a dialog key was taken or the message dispatched.
  if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  if (HandleDialogKey(dialog, *msg)) return TRUE;
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

int RunDialog(const DialogTemplate& tpl, HWND owner, DLGPROC proc, LPARAM initParam,
              int filterCode, bool answerWhenIdle) {
  HWND dialog = CreateDialogWindow(tpl, owner, proc);
  if (!dialog) return -1;
  InitialiseDialog(dialog, initParam);
  // The owner is re-enabled later only if this call disabled it, so an owner that was already
  // disabled stays so.
  const bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  // A procedure that called EndDialog during WM_INITDIALOG keeps the dialog from ever being shown.
  if (StateOf(dialog) && !StateOf(dialog)->ended) ShowWindow(dialog, SW_SHOW);
  // A busy runtime's hourglass gives way while the user answers.
  const HCURSOR busy = SetCursor(0);

  // The scripted answer is taken once. If the procedure does not end the dialog on the click, the
  // loop ends it with that same answer on a later idle pass.
  bool answered = false;
  int answer = IDOK;
  // The loop ends when the dialog is destroyed, loses its state, or is ended.
  while (IsWindow(dialog) && StateOf(dialog) && !StateOf(dialog)->ended) {
    MSG msg;
    // Idle without answerWhenIdle waits for messages. With it, pending script input is played
    // first, unless a box answer is already queued.
    if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (!answerWhenIdle) {
        WaitMessage();
      } else if (!answered && !NextBoxAnswerWaiting() && DialogScriptInputPending()) {
        // The script types into the dialog and presses its keys.
        PlayDialogScriptInput();
      } else if (!answered) {
        // The answer defaults to IDOK. Typing the edit text before the click lets the procedure
        // read it while it handles the button.
        answered = true;
        ShownBox box = DescribeDialog(dialog);
        std::string edit_text;
        answer = box.answer = TakeScriptedAnswer(IDOK, {}, &edit_text);
        if (!edit_text.empty()) TypeIntoFirstEdit(dialog, edit_text);
        RecordShownBox(box);
        Click(dialog, answer);
      } else {
        // The dialog procedure did not end the dialog on its button.
        EndDialog(dialog, answer);
      }
      continue;
    }
    // Ending with IDCANCEL lets the loop condition end the dialog after the break as well.
    if (msg.message == WM_QUIT) {
      // The loop that called us must see the quit message too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      EndDialog(dialog, IDCANCEL);
      break;
    }
    // A nonzero CallMsgFilter consumes the message before the dialog keys or dispatching see it.
    if (CallMsgFilter(&msg, filterCode) || HandleDialogKey(dialog, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // The cursor SetCursor(0) removed is put back, even when it was 0.
  SetCursor(busy);
  const DialogState* state = StateOf(dialog);
  // A dialog whose state is already gone, because it was destroyed during the loop, gives
  // IDCANCEL.
  const int result = state ? state->result : IDCANCEL;
  // The owner comes back first, so that activation returns to it.
  if (disableOwner) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

int DialogBoxParam(HINSTANCE, const DialogTemplate& tpl, HWND owner, DLGPROC proc,
                   LPARAM initParam) {
  // The dialog is answered when idle in a headless run, or when a scripted answer is already
  // waiting.
  return RunDialog(tpl, owner, proc, initParam, MSGF_DIALOGBOX, IsHeadless() || NextBoxAnswerWaiting());
}

int DialogBox(HINSTANCE instance, const DialogTemplate& tpl, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, tpl, owner, proc, 0);
}

// Only flags the dialog; the modal loop ends it on its next pass. Windows not made by this file
// give FALSE.
BOOL EndDialog(HWND dialog, int result) {
  DialogState* state = StateOf(dialog);
  if (!state) return FALSE;
  state->ended = true;
  state->result = result;
  return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Closing acts as a Cancel click, so the procedure sees IDCANCEL.
    case WM_CLOSE:
      Click(dialog, IDCANCEL);
      return 0;
    case WM_INITDIALOG:
      // TRUE asks InitialiseDialog to focus the first tab stop.
      return TRUE;
    default:
      return DefWindowProc(dialog, msg, wParam, lParam);
  }
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), msg, wParam, lParam);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  // Ids in the range with no control are skipped; first greater than last does nothing, and the
  // result is TRUE in every case.
  for (int id = first; id <= last; ++id) CheckDlgButton(dialog, id, id == check ? 1 : 0);
  return TRUE;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowText(item, text) : FALSE;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // With no such control the buffer is left empty, when it has room.
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  return GetWindowText(item, buffer, size);
}

BOOL MapDialogRect(HWND, RECT* rect) {
  if (!rect) return FALSE;
  *rect = ToPixels(true, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  return TRUE;
}
