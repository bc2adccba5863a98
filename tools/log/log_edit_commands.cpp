/*
 * Handles the frame's Edit commands on a Log. EnableLogEditCommands grays them while a program
 * holds input or a Log dialog is up, and LogEditCommand refuses them in the same cases, except
 * Clear All while a program runs. Where, Find, Replace and Find Again open modal dialogs through
 * RunLogDialog, whose g_dialog_up flag is what LogDialogUp reports; the other commands go to the
 * shared text editing of the Log's text area.
 */
#include "tools/log/log_edit_commands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "library/file_dialog.h"
#include "platform/user/clipboard.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "runtime/run_control.h"
#include "tools/framework/edit_commands.h"
#include "tools/framework/tool_commands.h"
#include "tools/framework/tool_registry.h"
#include "tools/log/log_find_dialogs.h"
#include "tools/log/log_search.h"
#include "tools/log/log_window.h"

namespace mvn {
namespace {

// True only while DialogBoxParam runs inside RunLogDialog.
bool g_dialog_up = false;

constexpr int kWhereEdit = 11;

void Enable(HMENU bar, UINT command, bool enabled) {
  EnableMenuItem(bar, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

DialogTemplate WhereTemplate() {
  DialogTemplate tpl;
  tpl.caption = "Where";
  tpl.cx = 120;
  tpl.cy = 48;
  tpl.items = {DialogItem{-1, "STATIC", "At line:", SS_LEFT, 6, 8, 40, 10},
               DialogItem{kWhereEdit, "EDIT", "", WS_TABSTOP | WS_BORDER, 48, 6, 64, 12},
               DialogItem{IDOK, "BUTTON", "Goto", WS_TABSTOP | DWORD{BS_DEFPUSHBUTTON}, 8, 26, 48, 14},
               DialogItem{IDCANCEL, "BUTTON", "Cancel", WS_TABSTOP, 64, 26, 48, 14}};
  return tpl;
}

BOOL WhereProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      // lParam carries the caret's line, counted from 1, as the suggested answer; it is selected
      // whole so typing replaces it, and FALSE keeps the focus set here.
      SetDlgItemText(dialog, kWhereEdit, std::to_string(lParam).c_str());
      SendDlgItemMessage(dialog, kWhereEdit, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(dialog, kWhereEdit));
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[16] = {};
        GetDlgItemText(dialog, kWhereEdit, text, sizeof text);
        // The line typed, or 0 when the text is not a number or is negative, so Where then changes
        // nothing.
        EndDialog(dialog, std::max(std::atoi(text), 0));
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// Where: the caret goes to the start of the line the user names (at most
// the last line); Cancel or a number below 1 changes nothing.
void Where(HWND log) {
  const HWND area = LogTextArea(log);
  // EM_LINEFROMCHAR counts lines from 0, hence the + 1 shown in the dialog.
  const auto caret_line = static_cast<int>(SendMessage(area, EM_LINEFROMCHAR, LogSelection(log).start, 0));
  const int line = RunLogDialog(WhereTemplate(), WhereProc, caret_line + 1);
  if (line <= 0) return;
  const auto lines = static_cast<int>(SendMessage(area, EM_GETLINECOUNT, 0, 0));
  // A line past the end goes to the last one: with 10 lines, 25 gives EM_LINEINDEX of 9, the start
  // of the tenth line.
  const auto start = static_cast<std::size_t>(SendMessage(area, EM_LINEINDEX, std::min(line, lines) - 1, 0));
  SelectLogText(log, start, start);
}

}  // namespace

void EnableLogEditCommands(HWND log, HMENU bar) {
  EnableTextEditCommands(LogTextArea(log), bar, ProgramHoldsInput(), LogDialogUp());
  const bool editing = !ProgramHoldsInput() && !LogDialogUp();
  Enable(bar, kCmdWhere, editing);
  Enable(bar, kCmdFind, editing);
  Enable(bar, kCmdReplace, editing);
  // Find Again needs a search text kept from an earlier Find or Replace.
  Enable(bar, kCmdFindAgain, editing && !SharedFindSettings().find.empty());
  Enable(bar, kCmdSaveAs, editing);
}

bool LogEditCommand(HWND log, UINT command) {
  switch (command) {
    case kCmdUndo: case kCmdCut: case kCmdCopy: case kCmdPaste: case kCmdClearSelection:
    case kCmdClearAll: case kCmdWhere: case kCmdFind: case kCmdFindAgain: case kCmdReplace:
    case kCmdSaveAs:
      break;
    default:
      return false;
  }
  // While a program runs only Clear All is carried out; nothing while a
  // dialog of a Log is up.
  if (LogDialogUp() || (ProgramHoldsInput() && command != kCmdClearAll)) return true;
  switch (command) {
    case kCmdSaveAs: SaveWindowTextAs(log); break;
    case kCmdWhere: Where(log); break;
    case kCmdFind: FindInLog(log); break;
    case kCmdReplace: ReplaceInLog(log); break;
    case kCmdFindAgain: FindAgainInLog(log); break;
    default: TextEditCommand(LogTextArea(log), command); break;
  }
  // A refused command still answers true, since it is one of the Log's commands.
  return true;
}

int RunLogDialog(const DialogTemplate& tpl, DLGPROC proc, LPARAM param) {
  g_dialog_up = true;
  // Owned by the workspace's parent, the frame; the call blocks until EndDialog, whose value it
  // returns.
  const int result = DialogBoxParam(0, tpl, GetParent(ToolWorkspace()), proc, param);
  g_dialog_up = false;
  return result;
}

bool LogDialogUp() { return g_dialog_up; }

}  // namespace mvn
