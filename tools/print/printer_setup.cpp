/*
 * Runs a modal dialog that lists the installed printers as "device on port" entries, with the
 * printer in use preselected. RunPrinterSetup fills the shared list before the dialog opens. The
 * dialog procedure records the list box selection when OK is pressed. Only an in-range choice is
 * passed to ChoosePrinter, where it stays in force for the rest of the run.
 */
#include "tools/print/printer_setup.h"

#include <vector>

#include "platform/gdi/printer.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "tools/print/print_job.h"

namespace mvn {
namespace {

enum : int { kPrinterList = 101 };

// The printers the dialog lists, and the one chosen with OK.
struct SetupState {
  std::vector<PrinterName> listed;
  // -1 until OK is pressed; LB_GETCURSEL gives a negative value when nothing is selected.
  int chosen = -1;
};

SetupState& State() {
  static SetupState state;
  return state;
}

BOOL SetupDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      const PrinterName current = PrinterInUse();
      int selected = 0;
      const std::vector<PrinterName>& listed = State().listed;
      for (std::size_t i = 0; i < listed.size(); ++i) {
        const PrinterName& p = listed[i];
        const std::string entry = p.device + " on " + p.port;
        SendDlgItemMessage(dialog, kPrinterList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        // Printers are matched on both device and port; with no match the first entry stays
        // selected.
        if (p.device == current.device && p.port == current.port) selected = static_cast<int>(i);
      }
      SendDlgItemMessage(dialog, kPrinterList, LB_SETCURSEL, selected, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          State().chosen = static_cast<int>(SendDlgItemMessage(dialog, kPrinterList, LB_GETCURSEL, 0, 0));
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case kPrinterList:
          // A double-click acts as OK by sending the same command.
          if (HIWORD(wParam) == LBN_DBLCLK) SendMessage(dialog, WM_COMMAND, IDOK, 0);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

DialogTemplate SetupTemplate() {
  DialogTemplate tpl;
  tpl.caption = "Printer Setup";
  tpl.cx = 210;
  tpl.cy = 98;
  tpl.items = {
      {-1, "STATIC", "&Printer:", SS_LEFT, 8, 6, 100, 8},
      {kPrinterList, "LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | DWORD{LBS_NOTIFY}, 8, 16, 140, 74},
      {IDOK, "BUTTON", "OK", WS_TABSTOP | DWORD{BS_DEFPUSHBUTTON}, 156, 16, 46, 14},
      {IDCANCEL, "BUTTON", "Cancel", WS_TABSTOP | DWORD{BS_PUSHBUTTON}, 156, 34, 46, 14},
  };
  return tpl;
}

}  // namespace

bool RunPrinterSetup(HWND owner) {
  RegisterStandardControls();
  SetupState& state = State();
  state.listed = InstalledPrinters();
  // Reset on each run, so a Cancel never reuses an earlier choice.
  state.chosen = -1;
  if (DialogBox(0, SetupTemplate(), owner, SetupDialogProc) != IDOK) return false;
  // An empty list or no selection is rejected, and the printer in use stays unchanged.
  if (state.chosen < 0 || state.chosen >= static_cast<int>(state.listed.size())) return false;
  ChoosePrinter(state.listed[static_cast<std::size_t>(state.chosen)]);
  return true;
}

}  // namespace mvn
