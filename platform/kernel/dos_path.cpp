/*
 * Keeps the drive table and turns DOS or native names into host paths. Table() builds the table on
 * first access from environment variables and the process's working directory, and later calls
 * read or change that one table. Resolve walks a name one component at a time and matches each
 * component against the real directory with MatchEntry. It then derives the full DOS name and
 * stats the result. ResolveDosPath and SetDosCurrentDir both go through it.
 */
#include "platform/kernel/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/host/codepage_1252.h"
#include "platform/kernel/dos_case.h"

namespace {

struct Drive {
  std::string root;                // absolute host directory; empty: no drive
  std::vector<std::string> cwd;    // current directory below the root (host names)
};

struct DriveTable {
  std::array<Drive, kDosDriveCount> drives;
  int current = 2;
};

DriveTable& RawTable() {
  static DriveTable table;
  return table;
}

DriveTable& Table() {
  static bool initialized = false;
  if (!initialized) {
    // The flag is set before the reset runs, and ResetDosDrives uses RawTable, so it never comes
    // back here.
    initialized = true;
    ResetDosDrives();
  }
  return RawTable();
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> SplitComponents(std::string_view s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || IsSeparator(s[i])) {
      if (i > start) parts.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// A root of "/" is dropped before joining so no path starts with "//"; "/" with no parts gives
// "/", and "/data" with {"x"} gives "/data/x".
std::string JoinHost(const std::string& root, const std::vector<std::string>& parts) {
  std::string path = root == "/" ? "" : root;
  for (const std::string& p : parts) path += "/" + p;
  return path.empty() ? "/" : path;
}

// The absolute form of a configured root without a trailing slash; empty when
// it is not absolute.
std::string NormalizeRoot(const std::string& root) {
  // Relative roots are refused; trailing slashes are stripped but "/" stays, so "/data//" gives
  // "/data".
  if (root.empty() || root[0] != '/') return {};
  std::string r = root;
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r;
}

// The host name in `dir` that stands for the Windows-1252 name `wanted`: the
// exact name when it exists, otherwise the byte-wise smallest name that
// differs from it only in case.
std::optional<std::string> MatchEntry(const std::string& dir, const std::string& wanted) {
  std::string exact = Utf8From1252(wanted);
  struct stat st;
  if (lstat(JoinHost(dir, {exact}).c_str(), &st) == 0) return exact;
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* e = readdir(d)) {
    std::string name = e->d_name;
    std::string asDos = Utf8To1252(name);
    // Skips host names whose bytes do not survive the round trip through Windows-1252, since a
    // program could never spell them.
    if (Utf8From1252(asDos) != name) continue;  // no Windows-1252 form
    if (DosEqualNoCase(asDos, wanted) && (!best || name < *best)) best = name;
  }
  closedir(d);
  return best;
}

bool ValidName(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20) return false;
    switch (c) {
      case '*': case '?': case '"': case '<': case '>': case '|':
        return false;
      case ':':
        // A colon is allowed only as the second byte, where it marks a drive.
        if (i != 1) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

int DriveLetterIndex(char c) {
  c = DosToLower(c);
  return c >= 'a' && c <= 'z' ? c - 'a' : -1;
}

// The drive whose root holds the host path (the longest such root), with
// the components below it; -1 when none does.
int DriveOfHostPath(const DriveTable& t, const std::string& host,
                    std::vector<std::string>* below) {
  int best = -1;
  std::size_t bestLength = 0;
  for (int i = 0; i < kDosDriveCount; ++i) {
    const std::string& root = t.drives[i].root;
    if (root.empty()) continue;
    // The host root "/" holds every path; any other root must be followed by "/", so "/data2" does
    // not count as below "/data".
    bool holds = root == "/" || host == root ||
                 (host.compare(0, root.size(), root) == 0 && host[root.size()] == '/');
    if (holds && (best < 0 || root.size() > bestLength)) {
      best = i;
      bestLength = root.size();
    }
  }
  if (best >= 0 && below) {
    std::string_view rest(host);
    rest.remove_prefix(t.drives[best].root == "/" ? 0 : bestLength);
    *below = SplitComponents(rest);
  }
  return best;
}

std::string DosName(int drive, const std::vector<std::string>& parts) {
  std::string dos = std::string(1, static_cast<char>('A' + drive)) + ":\\";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) dos += '\\';
    dos += Utf8To1252(parts[i]);
  }
  return dos;
}

// Maps the name (see ResolveDosPath) and gives the host names of its
// components below its drive's root.
unsigned Resolve(std::string_view name, DosPath* out, std::vector<std::string>* below) {
  if (!ValidName(name)) return kDosInvalidName;
  DriveTable& t = Table();
  std::string root;
  std::vector<std::string> parts;  // host names below the root
  int drive = -1;
  bool native = false;

  // A leading "/" is native only when its first component exists in the host root, matched without
  // regard to case; "/tmp/a" qualifies when /tmp exists, while "/DATA" with no such entry starts
  // at the current drive's root.
  if (name.size() >= 2 && name[1] == ':') {
    drive = DriveLetterIndex(name[0]);
    name.remove_prefix(2);
  } else if (name[0] == '/') {
    std::vector<std::string> first = SplitComponents(name.substr(0, name.find_first_of("\\/", 1)));
    native = !first.empty() && MatchEntry("/", first[0]).has_value();
  }
  if (native) {
    root = "/";
  } else {
    if (drive < 0) drive = t.current;
    if (drive < 0 || t.drives[drive].root.empty()) return kDosInvalidDrive;
    root = t.drives[drive].root;
    // Without a leading separator the walk starts from the drive's current directory, so "C:x" is
    // relative too.
    if (name.empty() || !IsSeparator(name[0])) parts = t.drives[drive].cwd;
  }

  // Walk the components; once one is missing, the rest cannot be looked up.
  std::size_t missingFrom = std::string::npos;
  for (const std::string& part : SplitComponents(name)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      // Climbing back to the first missing component makes lookups possible again: when "new" does
      // not exist, "new\..\old" drops "new" and looks up "old" for real.
      if (parts.size() <= missingFrom) missingFrom = std::string::npos;
      continue;
    }
    std::optional<std::string> found;
    if (missingFrom == std::string::npos) found = MatchEntry(JoinHost(root, parts), part);
    if (!found) {
      // Records the depth of the first missing component, so later components, which could not be
      // found anyway, are not looked up.
      if (missingFrom == std::string::npos) missingFrom = parts.size();
      found = Utf8From1252(DosLower(part));
    }
    parts.push_back(*found);
  }

