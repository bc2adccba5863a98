// Modules: shared libraries loaded by absolute path, and the built-in
// modules "user", "kernel" and "gdi" that stand for this layer's own
// routines.
//
// A library is never loaded by a bare name (that would let the host's
// library search pick something else): FindModuleFile turns a name into a
// file along a caller-given program path, and LoadLibrary accepts only a
// name with a directory. Loading the same file again counts a reference;
// FreeLibrary unloads it with the last one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

using FARPROC = void (*)();

// The file of a module: `name` with a drive or directory is taken as it is;
// otherwise each element of `programPath` (";"-separated DOS or native
// directories, "." or an empty element meaning the current directory) is
// tried in turn. ".exe" is added when the name has no extension, and the
// names tried in each directory are, case-insensitively, "<base>.so",
// "lib<base>.so" and the name itself, where <base> is the name without a
// ".exe" or ".dll" extension. Returns the host path, or empty.
std::string FindModuleFile(std::string_view name, std::string_view programPath);

// True for "user", "kernel" and "gdi", in any case, with or without ".exe".
bool IsBuiltinModuleName(std::string_view name);

// Loads a library by a path with a directory (DOS or native), or returns
// the handle of a built-in module. Returns a handle of 32 or more, or a
// value below 32: 2 when the file does not exist or the name has no
// directory, 11 when the file is not a library that can be loaded.
HINSTANCE LoadLibrary(const char* path);
// Removes one reference; built-in modules stay.
void FreeLibrary(HINSTANCE module);
// The address of an exported routine, or nullptr. Shared libraries have no
// ordinals, so the ordinal form finds routines of built-in modules only.
FARPROC GetProcAddress(HINSTANCE module, const char* name);
FARPROC GetProcAddress(HINSTANCE module, WORD ordinal);
// The full DOS name of a loaded library; for 0, the running program's own
// file. Cut to size - 1 bytes; returns the bytes copied (0 for an unknown
// module).
int GetModuleFileName(HINSTANCE module, char* buffer, int size);

// A routine that a built-in module exports.
struct BuiltinProc {
  std::string name;
  WORD ordinal = 0;
  FARPROC address = nullptr;
};

// Adds routines to a built-in module ("user", "kernel" or "gdi"); a name or
// ordinal given again replaces the earlier entry. Returns false for another
// module name.
bool RegisterBuiltinProcs(std::string_view module, const std::vector<BuiltinProc>& procs);
