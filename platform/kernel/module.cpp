/*
 * Keeps one process-wide ModuleTable. Built-in modules have the fixed handles 32, 33 and 34 and
 * only lists of registered routines. Loaded libraries get handles from 35 up, each stored with its
 * host path, DOS name, library handle and reference count. FindModuleFile turns a name into a host
 * file. LoadLibrary resolves a directory path and loads the library or counts another reference to
 * it, and GetProcAddress searches either the registered lists or the library's symbols.
 */
#include "platform/kernel/module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "platform/host/codepage_1252.h"
#include "platform/kernel/dos_case.h"
#include "platform/kernel/dos_path.h"

namespace {

constexpr std::array<std::string_view, 3> kBuiltinNames = {"user", "kernel", "gdi"};
constexpr HINSTANCE kFirstBuiltin = 32;
constexpr HINSTANCE kFirstLoaded = kFirstBuiltin + kBuiltinNames.size();

struct Module {
  std::string host;
  std::string dos;
  void* library = nullptr;
  int refs = 0;
};

struct ModuleTable {
  std::map<HINSTANCE, Module> loaded;
  std::array<std::vector<BuiltinProc>, kBuiltinNames.size()> builtin;
  HINSTANCE next = kFirstLoaded;
};

ModuleTable& Modules() {
  static ModuleTable table;
  return table;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && DosEqualNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// The index of a built-in module name, or -1.
int BuiltinIndex(std::string_view name) {
  // "USER.EXE" and "user" both give 0; a name with a directory never matches.
  if (EndsWithNoCase(name, ".exe")) name.remove_suffix(4);
  for (std::size_t i = 0; i < kBuiltinNames.size(); ++i)
    if (DosEqualNoCase(name, kBuiltinNames[i])) return static_cast<int>(i);
  return -1;
}

bool HasDirectory(std::string_view name) { return name.find_first_of("\\/:") != name.npos; }

bool IsRegularFile(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Looks for the module's file names in one directory.
std::string FindInDirectory(std::string_view dirName, std::string_view file) {
  DosPath dir;
  if (ResolveDosPath(dirName.empty() ? "." : dirName, &dir) != 0 || !dir.directory) return {};
  std::string name(file);
  // Example: "GRAPH" becomes "GRAPH.exe" and tries "GRAPH.so", "libGRAPH.so", then "GRAPH.exe". A
  // name with any dot, such as "my.lib", gets no ".exe".
  if (name.find('.') == std::string::npos) name += ".exe";
  std::string base = name;
  if (EndsWithNoCase(base, ".exe") || EndsWithNoCase(base, ".dll")) base.resize(base.size() - 4);
  for (const std::string& candidate : {base + ".so", "lib" + base + ".so", name}) {
    std::string host = HostPathInDirectory(dir.host, candidate);
    if (IsRegularFile(host)) return host;
  }
  return {};
}

HINSTANCE NextHandle(ModuleTable& t) {
  for (int tries = 0; tries < 0x10000; ++tries) {
    HINSTANCE h = t.next;
    // Handles advance round-robin and wrap to 35 after 0xFFFF, so a freed handle is not handed out
    // again soon. A result of 0 means every handle is taken.
    t.next = t.next == 0xFFFF ? kFirstLoaded : static_cast<HINSTANCE>(t.next + 1);
    if (!t.loaded.count(h)) return h;
  }
  return 0;
}

int CopyOut(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace

std::string FindModuleFile(std::string_view name, std::string_view programPath) {
  if (name.empty()) return {};
  if (HasDirectory(name)) {
    // The separator stays in the directory part: "C:\APPS\GRAPH" searches "C:\APPS\" for "GRAPH",
    // and "C:GRAPH" searches "C:".
    std::size_t cut = name.find_last_of("\\/:");
    std::string_view dir = name.substr(0, cut + 1);
    return FindInDirectory(dir, name.substr(cut + 1));
  }
  while (true) {
    // An empty programPath still tries one element, the empty one, which means the current
    // directory. The first element that finds a file wins.
    std::size_t semi = programPath.find(';');
    std::string found = FindInDirectory(programPath.substr(0, semi), name);
    if (!found.empty() || semi == std::string_view::npos) return found;
    programPath.remove_prefix(semi + 1);
  }
}

bool IsBuiltinModuleName(std::string_view name) { return BuiltinIndex(name) >= 0; }

HINSTANCE LoadLibrary(const char* path) {
  if (!path) return 2;
  // Built-in names are recognized before any file lookup, so a bare "kernel" never reaches the
  // disk.
  if (int builtin = BuiltinIndex(path); builtin >= 0)
    return static_cast<HINSTANCE>(kFirstBuiltin + builtin);
  if (!HasDirectory(path)) return 2;
  DosPath file;
  if (ResolveDosPath(path, &file) != 0 || !file.exists) return 2;
  if (file.directory) return 11;
  ModuleTable& t = Modules();
  for (auto& [handle, module] : t.loaded) {
    // The same host file means the same module, whatever name it was loaded by; the match is a
    // linear scan.
    if (module.host == file.host) {
      ++module.refs;
      return handle;
    }
  }
  HINSTANCE handle = NextHandle(t);
  if (handle == 0) return 8;  // out of memory, as the table is full
  // The handle was taken before this call, so a failed load still advances the counter. RTLD_NOW
  // makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps this
  // library's symbols out of other libraries' lookups.
  void* library = dlopen(file.host.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return 11;
  t.loaded[handle] = Module{file.host, file.dos, library, 1};
  return handle;
}

void FreeLibrary(HINSTANCE module) {
  ModuleTable& t = Modules();
  auto it = t.loaded.find(module);
  // Unknown handles, built-in ones included, are ignored; the library is closed only when its
  // count reaches zero.
  if (it == t.loaded.end() || --it->second.refs > 0) return;
  dlclose(it->second.library);
  t.loaded.erase(it);
}

FARPROC GetProcAddress(HINSTANCE module, const char* name) {
  if (!name) return nullptr;
  ModuleTable& t = Modules();
  if (module >= kFirstBuiltin && module < kFirstLoaded) {
    for (const BuiltinProc& p : t.builtin[module - kFirstBuiltin])
      if (DosEqualNoCase(p.name, name)) return p.address;
    return nullptr;
  }
  auto it = t.loaded.find(module);
  if (it == t.loaded.end()) return nullptr;
  // Callers' names come from a language that ignores case: try the name as
  // given, then in upper and in lower case.
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  // Example: "MyProc" tries "MyProc", then "MYPROC", then the result of DosLower. The upper-casing
  // changes ASCII letters only.
  for (const std::string& candidate : {std::string(name), upper, DosLower(name)}) {
    if (void* symbol = dlsym(it->second.library, candidate.c_str()))
      return reinterpret_cast<FARPROC>(symbol);
  }
  return nullptr;
}

FARPROC GetProcAddress(HINSTANCE module, WORD ordinal) {
  // Ordinal 0 marks a name-only routine, so it never matches.
  if (module < kFirstBuiltin || module >= kFirstLoaded || ordinal == 0) return nullptr;
  for (const BuiltinProc& p : Modules().builtin[module - kFirstBuiltin])
    if (p.ordinal == ordinal) return p.address;
  return nullptr;
}

int GetModuleFileName(HINSTANCE module, char* buffer, int size) {
  if (module == 0) {
    char self[4096];
    // readlink does not NUL-terminate, so n bounds the string. The host path is converted to code
    // page 1252 before it is mapped to a DOS name.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 0;
    DosPath path;
    if (ResolveDosPath(Utf8To1252(std::string(self, static_cast<std::size_t>(n))), &path) != 0)
      return 0;
    return CopyOut(path.dos, buffer, size);
  }
  auto it = Modules().loaded.find(module);
  // Built-in handles are not in the loaded map, so they give 0.
  return it == Modules().loaded.end() ? 0 : CopyOut(it->second.dos, buffer, size);
}

bool RegisterBuiltinProcs(std::string_view module, const std::vector<BuiltinProc>& procs) {
  int index = BuiltinIndex(module);
  if (index < 0) return false;
  std::vector<BuiltinProc>& table = Modules().builtin[index];
  for (const BuiltinProc& proc : procs) {
    // Removing by name or by nonzero ordinal before appending keeps at most one entry per name and
    // per ordinal. This also holds within one procs list, where the later entry wins.
    std::erase_if(table, [&](const BuiltinProc& old) {
      return DosEqualNoCase(old.name, proc.name) || (proc.ordinal != 0 && old.ordinal == proc.ordinal);
    });
    table.push_back(proc);
  }
  return true;
}
