/*
 * Asks the two copy-time questions through dialog boxes built from templates in code and placed on
 * the screen. Each question first checks PersonCanAnswer. In a headless run it prints its text,
 * and it is owned by the progress dialog while that is open. The disk prompt hands its label and
 * editable source directory to DiskProc through g_disk, which is set only for the length of the
 * modal DialogBox call. The error question passes its text as the dialog parameter instead.
 */
#include "install/copy_prompts.h"

#include <cstdio>
#include <filesystem>

#include "install/copy_error_text.h"
#include "install/dialog_placement.h"
#include "install/progress_dialog.h"
#include "install/quit_request.h"
#include "platform/host/application.h"
#include "platform/kernel/dos_directory.h"
#include "platform/kernel/dos_path.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"

namespace {

// The edit box is read into a buffer of this many characters plus the terminator, so a longer
// directory typed there is cut short.
constexpr int kMaxSourceDirectory = 128;
constexpr char kInsertDisk[] = "Please insert the disk:";
// A write error says so when the disk has less than this left.
constexpr std::uintmax_t kLowSpaceBytes = 50000;

// These are the control IDs. kErrorText is also the first static text of the disk prompt, and
// kErrorText + 1 is its second.
enum : int { kDiskSource = 11, kDiskLabel = 12, kErrorText = 100 };
// What the dialogs end with.
enum : int { kDiskCancel = 1, kDiskRetry = 2, kErrorExit = 0, kErrorSkip = 1, kErrorRetry = 2 };

struct DiskState {
  std::string label;
  std::string source;
};

// The state of the disk prompt that is open (it is modal: there is one at
// most; window longs hold 32 bits, too few for a pointer).
DiskState* g_disk = nullptr;

BOOL DiskProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  DiskState* state = g_disk;
  switch (msg) {
    case WM_INITDIALOG:
      PlaceOnScreen(dialog, 2);
      SetDlgItemText(dialog, kDiskLabel, state->label.c_str());
      SetDlgItemText(dialog, kDiskSource, state->source.c_str());
      MessageBeep(0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[kMaxSourceDirectory + 1];
        // Whatever is in the edit box, even nothing, becomes the source directory on OK.
        GetDlgItemText(dialog, kDiskSource, text, sizeof text);
        state->source = text;
        EndDialog(dialog, kDiskRetry);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, kDiskCancel);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

DialogTemplate DiskTemplate() {
  DialogTemplate tpl;
  tpl.caption = "Install";
  tpl.cx = 240;
  tpl.cy = 84;
  tpl.items = {
      {kErrorText, "STATIC", kInsertDisk, SS_LEFT, 8, 6, 224, 9},
      {kDiskLabel, "STATIC", "", SS_LEFT, 16, 18, 216, 9},
      {kErrorText + 1, "STATIC", "Files are read from:", SS_LEFT, 8, 32, 224, 9},
      {kDiskSource, "EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 8, 42, 224, 12},
      {IDOK, "BUTTON", "OK", WS_TABSTOP | DWORD{BS_DEFPUSHBUTTON}, 60, 62, 50, 14},
      {IDCANCEL, "BUTTON", "Cancel", WS_TABSTOP | DWORD{BS_PUSHBUTTON}, 130, 62, 50, 14},
  };
  return tpl;
}

BOOL CopyErrorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      PlaceOnScreen(dialog, 2);
      // The text arrives as the DialogBoxParam parameter. It stays valid because the caller's
      // string outlives the modal call.
      SetDlgItemText(dialog, kErrorText, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDRETRY:
          EndDialog(dialog, kErrorRetry);
          return TRUE;
        case IDIGNORE:
          EndDialog(dialog, kErrorSkip);
          return TRUE;
        case IDABORT:
          if (ConfirmQuit(dialog)) EndDialog(dialog, kErrorExit);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

DialogTemplate CopyErrorTemplate() {
  DialogTemplate tpl;
  tpl.caption = "Install Error";
  tpl.cx = 240;
  tpl.cy = 80;
  tpl.items = {
      {kErrorText, "STATIC", "", SS_LEFT, 8, 6, 224, 46},
      {IDRETRY, "BUTTON", "&Retry", WS_TABSTOP | DWORD{BS_DEFPUSHBUTTON}, 24, 58, 56, 14},
      {IDIGNORE, "BUTTON", "&Skip", WS_TABSTOP | DWORD{BS_PUSHBUTTON}, 92, 58, 56, 14},
      {IDABORT, "BUTTON", "&Exit", WS_TABSTOP | DWORD{BS_PUSHBUTTON}, 160, 58, 56, 14},
  };
  return tpl;
}

// A headless run shows no dialog; its output says what was asked.
void SayWhenHeadless(const std::string& text) {
  if (IsHeadless()) std::printf("%s\n", text.c_str());
}

// Questions belong to the progress dialog while it is up, so that they
// stand in front of it.
HWND QuestionOwner(const Installer& installer) {
  return ProgressWindow() ? ProgressWindow() : installer.main_window;
}

bool LowOnSpace() {
  std::error_code error;
  DosPath current;
  std::string directory;
  // Measures the free space where the current directory of the current DOS drive lies. A failure
  // to resolve that directory or to read its space counts as not low.
  if (!GetDosCurrentDir(GetDosDrive(), &directory) || ResolveDosPath(directory, &current) != 0) return false;
  const std::filesystem::space_info space = std::filesystem::space(current.host, error);
  // With kLowSpaceBytes at 50000, 49999 bytes free reports low space and 50000 does not.
  return !error && space.available < kLowSpaceBytes;
}

}  // namespace

DiskAnswer AskForDisk(Installer& installer, char letter) {
  // When [disks] has no line for the letter, line is kNoLine and the label shown is empty.
  const std::size_t line = FindKeyLine(installer.script, "disks", std::string_view(&letter, 1));
  if (!PersonCanAnswer("disk " + std::string(1, letter) + " is asked for")) return DiskAnswer::kNoPerson;
  DiskState state{GetField(installer.script, line, 2).value_or(""), installer.paths.source};
  SayWhenHeadless(std::string(kInsertDisk) + " " + state.label);
  // g_disk points at a local only while the modal dialog runs, and it is cleared before the local
  // goes away.
  g_disk = &state;
  const int result = DialogBox(0, DiskTemplate(), QuestionOwner(installer), DiskProc);
  g_disk = nullptr;
  // Cancel, or a dialog that could not be made, leaves the source directory unchanged.
  if (result != kDiskRetry) return DiskAnswer::kCancel;
  installer.paths.source = state.source;
  return DiskAnswer::kRetry;
}

CopyErrorChoice AskAboutCopyError(const Installer& installer, unsigned code, const std::string& file) {
  const std::string text = CopyErrorText(code, LowOnSpace(), file);
  SayWhenHeadless(text);
  // An Exit that was not confirmed leaves the question open.
  for (;;) {
    // Checked anew on each round of the loop, so every showing of the dialog needs an answer.
    if (!PersonCanAnswer("a copy failed (" + text + ")")) return CopyErrorChoice::kNoPerson;
    switch (DialogBoxParam(0, CopyErrorTemplate(), QuestionOwner(installer), CopyErrorProc,
                           reinterpret_cast<LPARAM>(text.c_str()))) {
      case kErrorRetry: return CopyErrorChoice::kRetry;
      case kErrorSkip: return CopyErrorChoice::kSkip;
      case kErrorExit:
      case -1:  // the dialog cannot be made: nobody can choose
        return CopyErrorChoice::kExit;
      // Any other result shows the question again.
      default: break;
    }
  }
}
