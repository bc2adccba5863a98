/*
 * WinExec splits the command line with SplitCommandLine, finds the program file with FindProgram,
 * checks that the file is executable and starts it detached through QProcess. FindProgram maps a
 * name that has a directory through the DOS path layer; otherwise it searches a fixed list of
 * directories. In each directory it tries the name with and without its DOS extension. Failures
 * return the header's codes: file not found, path not found, or an invalid program when the file
 * cannot be executed or started.
 */
#include "platform/kernel/process_exec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include "platform/host/codepage_1252.h"
#include "platform/kernel/dos_case.h"
#include "platform/kernel/dos_path.h"

namespace {

bool IsRegularFile(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names a program may have on disk: as given, and without a DOS
// program extension.
std::vector<std::string> DiskNames(const std::string& name) {
  std::vector<std::string> names{name};
  if (name.size() > 4) {
    std::string ext = DosLower(std::string_view(name).substr(name.size() - 4));
    // Example: "EDIT.COM" gives "EDIT.COM", then "EDIT". The extension test ignores case, and a
    // name of four bytes or fewer, such as ".exe", is not cut.
    if (ext == ".exe" || ext == ".com") names.push_back(name.substr(0, name.size() - 4));
  }
  return names;
}

std::string FindInHostDirectory(const std::string& dir, const std::string& name) {
  for (const std::string& candidate : DiskNames(name)) {
    std::string host = HostPathInDirectory(dir, candidate);
    if (IsRegularFile(host)) return host;
  }
  return {};
}

std::string OwnDirectory() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string path(self, static_cast<std::size_t>(n));
  // Gives the running program's directory without the file name, or empty when readlink fails.
  return path.substr(0, path.rfind('/'));
}

std::string CurrentHostDirectory() {
  DosPath cwd;
  return ResolveDosPath(".", &cwd) == 0 && cwd.directory ? cwd.host : std::string();
}

// The host file of the program, or empty with the reason in `error`.
std::string FindProgram(const std::string& name, UINT* error) {
  *error = kExecFileNotFound;
  if (name.find_first_of("\\/:") != std::string::npos) {
    std::size_t cut = name.find_last_of("\\/:");
    DosPath dir;
    if (ResolveDosPath(name.substr(0, cut + 1), &dir) != 0 || !dir.directory) {
      *error = kExecPathNotFound;
      return {};
    }
    return FindInHostDirectory(dir.host, name.substr(cut + 1));
  }
  // This order decides which copy runs: the current directory, then the program's own directory,
  // then PATH. Relative and empty PATH elements are skipped, and so are directories that could not
  // be determined.
  std::vector<std::string> dirs{CurrentHostDirectory(), OwnDirectory()};
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest(path);
    while (!rest.empty()) {
      std::string_view dir = rest.substr(0, rest.find(':'));
      if (!dir.empty() && dir[0] == '/') dirs.emplace_back(dir);
      rest.remove_prefix(std::min(rest.size(), dir.size() + 1));
    }
  }
  for (const std::string& dir : dirs) {
    if (dir.empty()) continue;
    std::string host = FindInHostDirectory(dir, name);
    if (!host.empty()) return host;
  }
  return {};
}

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> args;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      // A quote toggles grouping and starts an argument even with no text, so "" gives an empty
      // argument and a"b c"d gives "ab cd". An unclosed quote runs to the end of the line.
      quoted = !quoted;
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) args.push_back(std::move(current));
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) args.push_back(std::move(current));
  return args;
}

UINT WinExec(const char* commandLine, UINT /*showCommand*/) {
  std::vector<std::string> args = SplitCommandLine(commandLine ? commandLine : "");
  if (args.empty()) return kExecFileNotFound;
  UINT error = 0;
  std::string program = FindProgram(args[0], &error);
  if (program.empty()) return error;
  // Only a file that the user may execute goes on. args[0] is not passed among the arguments;
  // QProcess supplies the program itself.
  if (access(program.c_str(), X_OK) != 0) return kExecInvalidProgram;
  QStringList arguments;
  for (std::size_t i = 1; i < args.size(); ++i) arguments << FromUtf8(Utf8From1252(args[i]));
  // The child starts in the host form of the current DOS directory.
  bool started = QProcess::startDetached(FromUtf8(program), arguments,
                                         FromUtf8(CurrentHostDirectory()));
  return started ? kExecStarted : kExecInvalidProgram;
}
