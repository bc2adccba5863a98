/*
 * Implements the DOS file calls on host file descriptors. Names go through ResolveDosPath and then
 * open(2), and each descriptor opened here joins a process-wide set. The read, write, seek and
 * close calls check that set before touching a descriptor, and _lclose takes the descriptor out
 * again. A failure stores its DOS code in a per-thread last-error value and, for OpenFile, in the
 * OFSTRUCT.
 */
#include "platform/kernel/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <string>

#include "platform/kernel/dos_directory.h"
#include "platform/kernel/dos_error.h"
#include "platform/kernel/dos_path.h"

namespace {

std::set<int>& OpenHandles() {
  static std::set<int> handles;
  return handles;
}

// Kept per thread, so a failure on one thread does not change what DosLastError reports on
// another; only Fail and a successful OpenMapped write it.
thread_local unsigned lastError = 0;

HFILE Fail(OFSTRUCT* of, unsigned code) {
  lastError = code;
  if (of) of->nErrCode = static_cast<WORD>(code);
  return HFILE_ERROR;
}

// The low two bits choose the access; the value 3, like OF_READ, gives read-only.
int AccessFlags(UINT style) {
  switch (style & 3) {
    case OF_WRITE: return O_WRONLY;
    case OF_READWRITE: return O_RDWR;
    default: return O_RDONLY;
  }
}

// Opens the mapped file with the open(2) flags and records the handle.
HFILE OpenMapped(const DosPath& path, int flags, mode_t mode, OFSTRUCT* of) {
  if (path.directory) return Fail(of, kDosAccessDenied);
  int fd = open(path.host.c_str(), flags | O_CLOEXEC, mode);
  if (fd < 0) return Fail(of, DosErrorFromErrno(errno, path.host));
  OpenHandles().insert(fd);
  if (of) of->nErrCode = 0;
  lastError = 0;
  return fd;
}

HFILE OpenByName(const char* name, int flags, mode_t mode) {
  DosPath path;
  if (unsigned err = ResolveDosPath(name ? name : "", &path)) return Fail(nullptr, err);
  return OpenMapped(path, flags, mode, nullptr);
}

}  // namespace

HFILE OpenFile(const char* name, OFSTRUCT* of, UINT style) {
  if (!of) return Fail(nullptr, kDosInvalidName);
  // With OF_REOPEN the name stored in of->szPathName by an earlier call is resolved again, and
  // `name` is ignored.
  std::string given = style & OF_REOPEN ? std::string(of->szPathName) : std::string(name ? name : "");
  DosPath path;
  if (unsigned err = ResolveDosPath(given, &path)) return Fail(of, err);
  // Longer DOS names are cut to fit the buffer with room for the NUL; a 5000-byte name keeps its
  // first 4095 bytes.
  std::size_t n = std::min(path.dos.size(), static_cast<std::size_t>(OFS_MAXPATHNAME - 1));
  std::memcpy(of->szPathName, path.dos.data(), n);
  of->szPathName[n] = '\0';
  of->nErrCode = 0;

  // The options are tested in this order, so OF_PARSE wins over OF_DELETE and both win over
  // OF_EXIST; a file is opened only when none of them is set.
  if (style & OF_PARSE) return 0;
  if (style & OF_DELETE) {
    if (unsigned err = DosDelete(given.c_str())) return Fail(of, err);
    return 0;
  }
  if (style & OF_EXIST) {
    // Passing ENOENT lets DosErrorFromErrno choose between file not found and path not found,
    // depending on whether the parent exists.
    if (!path.exists) return Fail(of, DosErrorFromErrno(ENOENT, path.host));
    if (path.directory) return Fail(of, kDosAccessDenied);
    return 0;
  }
  int flags = AccessFlags(style);
  // Creating always allows writing, whatever access was asked for.
  if (style & OF_CREATE) flags = (flags == O_RDONLY ? O_RDWR : flags) | O_CREAT | O_TRUNC;
  return OpenMapped(path, flags, 0666, of);
}

HFILE _lopen(const char* name, int mode) {
  return OpenByName(name, AccessFlags(static_cast<UINT>(mode)), 0);
}

HFILE _lcreat(const char* name, int attribute) {
  return OpenByName(name, O_RDWR | O_CREAT | O_TRUNC, (attribute & 1) ? 0444 : 0666);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  if (!IsDosFileHandle(file)) return static_cast<UINT>(HFILE_ERROR);
  auto* p = static_cast<char*>(buffer);
  UINT done = 0;
  // Loops because read(2) may return fewer bytes than asked for; it stops early only at end of
  // file.
  while (done < count) {
    ssize_t n = read(file, p + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return static_cast<UINT>(HFILE_ERROR);
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  if (!IsDosFileHandle(file)) return static_cast<UINT>(HFILE_ERROR);
  const auto* p = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t n = write(file, p + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // A failure after some bytes were written reports the partial count instead of an error.
    if (n <= 0) return done > 0 ? done : static_cast<UINT>(HFILE_ERROR);
    done += static_cast<UINT>(n);
  }
  return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  if (!IsDosFileHandle(file) || origin < 0 || origin > 2) return HFILE_ERROR;
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t pos = lseek(file, offset, kWhence[origin]);
  // Positions that a 32-bit LONG cannot hold are reported as errors, although the seek has already
  // moved.
  if (pos < 0 || pos > INT32_MAX) return HFILE_ERROR;
  return static_cast<LONG>(pos);
}

HFILE _lclose(HFILE file) {
  if (!IsDosFileHandle(file)) return HFILE_ERROR;
  OpenHandles().erase(file);
  return close(file) == 0 ? 0 : HFILE_ERROR;
}

bool IsDosFileHandle(HFILE file) { return OpenHandles().count(file) > 0; }

unsigned DosLastError() { return lastError; }
