// Directory listings in dialogs, for file dialogs: the files that match a
// pattern, the subdirectories as "[name]" and the drives as "[-c-]" in a
// list box, and the current directory in a static text.
#pragma once

#include <string>

#include "platform/win_types.h"

// What DlgDirList lists (the file attributes besides).
constexpr UINT DDL_READWRITE = 0x0000;
constexpr UINT DDL_READONLY = 0x0001;
constexpr UINT DDL_HIDDEN = 0x0002;
constexpr UINT DDL_DIRECTORY = 0x0010;
constexpr UINT DDL_DRIVES = 0x4000;
constexpr UINT DDL_EXCLUSIVE = 0x8000;  // only the entries of these kinds, no files

// `pathSpec` is a directory, or a directory (possibly none: the current
// one) followed by a pattern with "*" or "?". Makes that directory current
// (its drive too), shows it in the static text `staticId` (0: none), fills
// the list box `listId` (0: none) and leaves the pattern in `pathSpec`
// ("*.*" for a directory alone). FALSE when `pathSpec` is neither, or the
// directory cannot be made current; nothing changes then.
BOOL DlgDirList(HWND dialog, std::string* pathSpec, int listId, int staticId, UINT type);

// The selected entry of a list DlgDirList filled: a file name as it is, a
// directory as "name\", a drive as "c:". TRUE for a directory or a drive.
BOOL DlgDirSelect(HWND dialog, std::string* path, int listId);
