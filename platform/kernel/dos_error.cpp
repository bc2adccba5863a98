/*
 * Maps a host errno to a DOS error code; only ENOENT touches the file system, and any errno not
 * listed gives access denied.
 */
#include "platform/kernel/dos_error.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/kernel/dos_path.h"

unsigned DosErrorFromErrno(int error, const std::string& hostPath) {
  switch (error) {
    case ENOENT: {
      std::size_t slash = hostPath.rfind('/');
      // A path like "/x" has its slash at 0, so its parent is "/" rather than an empty string.
      std::string dir = slash == 0 ? "/" : hostPath.substr(0, slash);
      struct stat st;
      return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? kDosFileNotFound
                                                                 : kDosPathNotFound;
    }
    case ENOTDIR:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyFiles;
    case EEXIST:
      return kDosFileExists;
    case ENAMETOOLONG:
      return kDosInvalidName;
    default:
      return kDosAccessDenied;
  }
}
