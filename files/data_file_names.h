// The names of data files: a name is resolved against the directory list of
// _LoadDir the way FileOpen, FileDelete, FileQ and FileMakeName need it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mvn {

struct DataFileName {
  std::string full;  // the full DOS name as the platform spells it
  bool exists = false;
  bool directory = false;
};

// How a name without a drive or a leading separator finds its directory.
enum class NameSearch {
  kFirstDirectory,  // the first directory of the list
  kExisting,        // the first directory holding the name, else the first
};

// Resolves `name` in `directories` (a ";" list; an empty entry or "." is
// the current directory). A name that starts with a separator or a drive
// and colon is taken as it is. Nothing when the name cannot be a file name.
std::optional<DataFileName> ResolveNameIn(std::string_view name, std::string_view directories, NameSearch search);
// The same against _LoadDir.
std::optional<DataFileName> ResolveDataFileName(std::string_view name, NameSearch search);

// The name as the program sees it: the full name in lower case.
std::string ShownFileName(const DataFileName& name);

}  // namespace mvn
