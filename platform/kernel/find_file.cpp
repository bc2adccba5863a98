/*
 * Lists a directory for a DOS wildcard pattern. DosFindFirst splits the pattern into a directory,
 * resolved with ResolveDosPath, and a last component. It reads every matching entry at once and
 * sorts them in descending order, so the smallest name sits at the back. DosFindNext then pops the
 * next entry from that same vector, so changes made to the directory after the first call are not
 * seen.
 */
#include "platform/kernel/find_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/host/codepage_1252.h"
#include "platform/kernel/dos_case.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/file_time.h"

namespace {

struct NameParts {
  std::string_view base;
  std::string_view ext;
};

NameParts Split(std::string_view name) {
  std::size_t dot = name.rfind('.');
  // A leading period or ".." gives no extension, so ".profile" is all base; "a.b.c" splits into
  // "a.b" and "c".
  if (dot == std::string_view::npos || dot == 0 || name == "..") return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// Matches one part: "*" any run, "?" one character or, at the end of the
// name part, nothing.
bool MatchPart(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  char p = pattern.front();
  if (p == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip)
      if (MatchPart(pattern.substr(1), name.substr(skip))) return true;
    return false;
  }
  // At the end of the name only "?" can still match, matching nothing; "*" was handled above.
  if (name.empty()) return p == '?' && MatchPart(pattern.substr(1), name);
  if (p != '?' && DosToLower(p) != DosToLower(name.front())) return false;
  return MatchPart(pattern.substr(1), name.substr(1));
}

// The directory part of a pattern ("." when there is none) and its last
// component.
void SplitPattern(std::string_view pattern, std::string* dir, std::string* file) {
  std::size_t cut = pattern.find_last_of("\\/");
  // A bare drive such as "D:*.txt" is cut after the colon, giving directory "D:" (that drive's
  // current directory) and file "*.txt".
  if (cut == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') cut = 1;
  if (cut == std::string_view::npos) {
    *dir = ".";
    *file = std::string(pattern);
    return;
  }
  *dir = std::string(pattern.substr(0, cut + 1));
  *file = std::string(pattern.substr(cut + 1));
}

BYTE AttributesOf(const std::string& host, const std::string& name, const struct stat& st) {
  BYTE attrib = _A_NORMAL;
  if (S_ISDIR(st.st_mode)) attrib |= _A_SUBDIR;
  if (name.size() > 1 && name[0] == '.' && name != "..") attrib |= _A_HIDDEN;
  // Read-only reflects whether this process may write the entry, not the permission bits alone.
  if (access(host.c_str(), W_OK) != 0) attrib |= _A_RDONLY;
  return attrib;
}

}  // namespace

bool DosWildcardMatch(std::string_view pattern, std::string_view name) {
  NameParts p = Split(pattern);
  NameParts n = Split(name);
  return MatchPart(p.base, n.base) && MatchPart(p.ext, n.ext);
}

unsigned DosFindFirst(const char* pattern, unsigned attributes, DosFindData* data) {
  std::string dirName;
  std::string filePattern;
  SplitPattern(pattern ? pattern : "", &dirName, &filePattern);
  DosPath dir;
  if (unsigned err = ResolveDosPath(dirName, &dir)) return err;
  if (!dir.directory) return kDosPathNotFound;
  // At a drive root or the host root, "." and ".." are left out.
  bool atRoot = dir.host == "/" || (dir.drive >= 0 && dir.host == DosDriveRoot(dir.drive));

  std::vector<DosFileInfo> found;
  if (DIR* d = opendir(dir.host.c_str())) {
    while (const dirent* e = readdir(d)) {
      std::string hostName = e->d_name;
      std::string name = Utf8To1252(hostName);
      if (Utf8From1252(name) != hostName) continue;
      if (atRoot && (name == "." || name == "..")) continue;
      if (!DosWildcardMatch(filePattern, name)) continue;
      std::string host = (dir.host == "/" ? "" : dir.host) + "/" + hostName;
      struct stat st;
      if (stat(host.c_str(), &st) != 0) continue;
      DosFileInfo info;
      info.name = name;
      info.attrib = AttributesOf(host, name, st);
      // A directory or hidden entry is dropped unless all its bits are among the requested
      // attributes, so a hidden directory needs both; read-only never hides an entry.
      if (info.attrib & (_A_SUBDIR | _A_HIDDEN) & ~attributes) continue;
      info.size = S_ISDIR(st.st_mode) ? 0
                  : st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu
                                            : static_cast<DWORD>(st.st_size);
      DosPackHostTime(st.st_mtime, &info.wr_date, &info.wr_time);
      found.push_back(std::move(info));
    }
    closedir(d);
  }
  if (found.empty()) return kDosFileNotFound;
  // Sorted in descending byte order, so pop_back hands out names in ascending order.
  std::sort(found.begin(), found.end(),
            [](const DosFileInfo& a, const DosFileInfo& b) { return a.name > b.name; });
  data->found = std::move(found.back());
  found.pop_back();
  data->rest = std::move(found);
  return 0;
}

unsigned DosFindNext(DosFindData* data) {
  if (data->rest.empty()) return kDosNoMoreFiles;
  data->found = std::move(data->rest.back());
  data->rest.pop_back();
  return 0;
}
