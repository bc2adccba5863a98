/*
 * Implements the profile calls on top of IniDocument. Every call reads the whole file afresh, and
 * every write builds the new text and hands it to ReplaceHostFile, so nothing is cached between
 * calls. WinIniPath locates win.ini, and a private profile named without a directory lives in the
 * same directory; other names go through the DOS path mapping. A missing file reads as an empty
 * one.
 */
#include "platform/kernel/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/kernel/dos_path.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/replace_file.h"

namespace {

std::string& WinIniOverride() {
  static std::string path;
  return path;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  // Examples: "/a/b" gives "/a", "/a" gives "/", and "b" gives ".".
  return slash == 0 ? "/" : slash == std::string::npos ? "." : path.substr(0, slash);
}

// Creates a directory and its missing parents (for the configuration
// directory, which a fresh account does not have yet).
void MakeDirectories(const std::string& dir) {
  struct stat st;
  if (dir.empty() || stat(dir.c_str(), &st) == 0) return;
  // Recursion ends at a directory that exists, at worst "/" or ".". mkdir failures are ignored,
  // and the umask trims the 0777 mode.
  MakeDirectories(DirectoryOf(dir));
  mkdir(dir.c_str(), 0777);
}

// The host path of a private profile; empty when the name cannot be mapped.
std::string PrivateProfilePath(const char* fileName) {
  if (!fileName || !*fileName) return {};
  std::string_view name(fileName);
  if (name.find_first_of("\\/:") == std::string_view::npos)
    return HostPathInDirectory(DirectoryOf(WinIniPath()), name);
  DosPath path;
  if (ResolveDosPath(name, &path) != 0) return {};
  return path.host;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char chunk[8192];
  ssize_t n;
  while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
  close(fd);
  // A failed read makes the whole file count as unreadable; the bytes read so far are discarded.
  if (n < 0) return std::nullopt;
  return text;
}

// Copies a NUL-separated list of names, ended by a second NUL, cut to fit.
int CopyNameList(const std::vector<std::string>& names, char* buffer, int size) {
  if (size <= 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  std::string list;
  // Example: names "abc" and "de" form "abc\0de\0" (7 bytes). With size 8, the final NUL lands at
  // index 7 and 7 is returned. An empty list still writes two NULs.
  for (const std::string& n : names) list += n + '\0';
  std::size_t room = static_cast<std::size_t>(size) - 1;  // the final NUL
  if (list.size() <= room) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    if (list.empty() && size > 1) buffer[1] = '\0';
    return static_cast<int>(list.size());
  }
  // With size 5, only "abc" is copied and indices 3 and 4 get NULs, so a cut list still ends in
  // two NULs and its last name may be partial; 3 is returned.
  std::memcpy(buffer, list.data(), room - 1);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

int CopyString(std::string_view text, char* buffer, int size) {
  if (size <= 0) return 0;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int GetString(const std::string& path, const char* section, const char* key,
              const char* defaultValue, char* buffer, int size) {
  if (!buffer) return 0;
  // An unmappable name or a missing file reads as an empty document, so the default comes back.
  IniDocument doc(path.empty() ? std::string() : ReadWholeFile(path).value_or(""));
  if (!section) return CopyNameList(doc.Sections(), buffer, size);
  if (!key) return CopyNameList(doc.Keys(section), buffer, size);
  std::optional<std::string> value = doc.Value(section, key);
  return CopyString(value ? *value : defaultValue ? defaultValue : "", buffer, size);
}

UINT GetInt(const std::string& path, const char* section, const char* key, int defaultValue) {
  if (!section || !key || path.empty()) return static_cast<UINT>(defaultValue);
  IniDocument doc(ReadWholeFile(path).value_or(""));
  std::optional<std::string> value = doc.Value(section, key);
  if (!value) return static_cast<UINT>(defaultValue);
  UINT n = 0;
  for (char c : *value) {
    // Only leading decimal digits count: "12abc" gives 12, while "-5", "x" or an empty value give
    // 0 instead of the default. Large values wrap modulo UINT.
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<UINT>(c - '0');
  }
  return n;
}

BOOL Write(const std::string& path, const char* section, const char* key, const char* value) {
  // All three NULL asks to flush a cache, which there is none of.
  if (!section) return !key && !value ? TRUE : FALSE;
  if (path.empty()) return FALSE;
  std::optional<std::string> old = ReadWholeFile(path);
  IniDocument doc(old.value_or(""));
  if (!key) {
    // Deleting a section or key that is not there succeeds without touching the file.
    if (!doc.DeleteSection(section)) return TRUE;
  } else if (!value) {
    if (!doc.DeleteKey(section, key)) return TRUE;
  } else {
    doc.SetValue(section, key, value);
  }
  // The whole text is rewritten even for a one-line change; any ReplaceHostFile result other than
  // kReplaced counts as failure.
  return ReplaceHostFile(path, doc.Text()) == ReplaceResult::kReplaced ? TRUE : FALSE;
}

}  // namespace

std::string WinIniPath() {
  if (!WinIniOverride().empty()) return WinIniOverride();
  // The order is: the SetWinIniPath override, then this environment variable, then XDG_CONFIG_HOME
  // when it is absolute, then HOME with "/.config". An unset HOME gives a path under "/.config".
  if (const char* env = std::getenv("MORVANE_WIN_INI"); env && *env) return env;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base = config && *config == '/' ? config : std::string();
  if (base.empty()) {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : "") + "/.config";
  }
  return base + "/morvane/win.ini";
}

void SetWinIniPath(const std::string& hostPath) { WinIniOverride() = hostPath; }

int GetProfileString(const char* section, const char* key, const char* defaultValue,
                     char* buffer, int size) {
  return GetString(WinIniPath(), section, key, defaultValue, buffer, size);
}

UINT GetProfileInt(const char* section, const char* key, int defaultValue) {
  return GetInt(WinIniPath(), section, key, defaultValue);
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
  MakeDirectories(DirectoryOf(WinIniPath()));
  return Write(WinIniPath(), section, key, value);
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName) {
  return GetString(PrivateProfilePath(fileName), section, key, defaultValue, buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                          const char* fileName) {
  return GetInt(PrivateProfilePath(fileName), section, key, defaultValue);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
  std::string_view name(fileName ? fileName : "");
  // Only bare names land in win.ini's directory, so only then is that directory created; for a
  // name with a directory, the directory must already exist.
  if (!name.empty() && name.find_first_of("\\/:") == std::string_view::npos)
    MakeDirectories(DirectoryOf(WinIniPath()));
  return Write(PrivateProfilePath(fileName), section, key, value);
}
