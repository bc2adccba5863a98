// What a name token of a cached line was last resolved to.
//
// A cached value is used only while it is certainly what a fresh lookup
// would find: the innermost declaration of a name changes only when a new
// declaration is made (every one goes through DeclareName, which starts a
// new epoch) or when the value's own symbol goes (its serial number tells);
// an export link, a lookup of the outermost declaration and protected mode
// are told apart as well.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/symbol_table.h"

namespace mvn {

struct NameSlot {
  Value* value = nullptr;
  const Symbol* symbol = nullptr;  // the value's record: its serial number shows a removal
  std::uint32_t epoch = 0;
  std::uint16_t serial = 0;
  bool outermost = false;
  bool protected_mode = false;
};

// Starts again at every declaration; a slot of an earlier epoch is stale.
// Inline: every replayed name token compares against it.
inline std::uint32_t g_name_epoch = 1;
inline std::uint32_t NameEpoch() { return g_name_epoch; }

// What of a slot's validity changes only with the epoch and protected mode:
// while neither changes, a slot that matched still matches.
inline bool SlotMatches(const NameSlot& slot, LookupMode mode) {
  return slot.value != nullptr && slot.epoch == NameEpoch() && slot.outermost == (mode == LookupMode::kGlobal) &&
         slot.protected_mode == ProtectedMode();
}
// The rest: the slot's value while its symbol stands, else nullptr.
inline Value* SlotValue(const NameSlot& slot) {
  // A removed symbol's record has serial 0; a reused one has a new serial.
  if (slot.symbol->serial != slot.serial || slot.value->type == ElementType::kExportLink) return nullptr;
  return slot.value;
}
// The slot's value when it may stand for a lookup in `mode`, else nullptr.
inline Value* CachedName(const NameSlot& slot, LookupMode mode) {
  return SlotMatches(slot, mode) ? SlotValue(slot) : nullptr;
}
// Remembers the result of a lookup in `mode` (never for declarations).
void RememberName(NameSlot& slot, Value* value, LookupMode mode);

// LookupName in declare mode at `level`; every declaration of the executor
// goes through here so that cached names are looked up again.
Value* DeclareName(std::string_view name, int level);

// Every remembered name is looked up again (a new symbol table).
void ForgetNames();

}  // namespace mvn
