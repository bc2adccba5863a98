// The DLL table: the shared libraries that EXTERNAL declarations have
// loaded, at most 32 at a time, and the system's own modules.
//
// A library is always opened by the absolute path of a file found along the
// program path, never by a bare name, so that the host's library search can
// never pick a different file. The names "user", "kernel" and "gdi" (any
// case, with or without ".exe") stand for the runtime's own routines
// (core/system_modules.h) and are not loaded.
#pragma once

#include <string>
#include <string_view>

namespace mvn {

inline constexpr int kMaxLoadedLibraries = 32;

// What OpenLibrary gives: a system module or a slot of the table.
struct LibraryRef {
  bool system = false;  // `index` is a system module (0 user, 1 kernel, 2 gdi)
  int index = -1;       // -1: nothing was opened (reported)
  bool IsOpen() const { return index >= 0; }
};

// Finds the library along the program path of the running application and
// loads it, unless it is already in the table. Reports 1516 when the file
// does not exist or does not load, 1514 when 32 libraries are loaded.
LibraryRef OpenLibrary(std::string_view name);

// The address of a routine of an opened library: by name (as given, then in
// capitals, then in lower case, since the language ignores case), or by
// ordinal when `ordinal` is not 0. Shared objects have no ordinals, so an
// ordinal finds only routines of system modules. nullptr when absent.
void* FindLibraryEntry(LibraryRef library, std::string_view name, int ordinal);

// Unloads every library (RESET with _Form and _Proc, and shutdown); each is
// told first (the unloading hook).
void FreeAllLibraries();

// What the Forms do with custom control libraries: a library that EXTERNAL
// ... CUSTOMCONTROLS loaded is handed to `custom_controls_loaded` (false
// after reporting: the library is refused); `unloading` is called for every
// library before it is unloaded.
struct LibraryHooks {
  bool (*custom_controls_loaded)(LibraryRef library, std::string_view name) = nullptr;
  void (*unloading)(LibraryRef library) = nullptr;
};
void SetLibraryHooks(const LibraryHooks& hooks);
const LibraryHooks& CurrentLibraryHooks();

int LoadedLibraryCount();

// --- Finding the file (dll_table_search.cpp) ---

// The host file of a library: a name with a directory is looked for in that
// directory only; otherwise each element of `program_path` (";"-separated,
// "." or an empty element meaning the current directory) is tried in turn.
// In each directory the names "<base>.so", "lib<base>.so" and the name
// itself are matched against the entries without regard to case, where
// <base> is the name without its ".dll" or ".exe" extension (".exe" is
// implied when the name has none). Returns an absolute host path, or empty.
std::string FindLibraryFile(std::string_view name, std::string_view program_path);

// Program paths hold DOS directories ("C:\APPS\"); the platform layer knows
// how they map to host directories. Until a mapper is set, only "." and
// native absolute directories are understood.
using DirectoryMapper = std::string (*)(std::string_view directory);
void SetLibraryDirectoryMapper(DirectoryMapper mapper);

}  // namespace mvn
