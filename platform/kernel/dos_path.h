// DOS names for host files: drives, current directories and the mapping of
// a DOS path to the host path that everything touching files goes through.
//
// Names are Windows-1252 byte strings, as programs hold them; host names are
// UTF-8. A drive is a configured host directory. By default C: is the data
// root (MORVANE_DATA_ROOT, else the user's home directory) and Z: is the
// host root "/"; MORVANE_DRIVES="C=/path;D=/other" adds or replaces drives
// (an empty directory removes one).
//
// Which names are which:
//  - "x:..." names drive x (any case);
//  - a name starting with "/" is a native absolute path when its first
//    component exists in the host root (so "/tmp/a" and "/home/u/b" are host
//    paths); otherwise, and always for a name starting with "\", it starts
//    at the root of the current drive;
//  - any other name is relative to the current directory of its drive.
// "\" and "/" both separate components; "." and empty components are
// dropped and ".." goes up, never above the drive root (the host root for
// native paths).
//
// Each component is looked up without regard to case: an exact match wins,
// otherwise the byte-wise smallest of the names that differ only in case.
// A component that does not exist is kept in lower case, which is the name
// a new file or directory gets. Host names that have no Windows-1252 form
// only match exactly.
#pragma once

#include <string>
#include <string_view>

// The full DOS name of a path: "C:\DATA\X" style, with the drive letter in
// upper case and the components as the host spells them.
struct DosPath {
  std::string host;      // absolute host path (UTF-8)
  std::string dos;       // full DOS name (Windows-1252)
  int drive = -1;        // 0 = A: ...; -1 when no drive holds a native path
  bool exists = false;   // the host path exists
  bool directory = false;
};

// DOS error codes of failed lookups and file operations.
constexpr unsigned kDosFileNotFound = 2;
constexpr unsigned kDosPathNotFound = 3;
constexpr unsigned kDosTooManyFiles = 4;
constexpr unsigned kDosAccessDenied = 5;
constexpr unsigned kDosInvalidDrive = 15;
constexpr unsigned kDosNoMoreFiles = 18;
constexpr unsigned kDosFileExists = 80;
constexpr unsigned kDosInvalidName = 123;

// Maps a DOS or native name. Fails with kDosInvalidDrive for a drive that is
// not configured and kDosInvalidName for an empty name or one that holds a
// wildcard, NUL or control character. The result need not exist.
unsigned ResolveDosPath(std::string_view name, DosPath* out);

// The host path of the file `name` (one component) in a host directory,
// looked up without regard to case as above.
std::string HostPathInDirectory(const std::string& hostDir, std::string_view name);

// Drives are numbered 0 = A: to 25 = Z:.
constexpr int kDosDriveCount = 26;
// Makes `hostRoot` (an absolute host path) the root of the drive, or removes
// the drive when it is empty; the drive's current directory becomes its root.
bool ConfigureDosDrive(int drive, const std::string& hostRoot);
std::string DosDriveRoot(int drive);  // empty when not configured
// Back to the defaults and MORVANE_DRIVES; the current drive and directories
// follow the process's working directory when a drive holds it, else C:\.
void ResetDosDrives();

int GetDosDrive();
bool SetDosDrive(int drive);
// The current directory of a drive as a full DOS name ("C:\" or "C:\DATA").
// Returns false when the drive is not configured.
bool GetDosCurrentDir(int drive, std::string* dosDir);
// Makes an existing directory the current directory of its drive (the
// current drive does not change). Returns 0 or a DOS error code.
unsigned SetDosCurrentDir(std::string_view name);
