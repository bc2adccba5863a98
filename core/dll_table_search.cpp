// Finding a library's file along the program path.
#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/dll_table.h"

namespace mvn {
namespace {

// Null until SetLibraryDirectoryMapper is called; HostDirectory then understands only "." and
// native absolute directories.
DirectoryMapper& Mapper() {
  static DirectoryMapper mapper = nullptr;
  return mapper;
}

// ASCII-only case folding, matching the conversions used for routine names in dll_table.cpp.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && EqualNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// The host directory of one program path element; empty when it cannot be
// understood.
std::string HostDirectory(std::string_view element) {
  // An empty element, as in "C:\;;D:\", means the current directory, as "." does.
  if (element.empty() || element == ".") return ".";
  // Once a mapper is set, every other element goes through it, native absolute ones included; an
  // empty answer makes the element match nothing.
  if (Mapper() != nullptr) return Mapper()(element);
  if (element.front() == '/') return std::string(element);
  return {};
}

// The absolute path of an existing regular file, or empty.
std::string AbsoluteFile(const std::string& path) {
  struct stat st;
  // Directories and missing files are rejected; realpath resolves symbolic links so that
  // OpenLibrary's slot lookup compares one canonical path.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return {};
  return resolved;
}

// The directory entry that matches `wanted` without regard to case; an
// exact match wins over the others.
std::string MatchEntry(const std::string& directory, std::string_view wanted) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (const dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    // A case-insensitive match is kept but the scan goes on: with entries "FOO.so" and "foo.so",
    // wanted "foo.so" gives "foo.so" whatever order readdir returns.
    if (!EqualNoCase(name, wanted)) continue;
    found = name;
    if (name == wanted) break;
  }
  closedir(dir);
  return found;
}

std::string FindInDirectory(std::string_view element, std::string_view file) {
  const std::string directory = HostDirectory(element);
  if (directory.empty() || file.empty()) return {};
  std::string name(file);
  // For "graph": name "graph.exe", base "graph", candidates "graph.so", "libgraph.so",
  // "graph.exe"; "a.b" keeps base "a.b".
  if (name.find('.') == std::string::npos) name += ".exe";
  std::string base = name;
  if (EndsWithNoCase(base, ".exe") || EndsWithNoCase(base, ".dll")) base.resize(base.size() - 4);
  const std::array<std::string, 3> candidates = {base + ".so", "lib" + base + ".so", name};
  for (const std::string& candidate : candidates) {
    const std::string entry = MatchEntry(directory, candidate);
    if (entry.empty()) continue;
    // A matching entry that is not a regular file moves on to the next candidate.
    std::string path = AbsoluteFile(directory + "/" + entry);
    if (!path.empty()) return path;
  }
  return {};
}

}  // namespace

void SetLibraryDirectoryMapper(DirectoryMapper mapper) { Mapper() = mapper; }

std::string FindLibraryFile(std::string_view name, std::string_view program_path) {
  if (name.empty()) return {};
  // "C:\APPS\GRAPH.DLL" splits into directory "C:\APPS\" and file "GRAPH.DLL"; "C:GRAPH" into "C:"
  // and "GRAPH".
  const std::size_t cut = name.find_last_of("\\/:");
  if (cut != std::string_view::npos) {
    std::string_view directory = name.substr(0, cut + 1);
    // A native directory keeps its meaning without its final separator.
    if (directory.size() > 1 && directory.front() == '/') directory.remove_suffix(1);
    return FindInDirectory(directory, name.substr(cut + 1));
  }
  // Elements are tried left to right and the first hit wins; an empty program path still gives one
  // try, in the current directory.
  while (true) {
    const std::size_t semicolon = program_path.find(';');
    std::string found = FindInDirectory(program_path.substr(0, semicolon), name);
    if (!found.empty() || semicolon == std::string_view::npos) return found;
    program_path.remove_prefix(semicolon + 1);
  }
}

}  // namespace mvn
