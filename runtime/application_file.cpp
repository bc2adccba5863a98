/*
 * Reads and writes the application file. The file holds an icon described by a 40-byte bitmap info
 * block at kIconOffset, a header signed "MV" at kHeaderOffset, a table of fixed-size program
 * entries at kDirectoryOffset, and the program sources after that table. ReadApplicationDirectory
 * parses the header and table through a ByteSource, passing the table to a caller-supplied
 * unscrambler when its first byte has the top bit set. ReadProgramSource and ReadApplicationIcon
 * then fetch single parts at stored offsets. BuildApplicationFile validates an ApplicationContents
 * with CheckApplicationContents and lays out a whole image, with entries sorted by name so that
 * ApplicationDirectory::find can binary-search them.
 */
#include "runtime/application_file.h"

#include <algorithm>
#include <cstring>

namespace mvn {
namespace {

// Offsets within the 144-byte header.
constexpr std::size_t kHeaderStartIndex = 10;
// The options byte is copied raw in both directions.
constexpr std::size_t kHeaderOptions = 16;
// The font and title are NUL-terminated text fields of kFontField and kTitleField bytes.
constexpr std::size_t kHeaderFont = 20;
constexpr std::size_t kHeaderTitle = 64;
// The entry count is 16 bits, so a read directory holds at most 65535 entries.
constexpr std::size_t kHeaderEntryCount = 130;

// Offsets within a 32-byte directory entry.
constexpr std::size_t kEntryFlags = 14;
// After the name, each entry holds the 32-bit file offset of its source and, four bytes on, the
// source's 32-bit size.
constexpr std::size_t kEntryOffset = 16;
constexpr std::size_t kEntrySize = 20;
// Only this bit of the flags byte is read or written.
constexpr std::uint8_t kEntryResident = 0x01;

// This is also the value written into the info block's first field.
constexpr std::size_t kBitmapInfoSize = 40;
constexpr std::int32_t kIconSide = 32;

// Every header, entry and icon field is stored low byte first.
std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The text of a NUL-terminated field; nothing when the field holds no NUL.
std::optional<std::string> GetText(const std::uint8_t* p, std::size_t field) {
  // The search is bounded by the field size, so a field filled to its end without a NUL reads as
  // missing instead of running into the next field.
  const void* nul = std::memchr(p, 0, field);
  if (nul == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(p),
                     static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p));
}

void PutText(std::uint8_t* p, const std::string& text) { std::memcpy(p, text.data(), text.size()); }

bool Fail(std::string* why, const char* text) {
  if (why != nullptr) *why = text;
  return false;
}

// Upper-case letters are rejected, so names must already be lowered, as StoredProgramName does.
bool IsNameCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_{}~").find(c) != std::string_view::npos;
}

}  // namespace

// ---- icon sizes ----

std::size_t IconColourTableSize(std::uint16_t bits_per_pixel) { return bits_per_pixel == 1 ? 8 : 64; }

// Each row takes width / 8 bytes per bit of depth. A 32 x 32 icon needs 4 * 32 * 4 = 512 bytes at
// 4 bits per pixel and 128 at 1.
std::size_t IconImageSize(std::int32_t width, std::int32_t height, std::uint16_t bits_per_pixel) {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::size_t>(width / 8) * static_cast<std::size_t>(height) * bits_per_pixel;
}

// The mask has one bit per pixel, so 32 x 32 gives 128 bytes.
std::size_t IconMaskSize(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::size_t>(width / 8) * static_cast<std::size_t>(height);
}

// Returns an empty string for an acceptable icon, otherwise the first problem found, checked in
// the order size, planes, depth, then part sizes.
std::string CheckIconImage(const IconImage& icon) {
  if (icon.width != kIconSide || icon.height != kIconSide) return "the icon must be 32 x 32 pixels";
  if (icon.planes != 1) return "the icon must have one colour plane";
  if (icon.bits_per_pixel != 1 && icon.bits_per_pixel != 4)
    return "the icon must have 1 or 4 bits per pixel";
  // The colour table is 8 bytes at 1 bit per pixel and 64 at 4, which is four bytes per entry for
  // 2 or 16 colours.
  if (icon.colour_table.size() != IconColourTableSize(icon.bits_per_pixel) ||
      icon.image.size() != IconImageSize(icon.width, icon.height, icon.bits_per_pixel) ||
      icon.mask.size() != IconMaskSize(icon.width, icon.height))
    return "the icon's colour table, image or mask has the wrong size";
  return {};
}

// ---- directory queries ----

std::size_t ApplicationDirectory::start_entry() const {
  // An index outside the entries, negative values included, falls back to the first entry instead
  // of failing.
  const int index = header.start_index;
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return 0;
  return static_cast<std::size_t>(index);
}

