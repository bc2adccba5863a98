/*
 * Maps a module name, in any case and with an optional ".exe" suffix, to its index among the three
 * system modules. It also forwards entry lookups to the function installed by
 * SetSystemEntryLookup, which is kept in a function-local static. Before that function is set, or
 * for an index outside 0..2, FindSystemEntry returns nullptr.
 */
#include "core/system_modules.h"

#include <array>

#include "resources/name_hash.h"

namespace mvn {
namespace {

constexpr std::array<std::string_view, kSystemModuleCount> kModuleNames = {"user", "kernel", "gdi"};

SystemEntryLookup& Lookup() {
  static SystemEntryLookup lookup = nullptr;
  return lookup;
}

}  // namespace

int SystemModuleIndex(std::string_view name) {
  if (name.size() > 4 && SameName(name.substr(name.size() - 4), ".exe")) name.remove_suffix(4);
  for (std::size_t i = 0; i < kModuleNames.size(); ++i) {
    if (SameName(name, kModuleNames[i])) return static_cast<int>(i);
  }
  return -1;
}

void SetSystemEntryLookup(SystemEntryLookup lookup) { Lookup() = lookup; }

void* FindSystemEntry(int module, std::string_view name, int ordinal) {
  if (module < 0 || module >= kSystemModuleCount || Lookup() == nullptr) return nullptr;
  return Lookup()(module, name, ordinal);
}

}  // namespace mvn
