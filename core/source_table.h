// The source table: program files and the command texts the runtime runs.
//
// Entries are numbered from 1 and live while they are referenced (by a
// running frame, by a procedure defined in them, by the lookup that made
// them). A named program's text is loaded at its first lock; a disk
// program is read again at a later lock when the file has changed since.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/application_file.h"

namespace mvn {

// Entry kinds: 1 a named program; the negative kinds are the command texts
// of RunCommand (shell/run_control.h); 0 a source whose contents were given up.
inline constexpr int kNamedSource = 1;

// Where named programs come from. The shell installs these at start-up;
// without them only command texts can run.
struct ProgramFiles {
  ByteSource* (*app_file)() = nullptr;
  const ApplicationDirectory* (*directory)() = nullptr;
  // Maps a DOS name to its host path and its full DOS name; false when the
  // name is unusable.
  bool (*resolve)(std::string_view name, std::string* host, std::string* full, bool* exists) = nullptr;
};
void SetProgramFiles(const ProgramFiles& files);
const ProgramFiles& CurrentProgramFiles();

// What a lock hands to a frame: the text and its flags (program_forms.h).
struct LockedText {
  std::string_view text;
  std::uint8_t flags = 0;
};

// A new entry holding one reference: a named program (kind 1; `name` is
// its name) or a command text (negative kind; `name` is the text, which
// the entry copies, mask-scrambled when `scrambled`). 0 after reporting.
int NewSource(int kind, std::string_view name, bool scrambled = false);
// A named program stored in the application file: "exe:" and the
// directory name.
int NewStoredSource(const DirectoryEntry& entry);
// The named program's entry (names compared without regard to case), or 0.
int FindSource(std::string_view name);
// Adds `delta` references; at 0 the entry is freed.
void RetainSource(int index, int delta);
// Makes the text available, loading it when needed; false after reporting.
bool LockSource(int index, LockedText* locked);
void UnlockSource(int index);

// Changes whenever the entry's text is (re)loaded or the entry is reused,
// so that what was derived from an earlier text is not used again.
std::uint32_t SourceGeneration(int index);

namespace source_table {
// The last generation given out; it also moves when an entry is released.
// While it stands still no entry's generation has changed, which is cheaper
// to ask for every line the executor reads.
inline std::uint32_t g_generation = 0;
}  // namespace source_table
inline std::uint32_t LastSourceGeneration() { return source_table::g_generation; }

// The name of a source in messages.
std::string SourceName(int index);
int SourceKind(int index);
int SourceReferences(int index);

// Frees every entry (tests and shutdown).
void ClearSources();

}  // namespace mvn