// A binary search by exact, case-sensitive comparison, which relies on entries being in name
// order. It returns null when no entry matches.
const DirectoryEntry* ApplicationDirectory::find(std::string_view name) const {
  std::size_t low = 0;
  std::size_t high = entries.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = std::string_view(entries[middle].name).compare(name);
    if (order == 0) return &entries[middle];
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return nullptr;
}

// ---- byte sources ----

bool MemoryByteSource::read_at(std::uint64_t offset, std::span<std::uint8_t> out) {
  // The offset is checked before the length is compared with what remains, so offset + size is
  // never computed and cannot wrap.
  if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
  return true;
}

FileByteSource::~FileByteSource() {
  if (file_ != nullptr) std::fclose(file_);
}

// Reopening closes any earlier file first. The size is found by seeking to the end and is kept for
// the range checks in read_at.
bool FileByteSource::open(const std::string& path) {
  if (file_ != nullptr) std::fclose(file_);
  size_ = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  if (fseeko(file_, 0, SEEK_END) != 0) {
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  const off_t end = ftello(file_);
  // A negative ftello result leaves the size at zero, so every later non-empty read fails its
  // range check.
  size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
  return true;
}

bool FileByteSource::read_at(std::uint64_t offset, std::span<std::uint8_t> out) {
  // Uses the same wrap-free range check as the memory source; a short fread also counts as
  // failure.
  if (file_ == nullptr || offset > size_ || out.size() > size_ - offset) return false;
  // Seeking on each call means reads may come in any order.
  if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out.data(), 1, out.size(), file_) == out.size();
}

// ---- reading ----

std::optional<ApplicationDirectory> ReadApplicationDirectory(ByteSource& file,
                                                             BlockUnscrambler unscramble,
                                                             std::string* why) {
  std::uint8_t raw[kHeaderSize];
  // The header must be read whole, so a file ending before kHeaderOffset + kHeaderSize fails here.
  if (!file.read_at(kHeaderOffset, raw)) {
    Fail(why, "the file is too short to hold an application header");
    return std::nullopt;
  }
  if (raw[0] != 'M' || raw[1] != 'V') {
    Fail(why, "the application header has no \"MV\" signature");
    return std::nullopt;
  }
  ApplicationDirectory directory;
  ApplicationHeader& header = directory.header;
  // The index is read as signed so that start_entry can reject negative values.
  header.start_index = static_cast<std::int16_t>(Get16(raw + kHeaderStartIndex));
  header.options = raw[kHeaderOptions];
  std::optional<std::string> font = GetText(raw + kHeaderFont, kFontField);
  std::optional<std::string> title = GetText(raw + kHeaderTitle, kTitleField);
  if (!font || !title) {
    Fail(why, "the font or title field of the header is not terminated");
    return std::nullopt;
  }
  header.font = std::move(*font);
  header.title = std::move(*title);
  header.entry_count = Get16(raw + kHeaderEntryCount);

  // Computed in 64 bits and compared with the file size before the read, so a damaged count is
  // caught as a short directory.
  const std::uint64_t table_size = std::uint64_t{kDirectoryEntrySize} * header.entry_count;
  std::vector<std::uint8_t> table(table_size);
  if (table_size > file.size() || !file.read_at(kDirectoryOffset, table)) {
    Fail(why, "the program directory is cut short");
    return std::nullopt;
  }
  // A set top bit in the table's first byte marks it as scrambled, and an empty table is never
  // passed on. Unscrambling happens in place, before any entry is parsed.
  if (!table.empty() && (table[0] & 0x80) != 0) {
    if (unscramble == nullptr) {
      Fail(why, "the program directory is scrambled");
      return std::nullopt;
    }
    unscramble(table);
  }

  directory.entries.reserve(header.entry_count);
  for (std::size_t i = 0; i < header.entry_count; ++i) {
    const std::uint8_t* p = table.data() + i * kDirectoryEntrySize;
    std::optional<std::string> name = GetText(p, kProgramNameField);
    if (!name) {
      Fail(why, "a program name in the directory is not terminated");
      return std::nullopt;
    }
    DirectoryEntry entry;
    entry.name = std::move(*name);
    // Only the resident bit of the flags byte is used; the other bits are ignored.
    entry.resident = (p[kEntryFlags] & kEntryResident) != 0;
    entry.offset = Get32(p + kEntryOffset);
    entry.size = Get32(p + kEntrySize);
    directory.entries.push_back(std::move(entry));
  }
  return directory;
}

