// The table of loaded libraries.
#include "core/dll_table.h"

#include <dlfcn.h>

#include <array>
#include <string>

#include "core/system_modules.h"
#include "runtime/reporting.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

struct LoadedLibrary {
  std::string path;  // absolute host path; empty for a free slot
  void* handle = nullptr;
};

// A function-local static, so the table exists at its first use from any file; a slot is free when
// its handle is null.
std::array<LoadedLibrary, kMaxLoadedLibraries>& Libraries() {
  static std::array<LoadedLibrary, kMaxLoadedLibraries> libraries;
  return libraries;
}

// Exact path comparison suffices because FindLibraryFile returns realpath results, so one file
// reached through different program path elements maps to one slot.
int SlotOf(const std::string& path) {
  auto& libraries = Libraries();
  for (std::size_t i = 0; i < libraries.size(); ++i) {
    if (libraries[i].handle != nullptr && libraries[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

// ASCII only: other bytes are kept, so the spellings tried in FindLibraryEntry do not depend on
// the locale.
std::string Capitals(std::string_view name) {
  std::string text(name);
  for (char& c : text) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  return text;
}

std::string Lower(std::string_view name) {
  std::string text(name);
  for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  return text;
}

}  // namespace

LibraryRef OpenLibrary(std::string_view name) {
  // System module names are checked before any file search, so they never use a slot or count
  // toward the limit of 32.
  if (int module = SystemModuleIndex(name); module >= 0) return {true, module};
  const std::string text(name);
  const std::string path = FindLibraryFile(name, Runtime().search_path_with_runtime);
  if (path.empty()) {
    ReportError(1516, text);
    return {};
  }
  // An already loaded file reuses its slot without a second dlopen, so repeated declarations of
  // one library take one slot.
  if (int slot = SlotOf(path); slot >= 0) return {false, slot};
  int slot = -1;
  for (std::size_t i = 0; i < Libraries().size() && slot < 0; ++i) {
    if (Libraries()[i].handle == nullptr) slot = static_cast<int>(i);
  }
  if (slot < 0) {
    ReportError(1514);
    return {};
  }
  // RTLD_NOW resolves every symbol at load time, so a library with unresolved dependencies fails
  // here with 1516 rather than at a later call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    ReportError(1516, text);
    return {};
  }
  // The slot is filled only after dlopen succeeds, so every failure path leaves the table
  // unchanged.
  Libraries()[static_cast<std::size_t>(slot)] = {path, handle};
  return {false, slot};
}

void* FindLibraryEntry(LibraryRef library, std::string_view name, int ordinal) {
  if (!library.IsOpen()) return nullptr;
  if (library.system) return FindSystemEntry(library.index, name, ordinal);
  const LoadedLibrary& loaded = Libraries()[static_cast<std::size_t>(library.index)];
  if (ordinal != 0 || loaded.handle == nullptr || name.empty()) return nullptr;
  // For "GetValue" this tries "GetValue", "GETVALUE" and "getvalue"; any other mixed-case spelling
  // in the library is not found.
  for (const std::string& candidate : {std::string(name), Capitals(name), Lower(name)}) {
    if (void* address = dlsym(loaded.handle, candidate.c_str())) return address;
  }
  return nullptr;
}

namespace {

LibraryHooks& Hooks() {
  static LibraryHooks hooks;
  return hooks;
}

}  // namespace

void FreeAllLibraries() {
  auto& libraries = Libraries();
  for (std::size_t i = 0; i < libraries.size(); ++i) {
    if (libraries[i].handle == nullptr) continue;
    // The hook runs while the handle is still open, so it can still reach the library's routines.
    if (Hooks().unloading) Hooks().unloading({false, static_cast<int>(i)});
    dlclose(libraries[i].handle);
    libraries[i] = {};
  }
}

void SetLibraryHooks(const LibraryHooks& hooks) { Hooks() = hooks; }

const LibraryHooks& CurrentLibraryHooks() { return Hooks(); }

// Counts occupied table slots only; system modules are never counted.
int LoadedLibraryCount() {
  int count = 0;
  for (const LoadedLibrary& library : Libraries()) count += library.handle != nullptr ? 1 : 0;
  return count;
}

}  // namespace mvn
