// The names table's hash index: 1024 chains over the entries of the data
// files, built once on first use and read-only afterwards.
#include "resources/names_table.h"

#include <array>
#include <vector>

#include "resources/name_hash.h"
#include "resources/names_data.h"

namespace mvn {

namespace {

constexpr std::uint16_t kEndOfChain = 0xFFFF;

struct NamesIndex {
  std::vector<NameEntry> entries;
  std::vector<std::uint16_t> next;  // next entry of the same chain
  std::array<std::uint16_t, kNamesTableBuckets> heads{};
};

NamesIndex BuildIndex() {
  NamesIndex index;
  for (auto part : {SystemNames(), KeywordNames(), ConstantNames(), FunctionNames(), ProcedureNames(),
                    SetProcNames()}) {
    index.entries.insert(index.entries.end(), part.begin(), part.end());
  }
  index.heads.fill(kEndOfChain);
  index.next.assign(index.entries.size(), kEndOfChain);
  // Appending at each chain's end keeps table order within a chain.
  std::array<std::uint16_t, kNamesTableBuckets> tails{};
  tails.fill(kEndOfChain);
  for (std::size_t i = 0; i < index.entries.size(); ++i) {
    const auto entry = static_cast<std::uint16_t>(i);
    const unsigned bucket = NamesTableBucket(NameHash(SignificantName(index.entries[i].name)));
    if (tails[bucket] == kEndOfChain) {
      index.heads[bucket] = entry;
    } else {
      index.next[tails[bucket]] = entry;
    }
    tails[bucket] = entry;
  }
  return index;
}

const NamesIndex& Index() {
  static const NamesIndex index = BuildIndex();
  return index;
}

}  // namespace

const NameEntry* FindBuiltinName(std::string_view name, std::uint16_t hash) {
  const NamesIndex& index = Index();
  const std::string_view significant = SignificantName(name);
  for (std::uint16_t i = index.heads[NamesTableBucket(hash)]; i != kEndOfChain; i = index.next[i]) {
    if (SameName(SignificantName(index.entries[i].name), significant)) return &index.entries[i];
  }
  return nullptr;
}

const NameEntry* FindBuiltinName(std::string_view name) {
  return FindBuiltinName(name, NameHash(SignificantName(name)));
}

std::span<const NameEntry> AllBuiltinNames() { return Index().entries; }

}  // namespace mvn
