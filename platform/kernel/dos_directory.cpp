/*
 * Carries out DOS directory, rename, delete and free-space requests on the host file system. Each
 * call resolves its DOS names with ResolveDosPath and returns that error at once. It then checks
 * DOS rules the host call would not enforce, makes the POSIX call, and maps errno to a DOS error.
 * Success is 0; a null name is resolved as an empty one.
 */
#include "platform/kernel/dos_directory.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/kernel/dos_error.h"
#include "platform/kernel/dos_path.h"

namespace {

// The errno is read right after the failed call, before anything else can change it.
unsigned HostResult(int rc, const std::string& host) {
  return rc == 0 ? 0 : DosErrorFromErrno(errno, host);
}

// True when the host directory is the current directory of some drive.
bool IsCurrentDirectory(const std::string& host) {
  for (int drive = 0; drive < kDosDriveCount; ++drive) {
    std::string cwd;
    DosPath path;
    if (GetDosCurrentDir(drive, &cwd) && ResolveDosPath(cwd, &path) == 0 && path.host == host)
      return true;
  }
  return false;
}

}  // namespace

unsigned DosMakeDir(const char* name) {
  DosPath path;
  if (unsigned err = ResolveDosPath(name ? name : "", &path)) return err;
  // An existing name, file or directory, gives access denied.
  if (path.exists) return kDosAccessDenied;
  return HostResult(mkdir(path.host.c_str(), 0777), path.host);
}

unsigned DosRemoveDir(const char* name) {
  DosPath path;
  if (unsigned err = ResolveDosPath(name ? name : "", &path)) return err;
  if (!path.directory) return kDosPathNotFound;
  if (IsCurrentDirectory(path.host)) return kDosAccessDenied;
  return HostResult(rmdir(path.host.c_str()), path.host);
}

unsigned DosRename(const char* oldName, const char* newName) {
  DosPath from;
  DosPath to;
  if (unsigned err = ResolveDosPath(oldName ? oldName : "", &from)) return err;
  if (unsigned err = ResolveDosPath(newName ? newName : "", &to)) return err;
  if (!from.exists) return DosErrorFromErrno(ENOENT, from.host);
  // Renaming onto an existing name is refused unless both names resolve to the same host path.
  if (to.exists && to.host != from.host) return kDosAccessDenied;
  return HostResult(rename(from.host.c_str(), to.host.c_str()), to.host);
}

unsigned DosDelete(const char* name) {
  DosPath path;
  if (unsigned err = ResolveDosPath(name ? name : "", &path)) return err;
  if (path.directory) return kDosAccessDenied;
  return HostResult(unlink(path.host.c_str()), path.host);
}

unsigned DosGetDiskFree(int drive, std::uint64_t* freeBytes, std::uint64_t* totalBytes) {
  std::string root = DosDriveRoot(drive);
  if (root.empty()) return kDosInvalidDrive;
  struct statvfs fs;
  if (statvfs(root.c_str(), &fs) != 0) return DosErrorFromErrno(errno, root);
  // Free space counts the blocks available to unprivileged users; both counts are multiplied by
  // the fragment size in 64 bits.
  if (freeBytes) *freeBytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
  if (totalBytes) *totalBytes = static_cast<std::uint64_t>(fs.f_blocks) * fs.f_frsize;
  return 0;
}
