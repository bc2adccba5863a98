#include "core/name_cache.h"

namespace mvn {
namespace {

std::uint32_t g_epoch = 1;

}  // namespace

std::uint32_t NameEpoch() { return g_epoch; }

void RememberName(NameSlot& slot, Value* value, LookupMode mode) {
  // Through an export link a private name reaches a public value; removing
  // the link would not show on that value, so such lookups are not kept.
  if (mode == LookupMode::kDeclare || (ProtectedMode() && value->IsExported())) return;
  const Symbol& symbol = SymbolOf(value);
  slot = {value, &symbol, g_epoch, symbol.serial, mode == LookupMode::kGlobal, ProtectedMode()};
}

void ForgetNames() { ++g_epoch; }

Value* DeclareName(std::string_view name, int level) {
  ++g_epoch;
  return LookupName(name, LookupMode::kDeclare, level);
}

}  // namespace mvn