bool ReadProgramSource(ByteSource& file, const DirectoryEntry& entry,
                       std::vector<std::uint8_t>& source) {
  // Computed in 64 bits so offset + size cannot wrap. The buffer is then resized to exactly the
  // stored size and filled in one read.
  const std::uint64_t end = std::uint64_t{entry.offset} + entry.size;
  if (end > file.size()) return false;
  source.resize(entry.size);
  return file.read_at(entry.offset, source);
}

std::optional<IconImage> ReadApplicationIcon(ByteSource& file) {
  std::uint8_t info[kBitmapInfoSize];
  if (!file.read_at(kIconOffset, info)) return std::nullopt;
  IconImage icon;
  icon.width = static_cast<std::int32_t>(Get32(info + 4));
  const auto stored_height = static_cast<std::int32_t>(Get32(info + 8));
  // The stored height covers image and mask together, so a stored 64 means a 32-pixel icon.
  icon.height = stored_height / 2;
  icon.planes = Get16(info + 12);
  icon.bits_per_pixel = Get16(info + 14);
  // Only the forms the runtime can show are read; anything else (including
  // huge or negative sizes in a damaged file) is no icon at all.
  if (icon.width != kIconSide || stored_height != 2 * kIconSide || icon.planes != 1 ||
      (icon.bits_per_pixel != 1 && icon.bits_per_pixel != 4))
    return std::nullopt;
  icon.colour_table.resize(IconColourTableSize(icon.bits_per_pixel));
  icon.image.resize(IconImageSize(icon.width, icon.height, icon.bits_per_pixel));
  icon.mask.resize(IconMaskSize(icon.width, icon.height));
  std::uint64_t at = kIconOffset + kBitmapInfoSize;
  // The parts lie back to back after the info block in this order, and any short read yields no
  // icon.
  for (std::vector<std::uint8_t>* part : {&icon.colour_table, &icon.image, &icon.mask}) {
    if (!file.read_at(at, *part)) return std::nullopt;
    at += part->size();
  }
  return icon;
}

// ---- writing ----

bool IsValidProgramName(std::string_view name) {
  // Accepts one to eight characters before the first period and one to three after it; a second
  // period fails IsNameCharacter. For example, "main.mvn" passes, while ".mvn", "main." and
  // "toolongname.mvn" fail.
  const std::size_t period = name.find('.');
  if (period == std::string_view::npos || period == 0 || period > 8) return false;
  const std::size_t extension = name.size() - period - 1;
  if (extension == 0 || extension > 3) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i != period && !IsNameCharacter(name[i])) return false;
  }
  return true;
}

