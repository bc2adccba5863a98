/*
 * Shows the modal options dialog, where the user picks a destination and optional parts, and
 * checks that choice. When the dialog opens, script references in control texts are replaced and
 * unused check boxes are removed. The layout then shrinks, and the total and the default directory
 * are filled in. Each check-box click updates the installer's options and the total. Continue is
 * accepted only after the path, space and directory checks in AcceptDestination pass. The dialog
 * procedure reaches its state through g_open, which RunOptionsDialog sets around each DialogBox
 * call.
 */
#include "install/options_dialog.h"

#include <filesystem>

#include "install/dialog_placement.h"
#include "install/install_texts.h"
#include "install/path_spec.h"
#include "platform/kernel/dos_directory.h"
#include "platform/kernel/dos_path.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"

namespace {

// The edit buffer holds 64 characters plus the terminator; longer input is cut to fit when read.
constexpr int kMaxDestination = 64;
constexpr int kCheckBoxSpacing = 12;  // dialog units between check boxes

struct OptionsState {
  Installer* installer = nullptr;
  bool accepted = false;
};

// The state of the dialog that is open (it is modal: there is one at most;
// window longs hold 32 bits, too few for a pointer).
OptionsState* g_open = nullptr;

// Four check boxes, 12 dialog units apart, sit at y 54, 66, 78 and 90; the total line at 104 and
// the buttons at 120 leave room for all of them before LayOut shrinks the dialog.
DialogTemplate OptionsTemplate() {
  DialogTemplate tpl;
  tpl.caption = "dialog.caption";
  tpl.cx = 240;
  tpl.cy = 142;
  tpl.items = {
      {kOptionsLine1, "STATIC", "dialog.line1", SS_LEFT, 8, 6, 224, 18},
      {kOptionsDestinationLabel, "STATIC", "Destination directory:", SS_LEFT, 8, 26, 224, 9},
      {kOptionsDestination, "EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 8, 36, 224, 12},
  };
  for (int i = 0; i < 4; ++i)
    tpl.items.push_back({kOptionsFirstCheckBox + i, "BUTTON", "", WS_TABSTOP | DWORD{BS_AUTOCHECKBOX}, 12,
                         54 + kCheckBoxSpacing * i, 220, 10});
  tpl.items.push_back({kOptionsTotal, "STATIC", "", SS_LEFT, 8, 104, 224, 9});
  tpl.items.push_back({IDOK, "BUTTON", "Continue", WS_TABSTOP | DWORD{BS_DEFPUSHBUTTON}, 58, 120, 56, 14});
  tpl.items.push_back({IDCANCEL, "BUTTON", "Cancel", WS_TABSTOP | DWORD{BS_PUSHBUTTON}, 126, 120, 56, 14});
  return tpl;
}

// Converts a vertical distance in dialog units to pixels for this dialog's font; only the bottom
// of the mapped rectangle is used.
int DialogUnitsDown(HWND dialog, int units) {
  RECT r{0, 0, 0, units};
  MapDialogRect(dialog, &r);
  return r.bottom;
}

// Moves a control up by `pixels` (negative: down) within the dialog.
void MoveControlUp(HWND dialog, int id, int pixels) {
  HWND control = GetDlgItem(dialog, id);
  RECT r;
  // The window rectangle is in screen coordinates, so its corner is mapped into the dialog's
  // client area before moving.
  GetWindowRect(control, &r);
  POINT origin{r.left, r.top};
  ScreenToClient(dialog, &origin);
  MoveWindow(control, origin.x, origin.y - pixels, r.right - r.left, r.bottom - r.top, TRUE);
}

void ShowTotal(HWND dialog, const Installer& installer) {
  const std::string format = GetReference(installer.script, "dialog.diskkfmt").value_or("");
  SetDlgItemText(dialog, kOptionsTotal, FormatKilobytes(format, SelectedKilobytes(installer)).c_str());
}

// Texts of the form "section.key" are the script's.
void ReplaceReferences(HWND dialog, const Installer& installer) {
  // Text longer than 255 characters is cut, and a cut reference will usually not resolve. Text
  // that names no script value stays as written.
  char text[256];
  GetWindowText(dialog, text, sizeof text);
  if (auto value = GetReference(installer.script, text)) SetWindowText(dialog, value->c_str());
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    GetWindowText(c, text, sizeof text);
    if (auto value = GetReference(installer.script, text)) SetWindowText(c, value->c_str());
  }
}

// Check boxes without a [buttons] line leave the dialog, which shrinks by
// one check box each (and by the total's line when there is no format).
void LayOut(HWND dialog, const Installer& installer) {
  int removed = 0;
  // The search starts at the second [buttons] line, because the first one is the base part; check
  // box i shows option i+1 and that line's field 3 as its label.
  std::size_t line = NextLine(installer.script, FindSection(installer.script, "buttons"));
  for (int i = 0; i < 4; ++i, line = NextLine(installer.script, line)) {
    const int id = kOptionsFirstCheckBox + i;
    // With three [buttons] lines, boxes 0 and 1 are kept, boxes 2 and 3 are removed, and removed
    // becomes 2.
    if (i + 1 < installer.option_lines) {
      CheckDlgButton(dialog, id, installer.options[static_cast<std::size_t>(i + 1)].selected);
      SetDlgItemText(dialog, id, GetField(installer.script, line, 3).value_or("").c_str());
      continue;
    }
    // A removed box is moved off-screen and disabled rather than destroyed, so its control number
    // stays valid for later calls.
    MoveWindow(GetDlgItem(dialog, id), -1000, -1000, 10, 10, FALSE);
    EnableWindow(GetDlgItem(dialog, id), FALSE);
    ++removed;
  }
  // With two boxes removed, this is the pixel height of 24 dialog units. The total line moves up
  // by that much, and the buttons and the dialog's bottom move further by one more spacing when
  // the total is hidden.
  int shift = DialogUnitsDown(dialog, kCheckBoxSpacing * removed);
  MoveControlUp(dialog, kOptionsTotal, shift);
  if (GetReference(installer.script, "dialog.diskkfmt").value_or("").empty()) {
    ShowWindow(GetDlgItem(dialog, kOptionsTotal), SW_HIDE);
    shift += DialogUnitsDown(dialog, kCheckBoxSpacing);
  }
  MoveControlUp(dialog, IDOK, shift);
  MoveControlUp(dialog, IDCANCEL, shift);
  RECT r;
  GetWindowRect(dialog, &r);
  MoveWindow(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top - shift, TRUE);
  PlaceOnScreen(dialog, 3);
}

void Refuse(HWND dialog, const char* text) {
  MessageBox(dialog, text, kCaptionInstall, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// The free kilobytes of the file system that holds the directory, or of
// its nearest existing parent.
std::uintmax_t FreeKilobytes(const std::string& host) {
  // The destination often does not exist yet, so the walk climbs to the nearest existing parent.
  // It stops at the root, where the parent equals the path itself.
  std::filesystem::path at = host;
  std::error_code error;
  while (!std::filesystem::exists(at, error) && at.has_parent_path() && at != at.parent_path())
    at = at.parent_path();
  const std::filesystem::space_info space = std::filesystem::space(at, error);
  // If the space query fails, this returns 0 free kilobytes. The check in AcceptDestination then
  // refuses any destination.
  return error ? 0 : space.available / 1024;
}

bool AcceptDestination(HWND dialog, Installer& installer) {
  char text[kMaxDestination + 1];
  GetDlgItemText(dialog, kOptionsDestination, text, sizeof text);
  DosPath path;
  // Parent steps are rejected before resolving, so a ".." cannot take the install outside the
  // typed directory.
  if (!HasNoParentStep(text) || ResolveDosPath(text, &path) != 0) {
    Refuse(dialog, kTextBadDestination);
    return false;
  }
  // Free space equal to the selected total is refused too; the free space must be strictly larger.
  if (SelectedKilobytes(installer) >= FreeKilobytes(path.host)) {
    Refuse(dialog, kTextNoDiskSpace);
    return false;
  }
  // Only a missing directory is created, and only one level; an existing one is used as it is.
  if (!path.directory && DosMakeDir(text) != 0) {
    Refuse(dialog, kTextNoDirectory);
    return false;
  }
  installer.paths.destination = text;
  return true;
}

BOOL OptionsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  // WM_INITDIALOG arrives while DialogBox runs, after RunOptionsDialog has set g_open, so state is
  // valid for every message the procedure handles.
  OptionsState* state = g_open;
  switch (msg) {
    case WM_INITDIALOG: {
      ReplaceReferences(dialog, *state->installer);
      LayOut(dialog, *state->installer);
      ShowTotal(dialog, *state->installer);
      const std::string defdir = GetReference(state->installer->script, "data.defdir").value_or("");
      SetDlgItemText(dialog, kOptionsDestination, defdir.c_str());
      // Placing the selection start and end at the text's length puts the caret after the default
      // directory instead of selecting it.
      SendDlgItemMessage(dialog, kOptionsDestination, EM_SETSEL, defdir.size(), static_cast<LPARAM>(defdir.size()));
      return TRUE;
    }
    case WM_SYSCOMMAND:
      // Returning TRUE swallows only the task-list command; other system commands return FALSE and
      // get default handling.
      return (wParam & 0xFFF0) == SC_TASKLIST;  // no task list while choosing
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kOptionsFirstCheckBox && id < kOptionsFirstCheckBox + 4) {
        // Control 201 to 204 maps to options 1 to 4; option 0, the base part, has no box and keeps
        // the value it was given.
        state->installer->options[static_cast<std::size_t>(id - kOptionsFirstCheckBox + 1)].selected =
            IsDlgButtonChecked(dialog, id) != 0;
        ShowTotal(dialog, *state->installer);
        return TRUE;
      }
      // A refused destination leaves the dialog open after its message box, so the user can type
      // another.
      if (id == IDOK && AcceptDestination(dialog, *state->installer)) {
        state->accepted = true;
        EndDialog(dialog, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      }
      // Reports OK and Cancel as handled; other command notifications, such as edit changes, go to
      // default handling.
      return id == IDOK || id == IDCANCEL;
    }
    default:
      return FALSE;
  }
}

}  // namespace

// With "%d KB, %d%%" and 120, the first "%d" becomes 120, the second is copied as written, and
// "%%" becomes "%", giving "120 KB, %d%". A lone "%" at the end is kept.
std::string FormatKilobytes(std::string_view format, unsigned kilobytes) {
  std::string out;
  bool filled = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 'd' && !filled) {
        out += std::to_string(kilobytes);
        filled = true;
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

bool RunOptionsDialog(Installer& installer) {
  for (bool first = true;; first = false) {
    // A refused destination in a run without a person needs another answer.
    if (!first && !PersonCanAnswer("the destination was refused")) return false;
    OptionsState state{&installer};
    g_open = &state;
    // A result of 1 without acceptance reopens the dialog. Any other result without acceptance is
    // a cancel.
    const int result = DialogBox(0, OptionsTemplate(), installer.main_window, OptionsProc);
    g_open = nullptr;
    if (state.accepted) return true;
    if (result != 1) return false;
  }
}
