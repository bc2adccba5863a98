// Qt's messages kept out of the Logs' streams, and a private runtime directory.
#include "platform/host/host_diagnostics.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool g_verbose = false;
// The MVN_DEBUG_LOG file, opened at the first message; null when unset or
// unusable.
FILE* g_debug_file = nullptr;
bool g_debug_file_tried = false;

FILE* DebugFile() {
  if (!g_debug_file_tried) {
    g_debug_file_tried = true;
    const char* path = std::getenv("MVN_DEBUG_LOG");
    if (path != nullptr && *path != '\0') g_debug_file = std::fopen(path, "a");
  }
  return g_debug_file;
}

const char* TypeName(QtMsgType type) {
  switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
  }
  return "message";
}

void HandleQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  FILE* out = DebugFile();
  if (out == nullptr && (g_verbose || type == QtFatalMsg)) out = stderr;
  if (out != nullptr) {
    std::fprintf(out, "qt %s: %s\n", TypeName(type), bytes.constData());
    std::fflush(out);
  }
  if (type == QtFatalMsg && out != stderr) {
    std::fprintf(stderr, "qt fatal: %s\n", bytes.constData());
  }
}

// A directory that is ours alone: a real directory (not a link), owned by
// this user, mode 0700 (set when only the mode is off).
bool IsPrivateDirectory(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid()) return false;
  if ((info.st_mode & 07777) != 0700 && chmod(path.c_str(), 0700) != 0) return false;
  return true;
}

}  // namespace

std::string EnsureRuntimeDirectory(const std::string& base) {
  const char* current = std::getenv("XDG_RUNTIME_DIR");
  if (current != nullptr && *current != '\0') return current;
  std::string path = base + "/mvn-runtime-" + std::to_string(getuid());
  mkdir(path.c_str(), 0700);  // or it is there from an earlier run
  if (!IsPrivateDirectory(path)) {
    // The name is taken by something we must not use: a fresh directory.
    std::string pattern = base + "/mvn-runtime-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) return {};
    path = name.data();
  }
  setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
  return path;
}

void InstallHostDiagnostics() {
  qInstallMessageHandler(HandleQtMessage);
  const char* tmp = std::getenv("TMPDIR");
  EnsureRuntimeDirectory(tmp != nullptr && *tmp == '/' ? tmp : "/tmp");
}

void SetVerboseDiagnostics(bool verbose) { g_verbose = verbose; }
