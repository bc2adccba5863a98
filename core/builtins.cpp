/*
 * Keeps two 256-slot routine tables, one per kind, filled at registration and read by id at
 * dispatch; a slot never registered stays nullptr.
 */
#include "core/builtins.h"

#include <array>

namespace mvn {
namespace {

std::array<BuiltinRoutine, 256> functions{};
std::array<BuiltinRoutine, 256> procedures{};

}  // namespace

void RegisterBuiltins(int first_id, int last_id, BuiltinRoutine routine, BuiltinKind kind) {
  for (int id = first_id; id <= last_id; ++id) {
    if (id < 100 || id > 255) continue;
    // kBoth fills both tables, while each single kind writes only its own.
    if (kind != BuiltinKind::kProcedure) functions[id] = routine;
    if (kind != BuiltinKind::kFunction) procedures[id] = routine;
  }
}

BuiltinRoutine FindBuiltin(int id, bool function) {
  if (id < 0 || id > 255) return nullptr;
  return function ? functions[id] : procedures[id];
}

}  // namespace mvn
