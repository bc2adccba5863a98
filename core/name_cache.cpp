#include "core/name_cache.h"

namespace mvn {

void RememberName(NameSlot& slot, Value* value, LookupMode mode) {
  // Through an export link a private name reaches a public value; removing
  // the link would not show on that value, so such lookups are not kept.
  if (mode == LookupMode::kDeclare || (ProtectedMode() && value->IsExported())) return;
  const Symbol& symbol = SymbolOf(value);
  slot = {value, &symbol, g_name_epoch, symbol.serial, mode == LookupMode::kGlobal, ProtectedMode()};
}

void ForgetNames() { ++g_name_epoch; }

Value* DeclareName(std::string_view name, int level) {
  ++g_name_epoch;
  return LookupName(name, LookupMode::kDeclare, level);
}

}  // namespace mvn
