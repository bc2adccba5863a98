/*
 * Replaces a whole file by writing the new bytes to a uniquely named temporary file in the same
 * directory, giving it the old file's permissions, syncing it to disk and renaming it over the
 * target. A DOS name is first resolved to a host path, and any failure removes the temporary file.
 */
#include "platform/kernel/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/kernel/dos_path.h"

namespace {

// Loops because write may take fewer bytes than asked; an interrupted call (EINTR) is retried, and
// a zero or failed write ends with false.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

ReplaceResult ReplaceHostFile(const std::string& link, std::string_view text) {
  // Through a symbolic link, replace the file it points to.
  std::string path = link;
  if (char* real = realpath(link.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  // The temporary file sits beside the target so that the rename stays on one file system;
  // mkostemp replaces the six X's with a unique suffix.
  std::string temp = path + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return ReplaceResult::kNotCreated;
  struct stat st;
  mode_t mode;
  if (stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is set to 0 and put back at once; a new file
    // gets 0666 less the mask, e.g. mask 022 gives 0644.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
  // close runs even after an earlier failure so the descriptor is not left open, and a failed
  // close also counts as a failure.
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), path.c_str()) == 0) return ReplaceResult::kReplaced;
  unlink(temp.c_str());
  return ReplaceResult::kNotWritten;
}

ReplaceResult DosReplaceFile(const char* name, std::string_view bytes) {
  DosPath path;
  if (ResolveDosPath(name ? name : "", &path) != 0 || path.directory) return ReplaceResult::kNotCreated;
  return ReplaceHostFile(path.host, bytes);
}
