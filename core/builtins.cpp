#include "core/builtins.h"

#include <array>

namespace mvn {
namespace {

std::array<BuiltinRoutine, 256> routines{};

}  // namespace

void RegisterBuiltins(int first_id, int last_id, BuiltinRoutine routine) {
  for (int id = first_id; id <= last_id; ++id) {
    if (id >= 100 && id < 256) routines[id] = routine;
  }
}

BuiltinRoutine FindBuiltin(int id) { return id >= 0 && id < 256 ? routines[id] : nullptr; }

}  // namespace mvn