std::string StoredProgramName(std::string_view name) {
  std::string stored(name);
  for (char& c : stored) {
    // Only ASCII capitals are lowered; any other character is left for IsValidProgramName to
    // judge.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // A name without a period gets the default extension, so "Main" becomes "main.mvn".
  if (stored.find('.') == std::string::npos) stored += ".mvn";
  return stored;
}

// Returns an empty string when the contents can be written, otherwise the message for the first
// fault. The checks run icon, font, title, program count, each program, duplicates, then the start
// name.
std::string CheckApplicationContents(const ApplicationContents& contents) {
  if (std::string icon = CheckIconImage(contents.icon); !icon.empty()) return icon;
  // Each text needs room for its terminating NUL, so it must be at least one byte shorter than its
  // field.
  if (contents.font.size() >= kFontField)
    return "the font specification is longer than " + std::to_string(kFontField - 1) + " characters";
  if (contents.title.size() >= kTitleField)
    return "the title is longer than " + std::to_string(kTitleField - 1) + " characters";
  // An embedded NUL would end the text early when the file is read back.
  if (contents.font.find('\0') != std::string::npos || contents.title.find('\0') != std::string::npos)
    return "the font and the title may not contain NUL characters";
  if (contents.programs.empty()) return "an application needs at least one program";
  // This limit keeps the count and any start index within a signed 16-bit value, which is how the
  // reader takes the start index.
  if (contents.programs.size() > 0x7fff) return "too many programs";

  std::vector<std::string> names;
  for (const PackedProgram& program : contents.programs) {
    const std::string quoted = "\"" + program.name + "\"";
    if (!IsValidProgramName(program.name))
      return quoted + " is not a valid program name (lower case, at most 8 characters, "
                      "a period and at most 3)";
    if (program.source.size() > kMaxSourceSize)
      return "the source of " + quoted + " has " + std::to_string(program.source.size()) +
             " bytes; at most " + std::to_string(kMaxSourceSize) + " can be loaded";
    // The loader takes a source that begins with a byte of 128 or more for
    // scrambled text, and one that begins with a zero word for a tokenized
    // block; plain text beginning so would be misread.
    const std::vector<std::uint8_t>& text = program.source;
    // Protected sources are taken as they are. For plain text, a first byte of 0x80 or more, or
    // two leading zero bytes, is refused.
    if (!program.protected_form && !text.empty() &&
        (text[0] >= 0x80 || (text.size() > 1 && text[0] == 0 && text[1] == 0)))
      return "the source of " + quoted +
             " does not begin like a plain text program (first byte " + std::to_string(text[0]) +
             "); it would be taken for a protected program";
    names.push_back(program.name);
  }
  // The sorted copy serves both the duplicate check, since duplicates become neighbours, and the
  // binary search for the start name.
  std::sort(names.begin(), names.end());
  const auto duplicate = std::adjacent_find(names.begin(), names.end());
  if (duplicate != names.end()) return "the program name \"" + *duplicate + "\" is given twice";
  // An empty start name is allowed; BuildApplicationFile then starts with the first program in the
  // given order.
  if (!contents.start_name.empty() && !std::binary_search(names.begin(), names.end(), contents.start_name))
    return "the start program \"" + contents.start_name + "\" is not among the programs";
  return {};
}

std::optional<std::vector<std::uint8_t>> BuildApplicationFile(const ApplicationContents& contents,
                                                              std::string* why) {
  if (std::string fault = CheckApplicationContents(contents); !fault.empty()) {
    if (why != nullptr) *why = std::move(fault);
    return std::nullopt;
  }
  // Sorting pointers puts the directory in name order for find while leaving the caller's order,
  // which picks the default start, untouched.
  std::vector<const PackedProgram*> order;
  for (const PackedProgram& program : contents.programs) order.push_back(&program);
  std::sort(order.begin(), order.end(),
            [](const PackedProgram* a, const PackedProgram* b) { return a->name < b->name; });

  // The image is sized exactly: everything up to the directory, the table, then each source back
  // to back. Bytes left unwritten stay zero, which also supplies the NUL terminators of text
  // fields.
  std::size_t total = kDirectoryOffset + kDirectoryEntrySize * order.size();
  for (const PackedProgram* program : order) total += program->source.size();
  std::vector<std::uint8_t> image(total, 0);

  // Icon.
  const IconImage& icon = contents.icon;
  std::uint8_t* p = image.data() + kIconOffset;
  Put32(p, kBitmapInfoSize);
  Put32(p + 4, static_cast<std::uint32_t>(icon.width));
  // The height is stored doubled to cover image and mask, matching the halving in
  // ReadApplicationIcon.
  Put32(p + 8, static_cast<std::uint32_t>(icon.height * 2));
  Put16(p + 12, icon.planes);
  Put16(p + 14, icon.bits_per_pixel);
  // The field before this one is left zero; this one gets the combined byte count of image and
  // mask.
  Put32(p + 20, static_cast<std::uint32_t>(icon.image.size() + icon.mask.size()));
  p += kBitmapInfoSize;
  for (const std::vector<std::uint8_t>* part : {&icon.colour_table, &icon.image, &icon.mask}) {
    std::copy(part->begin(), part->end(), p);
    p += part->size();
  }

  // Header.
  const std::string& start = contents.start_name.empty() ? contents.programs.front().name : contents.start_name;
  std::uint16_t start_index = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Names are unique after the check, so at most one index matches.
    if (order[i]->name == start) start_index = static_cast<std::uint16_t>(i);
  }
  std::uint8_t* header = image.data() + kHeaderOffset;
  header[0] = 'M';
  header[1] = 'V';
  Put16(header + kHeaderStartIndex, start_index);
  header[kHeaderOptions] = contents.options;
  PutText(header + kHeaderFont, contents.font);
  PutText(header + kHeaderTitle, contents.title);
  Put16(header + kHeaderEntryCount, static_cast<std::uint16_t>(order.size()));

  // Directory and sources.
  std::size_t source_at = kDirectoryOffset + kDirectoryEntrySize * order.size();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const PackedProgram& program = *order[i];
    std::uint8_t* entry = image.data() + kDirectoryOffset + i * kDirectoryEntrySize;
    PutText(entry, program.name);
    entry[kEntryFlags] = program.resident ? kEntryResident : 0;
    // ReadProgramSource later relies on these two 32-bit fields to find each source.
    Put32(entry + kEntryOffset, static_cast<std::uint32_t>(source_at));
    Put32(entry + kEntrySize, static_cast<std::uint32_t>(program.source.size()));
    std::copy(program.source.begin(), program.source.end(), image.begin() + static_cast<std::ptrdiff_t>(source_at));
    source_at += program.source.size();
  }
  return image;
}

}  // namespace mvn
