// Directories, renaming, deleting and free space by DOS name (dos_path.h
// maps the names; the current directory is GetDosCurrentDir and
// SetDosCurrentDir there). Each returns 0 or a DOS error code.
#pragma once

#include <cstdint>

unsigned DosMakeDir(const char* name);
// The directory must be empty and must not be a current directory.
unsigned DosRemoveDir(const char* name);
// Fails with kDosAccessDenied when the new name is another existing file.
unsigned DosRename(const char* oldName, const char* newName);
unsigned DosDelete(const char* name);
// The free and total bytes of the file system that holds a drive's root
// (0 = A:).
unsigned DosGetDiskFree(int drive, std::uint64_t* freeBytes, std::uint64_t* totalBytes);
