// Fuzz target: an application file as the runtime reads it. The header and
// the directory (scrambled ones restored), the icon, and every program's
// stored source loaded into its text, protected or tokenized form and read
// line by line and token by token.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/program_forms.h"
#include "core/symbol_table.h"
#include "fuzz/source_reading.h"
#include "runtime/application_file.h"

namespace {

// Beyond this many programs a file only repeats what the first ones showed.
constexpr std::size_t kProgramsRead = 64;

void Unscramble(std::span<std::uint8_t> block) { mvn::ScrambleBlock(block); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool symbols_ready = mvn::InitSymbolTable();
  if (!symbols_ready) return 0;
  mvn::MemoryByteSource file(std::span<const std::uint8_t>(data, size));
  (void)mvn::ReadApplicationIcon(file);
  const std::optional<mvn::ApplicationDirectory> directory =
      mvn::ReadApplicationDirectory(file, Unscramble);
  if (!directory) return 0;
  (void)directory->start_entry();
  std::size_t read = 0;
  for (const mvn::DirectoryEntry& entry : directory->entries) {
    if (read++ == kProgramsRead) break;
    (void)directory->find(entry.name);
    std::vector<std::uint8_t> stored;
    if (!mvn::ReadProgramSource(file, entry, stored) || stored.size() > mvn::kMaxSourceSize) continue;
    std::vector<char> block(stored.begin(), stored.end());
    std::uint8_t flags = 0;
    if (!mvn::LoadSourceBytes(block, flags)) continue;
    mvn::fuzz::ReadSource(std::string_view(block.data(), block.size()), flags);
  }
  return 0;
}
