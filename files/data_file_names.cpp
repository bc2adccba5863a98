/*
 * Turns a data file name into a full DOS name with its exists and directory flags. A name with a
 * drive and colon or a leading separator is resolved on its own; any other is joined to each entry
 * of a ";" list in turn, and entries that ResolveDosPath rejects are skipped. kFirstDirectory
 * takes the first entry that resolves; kExisting takes the first where the file exists, else that
 * first one.
 */
#include "files/data_file_names.h"

#include "platform/kernel/dos_case.h"
#include "platform/kernel/dos_path.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

bool IsRooted(std::string_view name) {
  return (name.size() >= 2 && name[1] == ':') || (!name.empty() && (name[0] == '\\' || name[0] == '/'));
}

std::optional<DataFileName> Resolve(const std::string& name) {
  DosPath path;
  if (ResolveDosPath(name, &path) != 0) return std::nullopt;
  return DataFileName{path.dos, path.exists, path.directory};
}

// An empty entry or "." leaves the name bare. A separator is added only when the entry lacks a
// trailing \, / or colon, so "data" gives "data\a.dat" but "C:" gives "C:a.dat".
std::string InDirectory(std::string_view directory, std::string_view name) {
  if (directory.empty() || directory == ".") return std::string(name);
  std::string joined(directory);
  const char last = joined.back();
  if (last != '\\' && last != '/' && last != ':') joined += '\\';
  joined += name;
  return joined;
}

}  // namespace

std::optional<DataFileName> ResolveNameIn(std::string_view name, std::string_view directories, NameSearch search) {
  if (name.empty()) return std::nullopt;
  if (IsRooted(name)) return Resolve(std::string(name));
  std::optional<DataFileName> first;
  std::size_t begin = 0;
  // The <= lets a trailing ";" give one last empty entry, the current directory: "a;b;" tries a,
  // then b, then the current directory.
  while (begin <= directories.size()) {
    std::size_t end = directories.find(';', begin);
    if (end == std::string_view::npos) end = directories.size();
    const std::string_view directory = directories.substr(begin, end - begin);
    begin = end + 1;
    auto resolved = Resolve(InDirectory(directory, name));
    if (!resolved) continue;  // a directory entry that names no place
    if (!first) first = resolved;
    if (search == NameSearch::kFirstDirectory || resolved->exists) return resolved;
  }
  return first;
}

std::optional<DataFileName> ResolveDataFileName(std::string_view name, NameSearch search) {
  return ResolveNameIn(name, Runtime().search_path, search);
}

std::string ShownFileName(const DataFileName& name) { return DosLower(name.full); }

}  // namespace mvn
