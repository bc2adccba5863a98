/*
 * Reads or replaces a whole file through POSIX calls. Descriptor closes the file on every early
 * return. ReadWholeFile checks that the file is regular and within the size limit before
 * allocating, then loops over read. WriteFileAtomically writes a temporary file beside the target,
 * gives it the usual mode, syncs it and renames it over the target. Any failure removes the
 * temporary file and sets `why`.
 */
#include "cli/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvn {
namespace {

std::string SystemError() { return std::strerror(errno); }

// Owns a file descriptor.
class Descriptor {
 public:
  // Owns one descriptor and closes it on destruction unless release() has handed it back. A
  // negative value means no descriptor is held.
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

mode_t NewFileMode() {
  // The umask can only be read by setting it, so it is set to 0 and restored at once. For example,
  // a mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& bytes,
                   std::string& why) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
    why = "cannot read " + path + ": " + SystemError();
    return false;
  }
  // Directories, pipes and devices are refused, because their st_size does not give a byte count
  // to read.
  if (!S_ISREG(status.st_mode)) {
    why = "cannot read " + path + ": not a regular file";
    return false;
  }
  // The size is checked before resize, so an oversized file never causes a large allocation.
  if (static_cast<std::uint64_t>(status.st_size) > max_bytes) {
    why = path + " holds " + std::to_string(status.st_size) + " bytes; at most " +
          std::to_string(max_bytes) + " are allowed";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    // Interrupted reads are retried. A read of zero before `done` reaches the size means the file
    // got shorter after fstat.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      why = "cannot read " + path + ": " + (got < 0 ? SystemError() : "the file shrank while read");
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& why) {
  const std::filesystem::path target(path);
  const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
  // The temporary name is hidden by a leading dot and sits in the same directory, so rename stays
  // on one file system. mkstemp rewrites the XXXXXX in place, which is why the string's own buffer
  // is passed.
  std::string temporary = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
  Descriptor file(::mkstemp(temporary.data()));
  if (file.get() < 0) {
    why = "cannot write " + path + ": " + SystemError();
    return false;
  }
  auto fail = [&](const std::string& reason) {
    why = "cannot write " + path + ": " + reason;
    ::unlink(temporary.c_str());
    return false;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return fail(SystemError());
    done += static_cast<std::size_t>(put);
  }
  // mkstemp creates the file as 0600, so the mode is set explicitly. fsync comes before the rename
  // so the new name never points at unwritten data.
  if (::fchmod(file.get(), NewFileMode()) != 0 || ::fsync(file.get()) != 0) return fail(SystemError());
  // The descriptor is released before closing so the destructor does not close it twice, and a
  // failing close still counts as a write failure.
  if (::close(file.release()) != 0) return fail(SystemError());
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(SystemError());
  return true;
}

}  // namespace mvn
