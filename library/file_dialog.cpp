/*
 * Runs the modal Open and Save As dialogs. FileDialog and SaveWindowTextAs fill a DialogState, and
 * RunFileDialog publishes it in g_state for the duration of DialogBox. FileDialogProc passes the
 * initial name, and later each OK or double-click, through Interpret. Interpret changes the DOS
 * drive and directory, refills the lists and field, and tells Accept whether the field now holds a
 * plain file name. Accept checks that name, then either writes the window's text or records the
 * full name. g_pattern carries a pattern from one dialog to the next.
 */
#include "library/file_dialog.h"

#include <cctype>
#include <vector>

#include "library/system_values.h"
#include "platform/kernel/dos_file.h"
#include "platform/kernel/dos_path.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/dlg_dir.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"

namespace mvn {
namespace {

// Control ids, shared by Template and FileDialogProc.
enum : int {
  kNameField = 1010,
  kFileList = 1020,
  kDirectoryList = 1021,
  kDirectoryText = 1030,
  kLabel = 1040,
};

// Text numbers passed to the warning and question boxes.
enum Message : int {
  kCannotCreate = 1059,
  kCannotWrite = 1061,
  kNotFound = 1070,
  kInvalidName = 1071,
  kReplaceExisting = 1079,
};

// kMaxName limits both the name field (EM_LIMITTEXT) and the initial text. FieldText's buffer
// holds one more character for the terminator.
constexpr std::size_t kMaxName = 82;
constexpr std::size_t kMaxPattern = 12;
// Used only when the current directory of the current drive cannot be read.
constexpr int kTemporaryFilesDrive = 2;  // C:

// The file part that is appended when a directory is entered or picked from a list. It is set only
// by Interpret and SetRememberedPattern.
std::string g_pattern;

struct DialogState {
  FileDialogKind kind = FileDialogKind::kOpen;
  std::string initial;
  // Set only by SaveWindowTextAs. When set, Accept writes the text instead of filling chosen.
  HWND window = 0;            // saving this window's text, else 0
  std::string chosen;         // the accepted full name
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A leading '.' keeps "." and ".." out, and '*', '?', ':' and '\\' mark patterns and paths.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.front() != '.' && name.find_first_of("*:?\\") == std::string::npos;
}

std::string CurrentDirectory(bool* readable) {
  std::string current;
  *readable = GetDosCurrentDir(GetDosDrive(), &current);
  // On failure the drive changes to C: and its directory is read without a check, so `readable`
  // still reports the first failure.
  if (!*readable) {
    SetDosDrive(kTemporaryFilesDrive);
    GetDosCurrentDir(GetDosDrive(), &current);
  }
  // Accept appends the field text straight to this value, so it must end in '\\'.
  if (current.empty() || current.back() != '\\') current += '\\';
  return current;
}

// Goes into the longest leading part of `name` that is a directory and
// returns what follows it (the file part), or nothing when not even the
// drive is one.
std::optional<std::string> EnterDirectory(HWND dialog, const DialogState& state, const std::string& name,
                                          bool* whole_was_directory) {
  // Save As has no directory list control, so 0 is passed in place of a list id.
  const int list = state.kind == FileDialogKind::kOpen ? kDirectoryList : 0;
  const UINT entries = DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE;
  std::string spec = name;
  if (DlgDirList(dialog, &spec, list, kDirectoryText, entries)) {
    *whole_was_directory = true;
    return spec;
  }
  *whole_was_directory = false;
  // Tries ever shorter prefixes that end at a '\\' or ':'. For "c:\\docs\\*.txt" it tries
  // "c:\\docs\\" first, then "c:\\", then "c:", and returns what follows the first one that lists.
  for (std::size_t end = name.find_last_of("\\:"); end != std::string::npos;
       end = end == 0 ? std::string::npos : name.find_last_of("\\:", end - 1)) {
    spec = name.substr(0, end + 1);
    if (DlgDirList(dialog, &spec, list, kDirectoryText, entries)) return name.substr(end + 1);
  }
  return std::nullopt;
}

// Takes a name into the dialog: goes into its directory, shows the file
// part in the field and lists the files it matches. True when the file part
// is a plain name that may be chosen.
bool Interpret(HWND dialog, const DialogState& state, std::string name) {
  bool acceptable = true;
  bool readable = true;
  const std::string current = CurrentDirectory(&readable);
  SetDlgItemText(dialog, kDirectoryText, Lower(current).c_str());
  // A name with no drive gets the first two characters of the current directory, for example
  // "notes.txt" becoming "C:notes.txt".
  if (name.size() < 2 || name[1] != ':') {
    // A name without a drive is not acceptable where the directory could
    // not be read.
    acceptable = readable;
    name = current.substr(0, 2) + name;
  }
  const bool asterisk = name.find('*') != std::string::npos;
  // Drive index 0 is A. A character before 'A' gives a negative index, which the next test
  // rejects.
  const int drive = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
  std::string file_part;
  bool whole_was_directory = false;
  std::optional<std::string> entered;
  // The drive is changed before EnterDirectory, so the directory listing is read on that drive.
  if (drive < 0 || drive >= kDosDriveCount || DosDriveRoot(drive).empty() || !SetDosDrive(drive) ||
      !(entered = EnterDirectory(dialog, state, name, &whole_was_directory))) {
    // Not even the drive: the name stays as it was given.
    SetDlgItemText(dialog, kNameField, name.c_str());
    return false;
  }
  file_part = *entered;
  // When a whole directory was entered and the part left holds a '*' that the user did not type,
  // the remembered pattern replaces it.
  if (file_part.empty() || (whole_was_directory && !asterisk && file_part.find('*') != std::string::npos))
    file_part = g_pattern;
  if (state.kind == FileDialogKind::kOpen) {
    // An empty part lists every file. A failed listing leaves the file list empty, so no stale
    // entries remain.
    std::string pattern = file_part.empty() ? "*.*" : file_part;
    if (!DlgDirList(dialog, &pattern, kFileList, 0, DDL_READWRITE))
      SendDlgItemMessage(dialog, kFileList, LB_RESETCONTENT, 0, 0);
  }
  const std::string shown = Lower(file_part);
  SetDlgItemText(dialog, kNameField, shown.c_str());
  const std::size_t period = shown.find('.');
  // For "report.txt", Save As selects only "report", so typing replaces the base name and keeps
  // the extension. Open selects the whole name.
  const auto selected = static_cast<LPARAM>(state.kind == FileDialogKind::kSaveAs && period != std::string::npos
                                                ? period
                                                : shown.size());
  SendDlgItemMessage(dialog, kNameField, EM_SETSEL, 0, selected);
  SetFocus(GetDlgItem(dialog, kNameField));
  // Any other part (a pattern or a path) returns false, which keeps Accept from going on. A short
  // part without a path becomes the remembered pattern.
  if (IsPlainName(file_part)) return acceptable;
  if (file_part.size() <= kMaxPattern && file_part.find_first_of(":\\") == std::string::npos)
    g_pattern = file_part;
  return false;
}

std::string FieldText(HWND dialog) {
  char text[kMaxName + 1] = {};
  GetDlgItemText(dialog, kNameField, text, sizeof text);
  return text;
}

// The window's text written to a new file; false when the user gave up.
bool WriteWindowText(HWND window, const std::string& name) {
  const HWND area = GetWindow(window, GW_CHILD);
  const int length = GetWindowTextLength(area);
  // One more character for the terminator that GetWindowText writes; the resize then drops it.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(area, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  // Each failure to create or write asks the user. Retry starts again with a fresh OF_CREATE open
  // of the same name.
  for (;;) {
    OFSTRUCT of{};
    const HFILE file = OpenFile(name.c_str(), &of, OF_CREATE | OF_WRITE);
    if (file == HFILE_ERROR) {
      if (AskRetryCancel(kCannotCreate, name)) continue;
      return false;
    }
    const UINT written = _lwrite(file, text.data(), static_cast<UINT>(text.size()));
    _lclose(file);
    // A short write counts as a failure, the same as a failed open.
    if (written != text.size()) {
      if (AskRetryCancel(kCannotWrite, name)) continue;
      return false;
    }
    // Clears the area's modified flag, only after a full write.
    SendMessage(area, EM_SETMODIFY, FALSE, 0);
    return true;
  }
}

void Accept(HWND dialog, DialogState& state) {
  // The field goes through Interpret again, so a directory or pattern is entered and listed and
  // the dialog stays open. Interpret rewrites the field, so the field is read again after it.
  if (!Interpret(dialog, state, FieldText(dialog))) return;
  bool readable = true;
  const std::string full = Lower(CurrentDirectory(&readable) + FieldText(dialog));
  OFSTRUCT of{};
  // OF_PARSE only checks the name's form; OF_EXIST then tells whether the file is there.
  if (OpenFile(full.c_str(), &of, OF_PARSE) == HFILE_ERROR) {
    WarningBox(kInvalidName, full);
    return;
  }
  const bool exists = OpenFile(full.c_str(), &of, OF_EXIST) != HFILE_ERROR;
  if (state.kind == FileDialogKind::kOpen && !exists) {
    WarningBox(kNotFound, full);
    return;
  }
  // Declining the replacement leaves the dialog open for another name.
  if (state.kind == FileDialogKind::kSaveAs && exists && !AskYesNo(kAnswerYes, kReplaceExisting)) return;
  if (state.window != 0) {
    // In this case the dialog ends with IDOK only if the text was written, and `chosen` stays
    // empty.
    EndDialog(dialog, WriteWindowText(state.window, full) ? IDOK : IDCANCEL);
    return;
  }
  state.chosen = full;
  EndDialog(dialog, IDOK);
}

// A list entry into the field: a directory or drive with the pattern.
void TakeListEntry(HWND dialog, int list) {
  std::string entry;
  // True for a directory or drive entry, which gets the remembered pattern appended so that Accept
  // enters it.
  const bool directory = DlgDirSelect(dialog, &entry, list);
  if (entry.empty()) return;
  if (directory) entry += g_pattern;
  SetDlgItemText(dialog, kNameField, entry.c_str());
}

// The state of the dialog that is up (one at a time: they are modal).
DialogState* g_state = nullptr;

BOOL FileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A message that arrives while no state is published is not handled.
  DialogState* state = g_state;
  switch (msg) {
    case WM_INITDIALOG: {
      if (!state) return FALSE;
      SendDlgItemMessage(dialog, kNameField, EM_LIMITTEXT, kMaxName, 0);
      Interpret(dialog, *state, state->initial);
      // Returning FALSE keeps the focus that Interpret put on the name field.
      return FALSE;
    }
    case WM_COMMAND: {
      if (!state) return FALSE;
      const WORD id = LOWORD(wParam);
      // The notification code is taken from the high word of lParam.
      const WORD code = HIWORD(static_cast<std::uintptr_t>(lParam));
      if (id == IDOK) {
        Accept(dialog, *state);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      } else if ((id == kFileList || id == kDirectoryList) && code == LBN_SELCHANGE) {
        TakeListEntry(dialog, id);
      } else if ((id == kFileList || id == kDirectoryList) && code == LBN_DBLCLK) {
        // A double-click on a file accepts it. On a directory, Accept's Interpret enters it and
        // the dialog stays open.
        TakeListEntry(dialog, id);
        Accept(dialog, *state);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Save As is smaller and has no lists. An empty given text falls back to the dialog's own text.
DialogTemplate Template(FileDialogKind kind, const FileDialogTexts& texts) {
  const bool open = kind == FileDialogKind::kOpen;
  auto text_or = [](const std::string& given, const char* own) { return given.empty() ? std::string(own) : given; };
  DialogTemplate tpl;
  tpl.caption = open ? "Open" : "Save As";
  tpl.cx = open ? 200 : 180;
  tpl.cy = open ? 130 : 66;
  tpl.items = {
      {kLabel, "STATIC", text_or(texts.label, open ? "Open file:" : "Save file as:"), SS_LEFT | SS_NOPREFIX, 6, 6, 120, 8},
      {kNameField, "EDIT", "", WS_BORDER | WS_TABSTOP | DWORD{ES_AUTOHSCROLL}, 6, 16, 120, 12},
      {kDirectoryText, "STATIC", "", SS_LEFT | SS_NOPREFIX, 6, 32, 120, 8},
      {IDOK, "BUTTON", text_or(texts.accept, open ? "Open" : "Save"), WS_TABSTOP | DWORD{BS_DEFPUSHBUTTON}, open ? 146 : 132, 6, 46, 14},
      {IDCANCEL, "BUTTON", text_or(texts.cancel, "Cancel"), WS_TABSTOP | DWORD{BS_PUSHBUTTON}, open ? 146 : 132, 24, 46, 14},
  };
  if (open) {
    tpl.items.push_back({kFileList, "LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | DWORD{LBS_NOTIFY | LBS_SORT}, 6, 44, 64, 80});
    tpl.items.push_back({-1, "STATIC", "Directory", SS_LEFT, 76, 44, 64, 8});
    tpl.items.push_back({kDirectoryList, "LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | DWORD{LBS_NOTIFY | LBS_SORT}, 76, 54, 64, 70});
  }
  return tpl;
}

HWND DialogOwner() {
  const SystemWindowHooks& windows = SystemWindows();
  // Without a frame hook the dialog has no owner.
  return windows.frame_handle ? static_cast<HWND>(windows.frame_handle()) : 0;
}

// Runs a dialog; after it, a program that the user asked to stop stops.
bool RunFileDialog(DialogState& state, const FileDialogTexts& texts) {
  const char* why = state.kind == FileDialogKind::kOpen ? "the Open dialog waits for a file to be chosen"
                                                        : "the Save As dialog waits for a file name";
  // When no answer can be given, no dialog is shown and the result is false.
  if (!PersonCanAnswer(std::string(why) + ", and no answer is left to give it")) return false;
  RegisterStandardControls();
  // The outer state is restored afterwards, so a dialog opened from within another does not leave
  // g_state pointing at a finished state.
  DialogState* outer = g_state;
  g_state = &state;
  const int result = DialogBox(0, Template(state.kind, texts), DialogOwner(), FileDialogProc);
  g_state = outer;
  // -1 means the dialog was not run: it beeps, and since -1 is not IDOK the result is false.
  if (result == -1) MessageBeep(0);
  // When RunFlag and Yield both return true, the stop is reported and the dialog's answer is
  // discarded.
  if (RunFlag() && Yield()) {
    ReportStopped();
    return false;
  }
  return result == IDOK;
}

}  // namespace

std::optional<std::string> FileDialog(FileDialogKind kind, const std::string& initial,
                                      const FileDialogTexts& texts) {
  DialogState state;
  state.kind = kind;
  // Cut to kMaxName to match the field's limit.
  state.initial = initial.substr(0, kMaxName);
  if (!RunFileDialog(state, texts) || state.chosen.empty()) return std::nullopt;
  return state.chosen;
}

bool SaveWindowTextAs(HWND window) {
  DialogState state;
  state.kind = FileDialogKind::kSaveAs;
  // The '?' keeps this from being a plain name, so the dialog cannot accept it as given; the user
  // has to type a name.
  state.initial = "?.mvn";
  state.window = window;
  char title[128] = {};
  GetWindowText(window, title, sizeof title);
  FileDialogTexts texts;
  // GetWindowText cuts the title to fit the 128-byte buffer.
  texts.label = std::string("Save \"") + title + "\" as:";
  return RunFileDialog(state, texts);
}

std::string RememberedPattern() { return g_pattern; }
// Cut to kMaxPattern, the same limit that Interpret applies before it remembers a pattern.
void SetRememberedPattern(const std::string& pattern) { g_pattern = pattern.substr(0, kMaxPattern); }

}  // namespace mvn
