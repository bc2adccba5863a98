/*
 * Keeps a table of program sources addressed by small integer indexes: named programs read from
 * disk or from the application file, and command texts whose text is held at creation. Entries are
 * reference counted through RetainSource; a count reaching zero resets the entry to free and
 * advances the global generation. LockSource loads a named program on its first outstanding lock,
 * re-reading the disk file only when its size or modification time changed, and returns a view of
 * the text with its flags, which UnlockSource releases. Every new load or reset takes a fresh
 * generation from g_generation, and SourceGeneration returns 0 for a free entry.
 */
#include "core/source_table.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <span>

#include "core/program_forms.h"
#include "core/source_mask.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kChangedMessage = 1045;      // "The contents of ??%s?? have been changed."
constexpr int kNotAvailableMessage = 1044;  // "Source of %s is not available."
constexpr int kCannotAccessMessage = 1046;  // "Unable to access %s."
constexpr int kTooLargeMessage = 1047;      // "%s too large."
constexpr int kNoMemoryMessage = 1048;      // "Not enough memory for %s."
constexpr int kUnreadableMessage = 1049;    // "Unable to read %s."
constexpr int kFreeEntryFatal = 1053;       // "Internal error F_Co3."
constexpr int kNegativeCountFatal = 1073;   // "Internal error F_Fi2."
// Stored programs are named with this prefix, so FindSource tells them apart from disk programs of
// the same name.
constexpr std::string_view kStoredPrefix = "exe:";

struct SourceEntry {
  // A count of 0 marks a free slot that FreeSlot may reuse and EntryAt refuses.
  int references = 0;
  int kind = 0;
  std::string name;  // named programs; command texts keep their text in `text`
  bool stored = false;  // inside the application file
  DirectoryEntry entry;
  std::string host;  // disk programs: where the text was read from
  std::timespec modified{};
  // -1 until a disk read records the file's size.
  off_t size_on_disk = -1;
  bool loaded = false;
  std::vector<char> text;
  std::uint8_t flags = 0;
  // Outstanding LockSource calls; the text is loaded or reloaded only while this is 0, so a locked
  // text is never replaced.
  int locks = 0;
  std::uint32_t generation = 0;
};

using source_table::g_generation;

// Slot 0 stays unused so that index 0 can mean no source, as FindSource returns it.
std::vector<SourceEntry> g_sources(1);  // entry 0 is never used
ProgramFiles g_files;

SourceEntry* EntryAt(int index) {
  if (index <= 0 || index >= static_cast<int>(g_sources.size())) return nullptr;
  SourceEntry& entry = g_sources[index];
  return entry.references > 0 ? &entry : nullptr;
}

// The first free slot is reused; only when none is free does the table grow, and growing may move
// every entry, so a reference into g_sources taken earlier must not be used after this call.
int FreeSlot() {
  for (std::size_t i = 1; i < g_sources.size(); ++i)
    if (g_sources[i].references == 0) return static_cast<int>(i);
  g_sources.emplace_back();
  return static_cast<int>(g_sources.size() - 1);
}

// Only ASCII letters are lowered; names are stored and searched lowered, so lookup ignores ASCII
// case.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Size and modification time must match to the nanosecond for the disk text to count as unchanged.
bool SameStamp(const SourceEntry& entry, const struct stat& info) {
  return entry.size_on_disk == info.st_size && entry.modified.tv_sec == info.st_mtim.tv_sec &&
         entry.modified.tv_nsec == info.st_mtim.tv_nsec;
}

// Reads a disk program whole. A source of kMaxSourceSize + 1 bytes or more
// cannot be held.
bool ReadDiskProgram(SourceEntry& entry, const std::string& shown) {
  std::string host;
  std::string full;
  bool exists = false;
  if (g_files.resolve == nullptr || !g_files.resolve(entry.name, &host, &full, &exists) || !exists)
    return ReportError(kCannotAccessMessage, shown) != 0;
  struct stat info {};
  // An unchanged file is not re-read; the entry's stamp stays as it was, which LoadNamedProgram
  // takes as an unchanged text.
  if (entry.loaded && ::stat(host.c_str(), &info) == 0 && SameStamp(entry, info)) return true;
  std::FILE* file = std::fopen(host.c_str(), "rb");
  if (file == nullptr || ::fstat(fileno(file), &info) != 0) {
    if (file != nullptr) std::fclose(file);
    return ReportError(kCannotAccessMessage, shown) != 0;
  }
  // The size is refused before any buffer is allocated.
  if (info.st_size > static_cast<off_t>(kMaxSourceSize)) {
    std::fclose(file);
    return ReportError(kTooLargeMessage, shown) != 0;
  }
  std::vector<char> bytes(static_cast<std::size_t>(info.st_size));
  const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::fclose(file);
  if (!read) return ReportError(kCannotAccessMessage, shown) != 0;
  // The entry's text is replaced only after the whole file was read; every failure above leaves
  // the old text in place.
  entry.text = std::move(bytes);
  entry.host = host;
  entry.modified = info.st_mtim;
  entry.size_on_disk = info.st_size;
  return true;
}

bool ReadStoredProgram(SourceEntry& entry, const std::string& shown) {
  // A stored program is read only once, since nothing here checks the application file for
  // changes.
  if (entry.loaded) return true;
  ByteSource* file = g_files.app_file != nullptr ? g_files.app_file() : nullptr;
  if (entry.entry.size > kMaxSourceSize) return ReportError(kTooLargeMessage, shown) != 0;
  std::vector<std::uint8_t> bytes;
  if (file == nullptr || !ReadProgramSource(*file, entry.entry, bytes))
    return ReportError(kUnreadableMessage, shown) != 0;
  entry.text.assign(bytes.begin(), bytes.end());
  return true;
}

