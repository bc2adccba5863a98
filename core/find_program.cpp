/*
 * Locates a program, or another file named by a program, by looking in two places. The application
 * file's directory, when the host supplies one, is searched first. After that, the files reached
 * through the host's resolve hook along the runtime search path are tried. FindProgram returns a
 * source-table index, retaining a source already loaded under the same key instead of adding
 * another. A program found in the directory is keyed by "exe:" plus its directory name, and one
 * found on disk by its lowercase full name. ReadProgramPathFile returns raw bytes read from the
 * application file or from the resolved host path.
 */
#include "core/find_program.h"

#include <fstream>
#include <iterator>

#include "core/source_table.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

constexpr std::size_t kMaxDirectoryName = 12;

// Changes ASCII letters only; all other bytes are left as they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Only the part after the last separator counts. "dir.x\prog" has no period and so gets an
// extension.
bool HasPeriod(std::string_view name) {
  const std::size_t last_separator = name.find_last_of("\\/:");
  const std::string_view file = last_separator == std::string_view::npos ? name : name.substr(last_separator + 1);
  return file.find('.') != std::string_view::npos;
}

std::string WithExtension(std::string_view name, std::string_view extension) {
  std::string full(name);
  if (!HasPeriod(name)) full += extension;
  return full;
}

// A drive letter ("c:...") or a leading slash or backslash skips the search path.
bool Absolute(std::string_view name) {
  return (name.size() >= 2 && name[1] == ':') || (!name.empty() && (name[0] == '\\' || name[0] == '/'));
}

// The full DOS name (and the host path) of the first existing file along
// the program path; a name with a drive or a leading backslash is taken as
// it is.
std::string DiskName(std::string_view name, std::string_view extension = ".mvn",
                     std::string* host_path = nullptr) {
  // Without a resolve hook no name can be formed, and the empty result means not found.
  const ProgramFiles& files = CurrentProgramFiles();
  if (files.resolve == nullptr) return {};
  const std::string file = WithExtension(name, extension);
  std::string host;
  std::string full;
  bool exists = false;
  if (!Absolute(name)) {
    const std::string& path = Runtime().search_path_with_runtime;
    std::size_t begin = 0;
    // The loop splits the path at ';', and `<=` lets the last segment be tried. Empty segments are
    // skipped, and "." stands for no prefix. "c:\lib;." tries "c:\lib\prog.mvn" and then
    // "prog.mvn".
    while (begin <= path.size()) {
      std::size_t end = path.find(';', begin);
      if (end == std::string::npos) end = path.size();
      std::string directory = path.substr(begin, end - begin);
      begin = end + 1;
      if (directory.empty()) continue;
      if (directory == ".") directory.clear();
      if (!directory.empty() && directory.back() != '\\' && directory.back() != '/' && directory.back() != ':')
        directory += '\\';
      if (files.resolve(directory + file, &host, &full, &exists) && exists) {
        if (host_path) *host_path = host;
        return Lower(full);
      }
    }
  }
  // When no directory holds the file, the name is resolved as it stands even if it does not exist.
  // In that case `host_path` is left empty.
  if (!files.resolve(file, &host, &full, &exists)) return {};
  if (host_path) *host_path = exists ? host : std::string();
  return Lower(full);
}

}  // namespace

std::string DirectoryLookupName(std::string_view name, std::string_view extension) {
  const std::size_t separator = name.find_last_of("\\:");
  std::string_view file = separator == std::string_view::npos ? name : name.substr(separator + 1);
  // The name is cut to 12 characters before the extension is added. "C:\APPS\VERYLONGNAMES"
  // becomes "verylongname.mvn". Unlike HasPeriod, a forward slash is not a separator here.
  file = file.substr(0, std::min(file.size(), kMaxDirectoryName));
  return WithExtension(Lower(file), extension);
}

int FindProgram(std::string_view name) {
  const ProgramFiles& files = CurrentProgramFiles();
  const ApplicationDirectory* directory = files.directory != nullptr ? files.directory() : nullptr;
  if (directory != nullptr) {
    if (const DirectoryEntry* entry = directory->find(DirectoryLookupName(name))) {
      // A source already loaded from the application file gets one more reference instead of a new
      // entry.
      if (const int index = FindSource("exe:" + entry->name)) {
        RetainSource(index, 1);
        return index;
      }
      return NewStoredSource(*entry);
    }
  }
  const std::string full = DiskName(name);
  if (full.empty()) return 0;
  if (const int index = FindSource(full)) {
    RetainSource(index, 1);
    return index;
  }
  return NewSource(kNamedSource, full);
}

std::optional<std::vector<std::uint8_t>> ReadProgramPathFile(std::string_view name, std::string_view extension) {
  const ProgramFiles& files = CurrentProgramFiles();
  const ApplicationDirectory* directory = files.directory != nullptr ? files.directory() : nullptr;
  ByteSource* app = files.app_file != nullptr ? files.app_file() : nullptr;
  if (directory != nullptr && app != nullptr) {
    if (const DirectoryEntry* entry = directory->find(DirectoryLookupName(name, extension))) {
      std::vector<std::uint8_t> bytes(entry->size);
      // A read failure returns nothing and does not fall back to the disk.
      if (!app->read_at(entry->offset, bytes)) return std::nullopt;
      return bytes;
    }
  }
  std::string host;
  // An empty host path means the name resolved to a file that does not exist.
  if (DiskName(name, extension, &host).empty() || host.empty()) return std::nullopt;
  std::ifstream in(host, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace mvn
