/*
 * CopySourceSpec walks the DOS find results for a pattern and hands each match to CopyOneFile; the
 * first nonzero code stops the walk. CopyOneFile opens and stats the source and derives the host
 * target and its directory. It checks that directory against the canonical roots made by
 * AllowedRoots, fills a TemporaryCopy there by a block copy or a bitmap expansion, and calls Keep
 * last. SourceFile and TemporaryCopy close their descriptors on every return path.
 */
#include "install/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "install/compressed_bitmap.h"
#include "install/copy_error_codes.h"
#include "install/path_spec.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/find_file.h"

namespace {

// The copy buffer; the whole of a compressed file also fits in it.
constexpr std::size_t kCopyBlock = 61440;

// Closes a descriptor, and removes the temporary file it wrote unless the
// copy was kept.
class TemporaryCopy {
 public:
  // mkstemp replaces the XXXXXX in the buffer itself, so path_ then holds the real name. A failure
  // leaves fd_ at -1 and ok() false.
  explicit TemporaryCopy(std::string directory) : path_(std::move(directory) + "/.mvn-install-XXXXXX") {
    fd_ = mkstemp(path_.data());
  }
  ~TemporaryCopy() {
    if (fd_ >= 0) close(fd_);
    // After a successful Keep the file has its final name, so it must not be unlinked.
    if (!kept_ && fd_ >= 0) unlink(path_.c_str());
  }
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;

  bool ok() const { return fd_ >= 0; }
  bool Write(const char* bytes, std::size_t count) {
    while (count > 0) {
      const ssize_t done = write(fd_, bytes, count);
      if (done <= 0) return false;
      bytes += done;
      count -= static_cast<std::size_t>(done);
    }
    return true;
  }
  // Gives the file the source's permissions and times and renames it over
  // `target`; rename replaces a link there rather than following it.
  bool Keep(const struct stat& source, const std::string& target) {
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    // Only the permission bits are kept, since & 0777 drops the set-id and sticky bits. fsync runs
    // before the rename so that the data are on disk before the name appears.
    if (fchmod(fd_, source.st_mode & 0777) != 0 || futimens(fd_, times) != 0 || fsync(fd_) != 0)
      return false;
    if (std::rename(path_.c_str(), target.c_str()) != 0) return false;
    kept_ = true;
    return true;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool kept_ = false;
};

class SourceFile {
 public:
  explicit SourceFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~SourceFile() {
    if (fd_ >= 0) close(fd_);
  }
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string HostPath(const std::string& dos) {
  DosPath path;
  // An empty string means the DOS name could not be resolved. Opening it then fails, and as a
  // target it gives kCopyWriteFailed.
  return ResolveDosPath(dos, &path) == 0 ? path.host : std::string();
}

bool InsideAllowedRoot(const std::string& host_directory, const std::vector<std::string>& roots) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(host_directory, error);
  if (error) return false;
  for (const std::string& root : roots) {
    // The root must be a prefix of the real path that ends at a '/' boundary. Root /opt/app
    // accepts /opt/app and /opt/app/bin but not /opt/apps, and root / accepts every path.
    const auto mismatch = std::mismatch(root.begin(), root.end(), real.native().begin(), real.native().end());
    if (mismatch.first == root.end() &&
        (mismatch.second == real.native().end() || *mismatch.second == '/' || root == "/"))
      return true;
  }
  return false;
}

// Reads until `count` bytes or the end; the bytes read, or -1.
ssize_t ReadFully(int fd, char* buffer, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    const ssize_t got = read(fd, buffer + total, count - total);
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(total);
}

unsigned CopyPlain(int source, TemporaryCopy& target) {
  std::vector<char> block(kCopyBlock);
  for (;;) {
    const ssize_t got = ReadFully(source, block.data(), block.size());
    // A read error gives kCopyShortRead. An empty read ends the loop, so an empty source yields an
    // empty copy.
    if (got < 0) return kCopyShortRead;
    if (got == 0) return 0;
    if (!target.Write(block.data(), static_cast<std::size_t>(got))) return kCopyWriteFailed;
  }
}

unsigned CopyExpanded(int source, const struct stat& info, TemporaryCopy& target) {
  // The size is checked before allocating, so an oversized compressed file ends as kCopyNoMemory
  // rather than as a huge buffer.
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxBitmapBytes) return kCopyNoMemory;
  std::string packed(static_cast<std::size_t>(info.st_size), '\0');
  // Fewer bytes than fstat reported, as from a file that shrank meanwhile, count as a short read.
  if (ReadFully(source, packed.data(), packed.size()) != static_cast<ssize_t>(packed.size()))
    return kCopyShortRead;
  std::string image;
  if (const unsigned code = ExpandCompressedBitmap(packed, &image)) return code;
  return target.Write(image.data(), image.size()) ? 0 : kCopyWriteFailed;
}

unsigned CopyOneFile(const std::string& source_dos, std::string name, const std::string& destination,
                     const std::vector<std::string>& roots) {
  SourceFile source(HostPath(source_dos));
  struct stat info{};
  if (source.fd() < 0 || fstat(source.fd(), &info) != 0) return kCopyFileNotFound;
  const bool compressed = IsCompressedBitmapName(name);
  // "LOGO.BM$" is written as "LOGO.BMp".
  if (compressed) name.back() = 'p';
  const std::string target = HostPath(JoinDosPath(destination, name));
  if (target.empty()) return kCopyWriteFailed;
  const std::string directory = std::filesystem::path(target).parent_path();
  if (!InsideAllowedRoot(directory, roots)) return kCopyWriteFailed;
  TemporaryCopy copy(directory);
  if (!copy.ok()) return kCopyWriteFailed;
  const unsigned code = compressed ? CopyExpanded(source.fd(), info, copy) : CopyPlain(source.fd(), copy);
  if (code != 0) return code;
  return copy.Keep(info, target) ? 0 : kCopyWriteFailed;
}

// The directory part of a spec, with its separator.
std::string SpecDirectory(const std::string& spec) {
  const std::size_t cut = spec.find_last_of("\\/:");
  // "A:\DATA\*.DAT" gives "A:\DATA\", "A:*.DAT" gives "A:", and a bare "*.DAT" gives an empty
  // directory.
  return cut == std::string::npos ? std::string() : spec.substr(0, cut + 1);
}

}  // namespace

std::vector<std::string> AllowedRoots(const std::vector<std::string>& dos_directories) {
  std::vector<std::string> roots;
  for (const std::string& dos : dos_directories) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(HostPath(dos), error);
    // A directory that cannot be resolved or does not exist is left out. If none remain, every
    // copy fails the root check.
    if (!error) roots.push_back(real.native());
  }
  return roots;
}

unsigned CopySourceSpec(const std::string& source_spec, const std::string& destination,
                        const std::vector<std::string>& allowed_roots, CopyFailure* failure) {
  // Set before the search so that a failed search names the pattern itself.
  failure->file = source_spec;
  DosFindData find;
  const unsigned found = DosFindFirst(source_spec.c_str(), _A_NORMAL | _A_RDONLY | _A_SYSTEM, &find);
  // Any search error other than a missing path is reported as file not found.
  if (found != 0) return found == kCopyPathNotFound ? kCopyPathNotFound : kCopyFileNotFound;
  const std::string directory = SpecDirectory(source_spec);
  do {
    failure->file = directory + find.found.name;
    if (const unsigned code = CopyOneFile(failure->file, find.found.name, destination, allowed_roots))
      return code;
  } while (DosFindNext(&find) == 0);
  return 0;
}
