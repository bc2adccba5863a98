// The system's own modules: "user", "kernel" and "gdi", which programs name
// in EXTERNAL declarations to reach routines of the runtime's platform layer
// instead of a library file.
//
// The language core does not know the platform layer; the layer that owns
// those routines installs a lookup when the runtime starts. Without one,
// the modules exist but export nothing.
#pragma once

#include <string_view>

namespace mvn {

inline constexpr int kSystemModuleCount = 3;

// 0 for "user", 1 for "kernel", 2 for "gdi" (any case, with or without
// ".exe"); -1 for any other name.
int SystemModuleIndex(std::string_view name);

// Finds a routine of system module `module` by name, or by ordinal when
// `ordinal` is not 0; nullptr when it has none.
using SystemEntryLookup = void* (*)(int module, std::string_view name, int ordinal);
void SetSystemEntryLookup(SystemEntryLookup lookup);

void* FindSystemEntry(int module, std::string_view name, int ordinal);

}  // namespace mvn