  DosPath result;
  result.host = JoinHost(root, parts);
  if (native) {
    // A native path goes to the drive with the longest root that holds it: with C: at "/home/u",
    // "/home/u/x" shows as "C:\x". When no drive holds it, the DOS name is the host path itself.
    drive = DriveOfHostPath(t, result.host, below);
    result.dos = drive >= 0 ? DosName(drive, *below) : Utf8To1252(result.host);
  } else {
    *below = parts;
    result.dos = DosName(drive, parts);
  }
  result.drive = drive;
  struct stat st;
  result.exists = stat(result.host.c_str(), &st) == 0;
  result.directory = result.exists && S_ISDIR(st.st_mode);
  *out = std::move(result);
  return 0;
}

}  // namespace

unsigned ResolveDosPath(std::string_view name, DosPath* out) {
  std::vector<std::string> below;
  return Resolve(name, out, &below);
}

std::string HostPathInDirectory(const std::string& hostDir, std::string_view name) {
  std::string wanted(name);
  // Falls back to the lower-cased name when nothing matches, which is the same name Resolve gives
  // a missing component.
  return JoinHost(hostDir, {MatchEntry(hostDir, wanted).value_or(Utf8From1252(DosLower(wanted)))});
}

bool ConfigureDosDrive(int drive, const std::string& hostRoot) {
  if (drive < 0 || drive >= kDosDriveCount) return false;
  std::string root = NormalizeRoot(hostRoot);
  // An empty hostRoot removes the drive; a non-empty relative root is refused and changes nothing.
  if (!hostRoot.empty() && root.empty()) return false;
  Drive& d = Table().drives[drive];
  d.root = root;
  d.cwd.clear();
  return true;
}

std::string DosDriveRoot(int drive) {
  if (drive < 0 || drive >= kDosDriveCount) return {};
  return Table().drives[drive].root;
}

void ResetDosDrives() {
  DriveTable& t = RawTable();
  t = DriveTable{};
  const char* dataRoot = std::getenv("MORVANE_DATA_ROOT");
  const char* home = std::getenv("HOME");
  // MORVANE_DATA_ROOT wins, then HOME, then "/"; empty values count as unset, and a relative value
  // leaves C: unconfigured.
  std::string c = dataRoot && *dataRoot ? dataRoot : home && *home ? home : "/";
  t.drives[2].root = NormalizeRoot(c);
  t.drives[25].root = "/";
  if (const char* list = std::getenv("MORVANE_DRIVES")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      std::string_view item = rest.substr(0, rest.find(';'));
      rest.remove_prefix(std::min(rest.size(), item.size() + 1));
      if (item.size() >= 2 && item[1] == '=') {
        int drive = DriveLetterIndex(item[0]);
        // An item with an empty or relative directory clears the drive, because NormalizeRoot
        // returns empty for both.
        if (drive >= 0) t.drives[drive].root = NormalizeRoot(std::string(item.substr(2)));
      }
    }
  }

  t.current = -1;
  if (char* cwd = getcwd(nullptr, 0)) {
    std::vector<std::string> below;
    // The drive with the longest root holding the working directory becomes current, and the rest
    // of that path becomes its current directory.
    int drive = DriveOfHostPath(t, cwd, &below);
    std::free(cwd);
    if (drive >= 0) {
      t.current = drive;
      t.drives[drive].cwd = below;
    }
  }
  // Falls back to the first configured drive from C: onward; A: and B: are never picked here, and
  // current stays -1 when no drive is configured.
  for (int i = 2; t.current < 0 && i < kDosDriveCount; ++i)
    if (!t.drives[i].root.empty()) t.current = i;
}

int GetDosDrive() { return Table().current; }

bool SetDosDrive(int drive) {
  if (drive < 0 || drive >= kDosDriveCount || Table().drives[drive].root.empty()) return false;
  Table().current = drive;
  return true;
}

bool GetDosCurrentDir(int drive, std::string* dosDir) {
  if (drive < 0 || drive >= kDosDriveCount || Table().drives[drive].root.empty()) return false;
  *dosDir = DosName(drive, Table().drives[drive].cwd);
  return true;
}

unsigned SetDosCurrentDir(std::string_view name) {
  DosPath path;
  std::vector<std::string> below;
  if (unsigned err = Resolve(name, &path, &below)) return err;
  // A native path outside every drive has drive -1, so it cannot become a current directory.
  if (!path.directory || path.drive < 0) return kDosPathNotFound;
  Table().drives[path.drive].cwd = below;
  return 0;
}
