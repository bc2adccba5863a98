// The frame menu's states, the Window menu's window list, the "Select
// Window" dialog and the arrangements of the tool windows.
#include "shell/window_menu.h"

#include <string>

#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/mdi.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/run_control.h"
#include "runtime/runtime_state.h"
#include "shell/event_loop.h"
#include "shell/frame_menu.h"
#include "shell/frame_window.h"
#include "shell/modal_dialog.h"
#include "shell/visible_area.h"
#include "tools/framework/tool_record.h"

namespace mvn {
namespace {

constexpr int kWindowListBox = 101;

// The buffer is sized for the reported length plus the terminator, then trimmed to the count
// actually copied, so a failed copy gives an empty title.
std::string TitleOf(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  std::string title(static_cast<std::size_t>(length) + 1, '\0');
  int copied = GetWindowText(hwnd, title.data(), length + 1);
  title.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return title;
}

HWND ActiveChild(HWND client) {
  return static_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0));
}

void Enable(HMENU menu, UINT command, bool enabled) {
  EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void UpdateFileAndEdit(HMENU bar, HWND active) {
  // While the runtime is busy, Close, Print, Printer Setup and Exit are grayed; Close also needs
  // the active tool's own kToolClose flag.
  bool busy = RuntimeBusy();
  bool tool_closable = active != 0 && (GetWindowWord(active, kToolFlags) & kToolClose) != 0;
  Enable(bar, kCmdClose, tool_closable && !busy);
  // There is always a printer: without one of its own the system prints to PDF.
  Enable(bar, kCmdPrint, active != 0 && !busy);
  Enable(bar, kCmdPrinterSetup, !busy);
  Enable(bar, kCmdExit, !busy);
  // The picture is taken from the screen: a tool partly covered would copy
  // the windows over it.
  Enable(bar, kCmdCopyWindow, active != 0 && (!RunFlag() || FormWaitMode() != kNoFormWait) &&
                                  VisibleAreaIsOneRectangle(active));
  // The active tool enables its own editing commands when it sees the menu.
  for (UINT command : {kCmdSaveAs, kCmdUndo, kCmdCut, kCmdCopy, kCmdPaste, kCmdClearSelection,
                       kCmdClearAll, kCmdWhere, kCmdFind, kCmdFindAgain, kCmdReplace}) {
    // Every command is grayed first, so none stays enabled from a tool that was active earlier.
    Enable(bar, command, false);
  }
  if (active != 0) SendMessage(active, WM_INITMENU, bar, 0);
}

void RebuildWindowPopup(HMENU popup, HWND client, HWND active) {
  // Everything past the fixed items is the window list left from the last opening; deleting at
  // that position again and again removes all of it.
  while (GetMenuItemCount(popup) > kFixedWindowItems) {
    DeleteMenu(popup, static_cast<UINT>(kFixedWindowItems), MF_BYPOSITION);
  }
  // While a form waits, an edit dialog is up or a print job runs, the Print Log and Scheduler
  // items and every listed window are grayed.
  bool restricted = FormWaitMode() != kNoFormWait || EditDialogUp() || PrintJobRunning();
  UINT gray = restricted ? MF_GRAYED : MF_ENABLED;
  EnableMenuItem(popup, kCmdShowPrintLog, MF_BYCOMMAND | gray);
  EnableMenuItem(popup, kCmdShowScheduler, MF_BYCOMMAND | gray);

  std::vector<ListedWindow> windows = CollectToolWindows(client);
  if (windows.empty()) return;
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  int number = 0;
  for (const ListedWindow& window : windows) {
    // Only the first nine sorted windows get numbered items, with commands kCmdFirstWindow to
    // kCmdFirstWindow + 8.
    if (number == kNumberedWindowItems) break;
    ++number;
    std::string text = WindowMenuItemText(number, window.title, window.hwnd == active);
    AppendMenu(popup, MF_STRING | gray, kCmdFirstWindow + static_cast<UINT>(number) - 1,
               text.c_str());
  }
  // For example, 12 windows give nine numbered items plus one kCmdMoreWindows item.
  if (windows.size() > static_cast<std::size_t>(kNumberedWindowItems)) {
    std::string more(kMoreWindowsText);
    AppendMenu(popup, MF_STRING | gray, kCmdMoreWindows, more.c_str());
  }
}

// The "Select Window" dialog: the list of windows is handed over at
// creation; the result is the chosen position + 1, or 0.
struct SelectWindowData {
  // Lives in SelectWindowDialog's stack frame. Its address is passed as the dialog's creation
  // parameter and read back in WM_INITDIALOG.
  std::vector<ListedWindow> windows;
  HWND active = 0;
};

BOOL SelectWindowProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      const auto* data = reinterpret_cast<const SelectWindowData*>(lParam);
      int selected = 0;
      for (std::size_t i = 0; i < data->windows.size(); ++i) {
        const ListedWindow& window = data->windows[i];
        std::string text = WindowListEntryText(window.title, window.hwnd == data->active);
        SendDlgItemMessage(dialog, kWindowListBox, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(text.c_str()));
        // The list box has no LBS_SORT, so LB_ADDSTRING appends and box position i matches
        // windows[i]. The active window is preselected, or the first entry when no window is
        // active.
        if (window.hwnd == data->active) selected = static_cast<int>(i);
      }
      SendDlgItemMessage(dialog, kWindowListBox, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
      return TRUE;
    }
    case WM_COMMAND: {
      bool chosen = wParam == IDOK ||
                    (wParam == kWindowListBox && HIWORD(static_cast<std::uintptr_t>(lParam)) ==
                                                     LBN_DBLCLK);
      if (chosen) {
        LRESULT selected = SendDlgItemMessage(dialog, kWindowListBox, LB_GETCURSEL, 0, 0);
        // The result is position + 1, so that 0 can mean cancelled or nothing selected; choosing
        // the third entry ends the dialog with 3.
        EndDialog(dialog, selected == LB_ERR ? 0 : static_cast<int>(selected) + 1);
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

DialogTemplate SelectWindowTemplate() {
  constexpr DWORD kListStyle = DWORD{LBS_NOTIFY} | DWORD{WS_BORDER} | DWORD{WS_VSCROLL} |
                               DWORD{WS_TABSTOP};
  constexpr DWORD kButtonStyle = WS_TABSTOP;
  DialogTemplate tpl;
  tpl.caption = "Select Window";
  tpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  tpl.cx = 160;
  tpl.cy = 100;
  tpl.items = {
      {kWindowListBox, "LISTBOX", "", kListStyle, 8, 8, 144, 64},
      {IDOK, "BUTTON", "OK", kButtonStyle | BS_DEFPUSHBUTTON, 30, 78, 40, 14},
      {IDCANCEL, "BUTTON", "Cancel", kButtonStyle | BS_PUSHBUTTON, 90, 78, 40, 14},
  };
  return tpl;
}

// A tool the user cannot move (no caption) keeps its place when the others
// are tiled or cascaded.
bool ExcludedFromArrangement(HWND tool) {
  WORD flags = GetWindowWord(tool, kToolFlags);
  return (flags & kToolTitle) == 0;
}

}  // namespace

std::vector<ListedWindow> CollectToolWindows(HWND client) {
  std::vector<ListedWindow> list;
  for (HWND child = GetWindow(client, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    // The scan stops once 127 windows are listed, so children past that are never offered.
    if (list.size() == kMaxListedWindows) break;
    if (!IsWindowVisible(child) || GetWindow(child, GW_OWNER) != 0) continue;
    // Each window is inserted in title order, so positions 1..n here match the numbering
    // ActivateListedWindow uses.
    InsertSortedWindow(list, {child, TitleOf(child)});
  }
  return list;
}

void UpdateFrameMenu(HMENU bar, HMENU window_popup, HWND client) {
  HWND active = ActiveChild(client);
  // The user cannot start a Menu event while a program runs.
  const auto& enable_program_menus = FrameCommandHooks().enable_program_menus;
  // The hook is called only with false, and only while RunFlag is set and a hook is installed.
  if (RunFlag() && enable_program_menus) enable_program_menus(false);
  UpdateFileAndEdit(bar, active);
  RebuildWindowPopup(window_popup, client, active);
}

void ActivateListedWindow(HWND client, int n) {
  std::vector<ListedWindow> windows = CollectToolWindows(client);
  // The list is collected again, so n refers to the current sorted order. An n outside 1 to size
  // does nothing.
  if (n < 1 || static_cast<std::size_t>(n) > windows.size()) return;
  HWND window = windows[static_cast<std::size_t>(n) - 1].hwnd;
  if (IsIconic(window)) SendMessage(client, WM_MDIRESTORE, window, 0);
  SendMessage(client, WM_MDIACTIVATE, window, 0);
}

void SelectWindowDialog(HWND /*frame*/, HWND client) {
  SelectWindowData data{CollectToolWindows(client), ActiveChild(client)};
  // The dialog reads data through its address, so data must outlive ModalDialog, which it does as
  // a local here.
  int chosen = ModalDialog(SelectWindowProc, SelectWindowTemplate(), reinterpret_cast<LPARAM>(&data));
  if (chosen > 0) ActivateListedWindow(client, chosen);
}

void ArrangeToolWindows(HWND client, UINT message) {
  std::vector<HWND> hidden;
  for (HWND child = GetWindow(client, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    // Only visible, non-iconic tools that are excluded from arrangement are collected; the client
    // arranges all the others.
    if (!IsWindowVisible(child) || IsIconic(child) || !ExcludedFromArrangement(child)) continue;
    // A cascade leaves alone the excluded tools that were placed explicitly.
    if (message == WM_MDICASCADE && (GetWindowWord(child, kToolFlags) & kToolPositioned) != 0) {
      continue;
    }
    hidden.push_back(child);
  }
  // The excluded tools are hidden while the client tiles or cascades, which keeps them out of the
  // arrangement. They are then shown again without being activated.
  for (HWND window : hidden) ShowWindow(window, SW_HIDE);
  SendMessage(client, message, 0, 0);
  for (HWND window : hidden) ShowWindow(window, SW_SHOWNA);
  if (!hidden.empty()) {
    // The first hidden tool in child order goes back to the top of the z-order without being
    // moved, sized or activated.
    SetWindowPos(hidden.front(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

}  // namespace mvn
