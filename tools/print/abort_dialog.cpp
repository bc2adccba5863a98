/*
 * Keeps one modeless progress dialog, created on first use and recreated if its window is gone.
 * Its Cancel button sets a flag in shared static state. ShowAbortDialog clears that flag and fills
 * in the document name, and ShowAbortPage updates the page number until a cancel arrives.
 * AbortProcedure, which the printer calls during a job, pumps the message queue and returns FALSE
 * once the flag is set. HideAbortDialog only hides the window, so the same dialog serves the next
 * document.
 */
#include "tools/print/abort_dialog.h"

#include <string>

#include "platform/host/application.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "runtime/message_text.h"
#include "runtime/runtime_state.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

enum : int { kDocumentText = 101, kPageText = 102 };

// Shared by the dialog procedure and the exported functions; `dialog` stays 0 until the first
// Dialog() call creates it.
struct AbortState {
  HWND dialog = 0;
  bool cancel_requested = false;
};

AbortState& State() {
  static AbortState state;
  return state;
}

// Cancel disables its own button, so the flag is set once per shown document, and ShowAbortPage
// then leaves the "Cancelling..." text in place.
BOOL AbortDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        State().cancel_requested = true;
        SetDlgItemText(dialog, kPageText, "Cancelling...");
        EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

DialogTemplate AbortTemplate() {
  DialogTemplate tpl;
  tpl.caption = FormatText("%s Printing", Runtime().frame_title);
  tpl.style = WS_POPUP | WS_CAPTION;
  tpl.cx = 160;
  tpl.cy = 64;
  tpl.items = {
      {-1, "STATIC", "Document:", SS_LEFT, 8, 8, 40, 8},
      {kDocumentText, "STATIC", "", SS_LEFT | SS_NOPREFIX, 50, 8, 102, 8},
      {-1, "STATIC", "Page:", SS_LEFT, 8, 20, 40, 8},
      {kPageText, "STATIC", "", SS_LEFT, 50, 20, 102, 8},
      {IDCANCEL, "BUTTON", "Stop Printing", WS_TABSTOP | DWORD{BS_DEFPUSHBUTTON}, 45, 40, 70, 14},
  };
  return tpl;
}

HWND Dialog() {
  AbortState& state = State();
  // IsWindow also catches a handle whose window was destroyed, so a stale handle is replaced by a
  // fresh dialog rather than reused.
  if (!IsWindow(state.dialog)) {
    RegisterStandardControls();
    state.dialog = CreateDialogParam(0, AbortTemplate(), GetParent(ToolWorkspace()), AbortDialogProc, 0);
  }
  return state.dialog;
}

}  // namespace

void ShowAbortDialog(std::string_view document) {
  // Cleared before the headless check, so a headless run never reports a cancel left over from an
  // earlier document.
  State().cancel_requested = false;
  if (IsHeadless()) return;
  const HWND dialog = Dialog();
  if (!dialog) return;
  SetDlgItemText(dialog, kDocumentText, std::string(document).c_str());
  SetDlgItemText(dialog, kPageText, "");
  EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE);
  ShowWindow(dialog, SW_SHOW);
}

void HideAbortDialog() {
  if (IsWindow(State().dialog)) ShowWindow(State().dialog, SW_HIDE);
}

HWND ShownAbortDialog() {
  const HWND dialog = State().dialog;
  return IsWindow(dialog) && IsWindowVisible(dialog) ? dialog : 0;
}

void ShowAbortPage(int page) {
  const AbortState& state = State();
  if (IsWindow(state.dialog) && !state.cancel_requested)
    SetDlgItemText(state.dialog, kPageText, std::to_string(page).c_str());
}

BOOL AbortProcedure(HDC, int) {
  AbortState& state = State();
  if (IsHeadless()) return TRUE;
  MSG msg;
  // The loop ends as soon as the queue is empty or a cancel arrives; a quit message is posted
  // again so the outer message loop still sees it.
  while (!state.cancel_requested && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (IsDialogMessage(state.dialog, &msg)) continue;
    // Presses and keys meant for the runtime's other windows wait.
    const bool input = (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
                       (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST);
    // Keyboard and mouse messages not taken by the dialog are removed without dispatch; a click or
    // key press activates the dialog, or beeps when it is already active.
    if (input) {
      if (msg.message == WM_LBUTTONDOWN || msg.message == WM_KEYDOWN) {
        if (GetActiveWindow() == state.dialog) {
          MessageBeep(0);
        } else {
          SetActiveWindow(state.dialog);
        }
      }
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return state.cancel_requested ? FALSE : TRUE;
}

}  // namespace mvn
