/*
 * Fills and reads the list boxes of file dialogs against the emulated DOS drives. DlgDirList
 * splits its spec into a directory and a pattern, makes that directory current through ChangeTo,
 * shows the new current directory and lets FillList list files, "[dir]" entries and "[-c-]"
 * drives, all lower-cased. DlgDirSelect reads the selected entry back and turns its bracket form
 * into a path.
 */
#include "platform/user/dlg_dir.h"

#include <cctype>

#include "platform/kernel/dos_path.h"
#include "platform/kernel/find_file.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Makes `directory` ("C:", "C:\DATA\", "\", "SUB") current with its drive.
bool ChangeTo(const std::string& directory) {
  std::string rest = directory;
  // A drive letter outside the drive table, or one with no root, fails. "C:" alone only switches
  // the drive. With a path, the whole spec must resolve to a directory before the drive is
  // switched.
  if (rest.size() >= 2 && rest[1] == ':') {
    const int drive = std::toupper(static_cast<unsigned char>(rest[0])) - 'A';
    if (drive < 0 || drive >= kDosDriveCount || DosDriveRoot(drive).empty()) return false;
    rest.erase(0, 2);
    if (rest.empty()) return SetDosDrive(drive);
    DosPath path;
    if (ResolveDosPath(directory, &path) != 0 || !path.directory) return false;
    return SetDosDrive(drive) && SetDosCurrentDir(directory) == 0;
  }
  // No directory means the current one stays.
  if (rest.empty()) return true;
  return SetDosCurrentDir(directory) == 0;
}

void AddEntry(HWND list, const std::string& text) {
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FillList(HWND list, const std::string& pattern, UINT type) {
  // The list is emptied first. Files matching the pattern come unless DDL_EXCLUSIVE, with hidden
  // ones only under DDL_HIDDEN. Subdirectories of the current directory leave out "." but keep
  // "..".
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  DosFindData data;
  if (!(type & DDL_EXCLUSIVE)) {
    const unsigned attributes = (type & DDL_HIDDEN) ? _A_HIDDEN : 0;
    for (unsigned error = DosFindFirst(pattern.c_str(), attributes, &data); error == 0;
         error = DosFindNext(&data)) {
      if (!(data.found.attrib & _A_SUBDIR)) AddEntry(list, Lower(data.found.name));
    }
  }
  if (type & DDL_DIRECTORY) {
    for (unsigned error = DosFindFirst("*.*", _A_SUBDIR, &data); error == 0; error = DosFindNext(&data)) {
      if ((data.found.attrib & _A_SUBDIR) && data.found.name != ".")
        AddEntry(list, "[" + Lower(data.found.name) + "]");
    }
  }
  if (type & DDL_DRIVES) {
    for (int drive = 0; drive < kDosDriveCount; ++drive) {
      if (!DosDriveRoot(drive).empty()) AddEntry(list, std::string("[-") + static_cast<char>('a' + drive) + "-]");
    }
  }
}

}  // namespace

BOOL DlgDirList(HWND dialog, std::string* pathSpec, int listId, int staticId, UINT type) {
  if (!pathSpec) return FALSE;
  // An empty spec lists the current directory with "*.*".
  const std::string spec = pathSpec->empty() ? "*.*" : *pathSpec;
  std::string directory;
  std::string pattern = "*.*";
  DosPath path;
  // A spec without wildcards that resolves to a directory is listed with "*.*". Otherwise it is
  // cut after the last "\", "/" or ":". For example, "C:\DATA\*.TXT" gives directory "C:\DATA\"
  // and pattern "*.TXT". A tail without wildcards fails before anything changes.
  if (!HasWildcard(spec) && ResolveDosPath(spec, &path) == 0 && path.directory) {
    directory = spec;
  } else {
    const std::size_t cut = spec.find_last_of("\\/:");
    pattern = cut == std::string::npos ? spec : spec.substr(cut + 1);
    if (!HasWildcard(pattern)) return FALSE;
    directory = cut == std::string::npos ? std::string() : spec.substr(0, cut + 1);
  }
  if (!ChangeTo(directory)) return FALSE;
  if (staticId != 0) {
    std::string current;
    GetDosCurrentDir(GetDosDrive(), &current);
    SetDlgItemText(dialog, staticId, Lower(current).c_str());
  }
  if (listId != 0) FillList(GetDlgItem(dialog, listId), pattern, type);
  *pathSpec = pattern;
  return TRUE;
}

BOOL DlgDirSelect(HWND dialog, std::string* path, int listId) {
  const HWND list = GetDlgItem(dialog, listId);
  // LB_ERR (negative) means nothing is selected.
  const auto index = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
  if (!path || index < 0) return FALSE;
  const auto length = static_cast<int>(SendMessage(list, LB_GETTEXTLEN, index, 0));
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  SendMessage(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  // "[-c-]" gives "c:", "[sub]" gives "sub\", and any other entry is a file name returned with
  // FALSE.
  if (text.size() == 5 && text.compare(0, 2, "[-") == 0 && text.compare(3, 2, "-]") == 0) {
    *path = std::string(1, text[2]) + ":";
    return TRUE;
  }
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    *path = text.substr(1, text.size() - 2) + "\\";
    return TRUE;
  }
  *path = text;
  return FALSE;
}
