// The routines of statements that other parts of the runtime execute.
#include <array>

#include "core/executor.h"

namespace mvn {
namespace {

std::array<StatementRoutine, 256>& Routines() {
  static std::array<StatementRoutine, 256> routines{};
  return routines;
}

}  // namespace

void RegisterStatement(Token keyword, StatementRoutine routine) {
  Routines()[static_cast<std::uint8_t>(keyword)] = routine;
}

StatementRoutine RegisteredStatement(Token keyword) { return Routines()[static_cast<std::uint8_t>(keyword)]; }

}  // namespace mvn
