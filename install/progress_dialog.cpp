/*
 * Keeps one modeless progress dialog shared through a use count. The first OpenProgress creates it
 * and each later one only counts. Only the CloseProgress that brings the count to zero destroys
 * it. The setters send to its controls and do nothing while no dialog exists.
 */
#include "install/progress_dialog.h"

#include "install/dialog_placement.h"
#include "install/progress_controls.h"
#include "install/quit_request.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

HWND g_dialog = 0;
// OpenProgress calls not yet matched by CloseProgress; a call counts even when creation failed.
int g_uses = 0;

constexpr std::size_t kMaxLine = 200;

BOOL ProgressProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    PlaceOnScreen(dialog, 2);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    // The owner is the window given to OpenProgress.
    RequestQuit(GetWindow(dialog, GW_OWNER));
    return TRUE;
  }
  return FALSE;
}

DialogTemplate ProgressTemplate() {
  DialogTemplate tpl;
  tpl.caption = "Install";
  tpl.cx = 220;
  tpl.cy = 96;
  const int lines[] = {kProgressLine1, kProgressLine2, kProgressLine3, kProgressLine4};
  // Text lines sit at y 6, 17, 28 and 39, and the loop leaves y at 50, so the bar is at 52 and
  // Cancel at 68, inside the height of 96.
  int y = 6;
  for (int id : lines) {
    tpl.items.push_back({id, kStaticTextClass, "", 0, 8, y, 204, 9});
    y += 11;
  }
  tpl.items.push_back({kProgressBar, kProgressBarClass, "", 0, 8, y + 2, 204, 10});
  tpl.items.push_back({IDCANCEL, "BUTTON", "Cancel", WS_TABSTOP | DWORD{BS_PUSHBUTTON}, 85, y + 18, 50, 14});
  return tpl;
}

}  // namespace

void OpenProgress(HWND owner) {
  if (g_uses++ > 0) return;
  g_dialog = CreateDialogParam(0, ProgressTemplate(), owner, ProgressProc, 0);
  if (!g_dialog) return;
  ShowWindow(g_dialog, SW_SHOW);
  SetProgressRange(100);
  SendDlgItemMessage(g_dialog, kProgressBar, PRO_SETPOS, 0, 0);
}

void CloseProgress() {
  // A close without a matching open does nothing.
  if (g_uses == 0 || --g_uses > 0) return;
  if (g_dialog) DestroyWindow(g_dialog);
  g_dialog = 0;
}

HWND ProgressWindow() { return g_dialog; }

void SetProgressLine(int line, const std::string& text) {
  if (g_dialog) SetDlgItemText(g_dialog, line, text.substr(0, kMaxLine).c_str());
}

void SetProgressRange(int range) {
  if (g_dialog) SendDlgItemMessage(g_dialog, kProgressBar, PRO_SETRANGE, static_cast<WPARAM>(range), 0);
}

void AdvanceProgress(int steps) {
  if (g_dialog) SendDlgItemMessage(g_dialog, kProgressBar, PRO_DELTAPOS, static_cast<WPARAM>(steps), 0);
}
