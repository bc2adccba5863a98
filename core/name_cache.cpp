#include "core/name_cache.h"

namespace mvn {
namespace {

std::uint32_t g_epoch = 1;

}  // namespace

Value* CachedName(const NameSlot& slot, LookupMode mode) {
  if (slot.value == nullptr || slot.epoch != g_epoch || slot.outermost != (mode == LookupMode::kGlobal) ||
      slot.protected_mode != ProtectedMode())
    return nullptr;
  // A removed symbol's record has serial 0; a reused one has a new serial.
  if (slot.symbol->serial != slot.serial || slot.value->type == ElementType::kExportLink) return nullptr;
  return slot.value;
}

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
