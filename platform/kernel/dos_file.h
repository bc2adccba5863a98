// Files by DOS name: OpenFile and the _l functions.
//
// Names are mapped by dos_path.h. A file handle (HFILE) is a host file
// descriptor opened here; the functions refuse descriptors they did not
// open. Descriptors are not inherited by started programs.
#pragma once

#include "platform/win_types.h"

using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;

// The full path is as long as the host allows.
constexpr int OFS_MAXPATHNAME = 4096;

// What OpenFile learnt about a file: the full DOS name (for OF_REOPEN and
// for callers that show or store it) and the DOS error code of a failure.
struct OFSTRUCT {
  BYTE cBytes = sizeof(OFSTRUCT) > 255 ? 255 : sizeof(OFSTRUCT);
  BYTE fFixedDisk = 1;
  WORD nErrCode = 0;
  BYTE reserved[4] = {};
  char szPathName[OFS_MAXPATHNAME] = {};
};

constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_SHARE_COMPAT = 0x0000;
constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
constexpr UINT OF_SHARE_DENY_READ = 0x0030;
constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
constexpr UINT OF_PARSE = 0x0100;
constexpr UINT OF_DELETE = 0x0200;
constexpr UINT OF_VERIFY = 0x0400;
constexpr UINT OF_CANCEL = 0x0800;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_PROMPT = 0x2000;
constexpr UINT OF_EXIST = 0x4000;
constexpr UINT OF_REOPEN = 0x8000;

// Opens, creates, deletes, tests or only parses a file by name (with
// OF_REOPEN the name in `of` is used). Fills `of` with the full DOS name and
// returns the handle; OF_PARSE, OF_EXIST and OF_DELETE return 0 and leave no
// file open. On failure returns HFILE_ERROR with the DOS error code in
// of->nErrCode. Sharing modes and the OF_PROMPT, OF_CANCEL and OF_VERIFY
// options have no effect.
HFILE OpenFile(const char* name, OFSTRUCT* of, UINT style);

// Opens an existing file with OF_READ, OF_WRITE or OF_READWRITE.
HFILE _lopen(const char* name, int mode);
// Creates or truncates a file for reading and writing; attribute 1 makes it
// read-only for later opens.
HFILE _lcreat(const char* name, int attribute);
// The bytes read or written, or (UINT)HFILE_ERROR.
UINT _lread(HFILE file, void* buffer, UINT count);
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// Moves to offset from the start (0), the current position (1) or the end
// (2); returns the new position or HFILE_ERROR.
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);

// The DOS error code of the last failed call of this layer on this thread
// (file, directory and find functions).
unsigned DosLastError();

// True for a handle opened here and not closed yet.
bool IsDosFileHandle(HFILE file);
