#include "core/name_cache.h"

namespace mvn {

namespace {

void NewEpoch(std::size_t chain) {
  ++g_name_epoch;
  ++g_chain_epochs[chain];
  ++g_chain_epochs[kAnyChain];
}

}  // namespace

void RememberName(NameSlot& slot, Value* value, LookupMode mode, std::size_t chain) {
  // Through an export link a private name reaches a public value; removing
  // the link would not show on that value, so such lookups are not kept.
  if (mode == LookupMode::kDeclare || (ProtectedMode() && value->IsExported())) return;
  const Symbol& symbol = SymbolOf(value);
  slot = {value, &symbol, g_chain_epochs[chain], symbol.serial, static_cast<std::uint16_t>(chain),
          mode == LookupMode::kGlobal, ProtectedMode()};
}

void ForgetNames() {
  ++g_name_epoch;
  for (std::uint32_t& epoch : g_chain_epochs) ++epoch;
}

Value* DeclareName(std::string_view name, int level) {
  Value* declared = LookupName(name, LookupMode::kDeclare, level);
  // A refused declaration changed no chain; every slot goes stale all the
  // same, as it always may.
  if (declared == nullptr) {
    ForgetNames();
  } else {
    NewEpoch(SymbolOf(declared).bucket);
  }
  return declared;
}

}  // namespace mvn
