// Modal dialog boxes from templates described in code.
//
// DialogBox creates the dialog window (a private class whose procedure calls
// the dialog procedure first and DefDlgProc otherwise), creates the controls
// as child windows of any registered class, sends WM_INITDIALOG, disables the
// owner and pumps its own loop (offering each message to the message filter
// with MSGF_DIALOGBOX) until EndDialog; then it enables the owner, destroys the
// dialog and returns the result. Enter chooses the default push button (or
// IDOK), Escape chooses IDCANCEL. A headless run shows nothing: the dialog is
// still created and initialised, then ended with the next scripted answer or
// IDOK, and recorded in the box log.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

// The dialog procedure returns TRUE for messages it handled.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

struct DialogItem {
  int id = 0;
  std::string className;  // any registered class ("BUTTON", "EDIT", "MvFTx", ...)
  std::string text;
  DWORD style = 0;        // WS_CHILD and WS_VISIBLE are added
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  std::string caption;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  int x = 0, y = 0, cx = 0, cy = 0;  // x, y relative to the owner; centred when both are 0
  // When true, positions and sizes are dialog units (x / 4 and y / 8 of the
  // dialog base units); otherwise pixels.
  bool dialogUnits = true;
  std::vector<DialogItem> items;
};

// Window longs of a dialog window: the result of a handled message, and one
// for the dialog procedure's own use.
enum : int { DWL_MSGRESULT = 0, DWL_USER = 8 };

// WM_GETDLGCODE answers of controls that want keys the dialog would take.
enum : LRESULT { DLGC_WANTARROWS = 0x01, DLGC_WANTTAB = 0x02, DLGC_WANTALLKEYS = 0x04,
                 DLGC_WANTMESSAGE = 0x04, DLGC_WANTCHARS = 0x80 };

// Returns the result given to EndDialog, or -1 when the dialog cannot be made.
int DialogBox(HINSTANCE instance, const DialogTemplate& tpl, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, const DialogTemplate& tpl, HWND owner, DLGPROC proc,
                   LPARAM initParam);
BOOL EndDialog(HWND dialog, int result);
// A modeless dialog: created and initialised, shown by the caller; 0 when it
// cannot be made. Destroy it with DestroyWindow.
HWND CreateDialogParam(HINSTANCE instance, const DialogTemplate& tpl, HWND owner, DLGPROC proc,
                       LPARAM initParam);
// Gives a modeless dialog its keys (Tab, Enter, Escape, mnemonics) and
// dispatches the message when it is the dialog's; FALSE for other messages.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
// Check boxes and option buttons of a dialog by control number.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and unchecks the other buttons first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
// Converts a rectangle from dialog units to pixels.
BOOL MapDialogRect(HWND dialog, RECT* rect);
