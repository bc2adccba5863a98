// The application file: one file holding an application's icon, its settings
// and the sources of all its programs.
//
// Layout (little-endian; bytes not listed are zero and never read):
//
//   4576  icon: 40-byte bitmap information header, colour table (2 entries
//         of 4 bytes at 1 bit per pixel, else 16), colour image and
//         monochrome mask, both bottom row first
//   5328  144-byte application header, signature "MV"
//   5472  program directory: 32 bytes per program, sorted by name
//   ...   the stored program sources, at the offsets the directory gives
//
// The writer (BuildApplicationFile) serves the packer; the reader serves the
// runtime, which keeps the file open and reads sources on demand, and the
// packer's listing. Everything read from a file is bounds-checked: a damaged
// or hostile file is refused, never trusted.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mvn {

inline constexpr std::uint32_t kIconOffset = 4576;
inline constexpr std::uint32_t kHeaderOffset = 5328;
inline constexpr std::uint32_t kHeaderSize = 144;
inline constexpr std::uint32_t kDirectoryOffset = kHeaderOffset + kHeaderSize;  // 5472
inline constexpr std::uint32_t kDirectoryEntrySize = 32;

// Field sizes, terminating NUL included.
inline constexpr std::size_t kProgramNameField = 13;  // 8 + "." + 3, NUL
inline constexpr std::size_t kFontField = 42;         // at most 41 characters
inline constexpr std::size_t kTitleField = 32;        // at most 31 characters

// A program source is loaded into a block of at most 32767 bytes; a source of
// 32768 bytes or more cannot be run.
inline constexpr std::size_t kMaxSourceSize = 32767;

// Window option flags (header byte 16).
enum AppOption : std::uint8_t {
  kOptionDialogAbort = 0x01,   // Ctrl+C aborts a program from inside dialogs
  kOptionShowFrame = 0x02,     // the frame window is shown at start
  kOptionMinimized = 0x04,
  kOptionMaximized = 0x08,
  kOptionFixedSize = 0x10,     // no sizing border, no maximize box
  kOptionNoMinimize = 0x20,    // no minimize box
};

// The application icon as stored: a 32 x 32 image at 1 or 4 bits per pixel.
// Rows are bottom row first, each padded to a multiple of 4 bytes.
struct IconImage {
  std::int32_t width = 0;
  std::int32_t height = 0;  // the icon's own height (the file stores twice it)
  std::uint16_t planes = 1;
  std::uint16_t bits_per_pixel = 0;
  std::vector<std::uint8_t> colour_table;  // 4 bytes (blue, green, red, 0) per entry
  std::vector<std::uint8_t> image;         // (width / 8) * height * bits_per_pixel bytes
  std::vector<std::uint8_t> mask;          // (width / 8) * height bytes; 1 = transparent
};

// Stored sizes of an icon's parts, derived from its header fields.
std::size_t IconColourTableSize(std::uint16_t bits_per_pixel);
std::size_t IconImageSize(std::int32_t width, std::int32_t height, std::uint16_t bits_per_pixel);
std::size_t IconMaskSize(std::int32_t width, std::int32_t height);

// Why an icon cannot be stored; empty when it can. The icon must be 32 x 32,
// one plane, 1 or 4 bits per pixel, with parts of exactly the stored sizes.
std::string CheckIconImage(const IconImage& icon);

struct ApplicationHeader {
  std::int16_t start_index = 0;  // as stored; see ApplicationDirectory::start_entry
  std::uint8_t options = 0;
  std::string font;   // empty means "Helv-8"
  std::string title;  // empty keeps the runtime's default title
  std::uint16_t entry_count = 0;
};

struct DirectoryEntry {
  std::string name;       // lower case, 8.3
  bool resident = false;  // the source stays in memory once loaded
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

struct ApplicationDirectory {
  ApplicationHeader header;
  std::vector<DirectoryEntry> entries;

  // The start program's index: the stored index, or 0 when that is negative
  // or out of range.
  std::size_t start_entry() const;

  // The entry of a program name by halving the sorted table (byte order);
  // the name must already be in its stored form (lower case, with period).
  const DirectoryEntry* find(std::string_view name) const;
};

// ---- reading ----

// Random access to the bytes of an application file.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  // Fills `out` from `offset`; false unless every byte could be read.
  virtual bool read_at(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

// An application file held in memory.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  bool read_at(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// An application file on disk, open for reading while the object lives.
class FileByteSource final : public ByteSource {
 public:
  FileByteSource() = default;
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  bool open(const std::string& path);  // false when it cannot be opened
  bool is_open() const { return file_ != nullptr; }
  std::uint64_t size() const override { return size_; }
  bool read_at(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  std::FILE* file_ = nullptr;
  std::uint64_t size_ = 0;
};

// Restores a scrambled directory block in place. The block scrambler of the
// protected program forms is one; the reader takes it as a parameter.
using BlockUnscrambler = void (*)(std::span<std::uint8_t> block);

// Reads the header and the program directory. A scrambled directory (the
// first entry byte has its high bit set) is restored with `unscramble`; with
// none given it is refused. On failure returns nothing and, when `why` is
// given, says what is wrong (the runtime itself shows "Invalid file format.").
std::optional<ApplicationDirectory> ReadApplicationDirectory(ByteSource& file,
                                                             BlockUnscrambler unscramble,
                                                             std::string* why = nullptr);

// Reads a program's stored source; false when it lies outside the file or
// cannot be read.
bool ReadProgramSource(ByteSource& file, const DirectoryEntry& entry,
                       std::vector<std::uint8_t>& source);

// Reads the application icon; nothing when it is missing or malformed (the
// frame then keeps no custom icon).
std::optional<IconImage> ReadApplicationIcon(ByteSource& file);

// ---- writing ----

struct PackedProgram {
  std::string name;  // stored form: lower case, 8.3
  bool resident = false;
  std::vector<std::uint8_t> source;
  // The source is already in a protected form (scrambled or tokenized), so
  // the check that plain text cannot be mistaken for one does not apply.
  bool protected_form = false;
};

struct ApplicationContents {
  IconImage icon;
  std::uint8_t options = kOptionDialogAbort | kOptionShowFrame;
  std::string font = "Helv-8";
  std::string title;
  std::string start_name;  // the start program; empty means the first program
  std::vector<PackedProgram> programs;
};

// Whether `name` is a valid stored program name: lower case, one to eight
// name characters, a period and one to three extension characters, using
// only letters, digits and ! # $ % & ' ( ) - @ ^ _ { } ~.
bool IsValidProgramName(std::string_view name);

// A program name as the directory stores and looks it up: lower case, with
// ".mvn" appended when it has no period.
std::string StoredProgramName(std::string_view name);

// Why the contents cannot be written; empty when it can.
std::string CheckApplicationContents(const ApplicationContents& contents);

// The complete file image, with the directory sorted by name and the sources
// stored in directory order directly after it. Nothing when CheckApplicationContents
// finds a fault, which is then put in `why`.
std::optional<std::vector<std::uint8_t>> BuildApplicationFile(const ApplicationContents& contents,
                                                              std::string* why = nullptr);

}  // namespace mvn