// Step 4 of a lock: the stored bytes in their in-memory form.
bool LoadNamedProgram(SourceEntry& entry) {
  const std::string shown = entry.name;
  const bool was_loaded = entry.loaded;
  const std::size_t old_size = entry.text.size();
  const auto old_stamp = entry.modified;
  if (!(entry.stored ? ReadStoredProgram(entry, shown) : ReadDiskProgram(entry, shown))) return false;
  // For an entry already loaded, an unchanged size and stamp mean the text is still the one
  // LoadSourceBytes processed, so it is kept along with its flags and generation.
  const bool unchanged = was_loaded && entry.text.size() == old_size && entry.modified.tv_sec == old_stamp.tv_sec &&
                         entry.modified.tv_nsec == old_stamp.tv_nsec;
  if (unchanged) return true;
  std::uint8_t flags = 0;
  if (!LoadSourceBytes(entry.text, flags)) {
    // Marked unloaded, so the next lock reads the program afresh instead of taking it as
    // unchanged.
    entry.loaded = false;
    return ReportError(kUnreadableMessage, shown) != 0;
  }
  entry.flags = flags;
  entry.loaded = true;
  entry.generation = ++g_generation;
  return true;
}

}  // namespace

void SetProgramFiles(const ProgramFiles& files) { g_files = files; }
const ProgramFiles& CurrentProgramFiles() { return g_files; }

int NewSource(int kind, std::string_view name, bool scrambled) {
  const int index = FreeSlot();
  SourceEntry& entry = g_sources[index];
  // The slot is reset completely, so nothing of a former source survives in it.
  entry = SourceEntry{};
  entry.references = 1;
  entry.kind = kind;
  entry.generation = ++g_generation;
  // A named source holds only its lowered name until a lock reads it; a command text is held at
  // once, masked when scrambled, and counts as loaded.
  if (kind == kNamedSource) {
    entry.name = Lower(name);
  } else {
    entry.text.assign(name.begin(), name.end());
    if (scrambled) {
      for (char& c : entry.text) c = MaskByte(c);
      entry.flags = kSourceProtected;
    }
    entry.loaded = true;
  }
  return index;
}

int NewStoredSource(const DirectoryEntry& stored) {
  const int index = NewSource(kNamedSource, std::string(kStoredPrefix) + stored.name);
  // The stored flag makes LoadNamedProgram read from the application file instead of the disk.
  g_sources[index].stored = true;
  g_sources[index].entry = stored;
  return index;
}

int FindSource(std::string_view name) {
  const std::string wanted = Lower(name);
  for (std::size_t i = 1; i < g_sources.size(); ++i) {
    const SourceEntry& entry = g_sources[i];
    // Only live named entries match, and the first one found is returned.
    if (entry.references > 0 && entry.kind == kNamedSource && entry.name == wanted)
      return static_cast<int>(i);
  }
  return 0;
}

void RetainSource(int index, int delta) {
  if (index <= 0 || index >= static_cast<int>(g_sources.size())) return;
  SourceEntry& entry = g_sources[index];
  entry.references += delta;
  // At zero or below the entry is freed; a negative count is reported as fatal only after the
  // reset.
  if (entry.references <= 0) {
    const bool negative = entry.references < 0;
    entry = SourceEntry{};
    ++g_generation;  // the entry's generation is 0 from now on
    if (negative) ReportFatal(kNegativeCountFatal);
  }
}

bool LockSource(int index, LockedText* locked) {
  SourceEntry* entry = EntryAt(index);
  if (entry == nullptr) return ReportFatal(kFreeEntryFatal) != 0;
  // Nested locks reuse the text already in place without checking the source again.
  if (entry->locks == 0) {
    switch (entry->kind) {
      case 0: return ReportError(kChangedMessage, entry->name) != 0;
      case kNamedSource:
        if (!LoadNamedProgram(*entry)) return false;
        break;
      default:
        // Command texts are loaded at creation, so an unloaded one cannot be supplied.
        if (!entry->loaded) return ReportError(kNotAvailableMessage, SourceName(index)) != 0;
        break;
    }
  }
  ++entry->locks;
  // The view points into the entry's own buffer, which stays unreplaced while the entry is locked.
  locked->text = std::string_view(entry->text.data(), entry->text.size());
  locked->flags = entry->flags;
  return true;
}

void UnlockSource(int index) {
  // An unlock of a free or unlocked entry does nothing, so a surplus unlock cannot make the count
  // negative.
  if (SourceEntry* entry = EntryAt(index); entry != nullptr && entry->locks > 0) --entry->locks;
}

std::string SourceName(int index) {
  const SourceEntry* entry = EntryAt(index);
  switch (entry != nullptr ? entry->kind : 0) {
    case kNamedSource: return entry->name;
    // Negative kinds name the command texts; -3 and any other kind fall to the unknown name.
    case -1: return "Scheduled Cmd";
    case -2: return "Auto-Macro Cmd";
    case -4: return "Execute Cmd";
    case -5: return "EXECUTE Statement";
    default: return "?? unknown ??";
  }
}

std::uint32_t SourceGeneration(int index) {
  const SourceEntry* entry = EntryAt(index);
  return entry != nullptr ? entry->generation : 0;
}

int SourceKind(int index) {
  const SourceEntry* entry = EntryAt(index);
  return entry != nullptr ? entry->kind : 0;
}

int SourceReferences(int index) {
  const SourceEntry* entry = EntryAt(index);
  return entry != nullptr ? entry->references : 0;
}

// All entries are dropped except the reserved slot 0; the generation counter and program files
// stay as they are.
void ClearSources() { g_sources.assign(1, SourceEntry{}); }

}  // namespace mvn
