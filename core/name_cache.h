// What a name token of a cached line was last resolved to.
//
// A cached value is used only while it is certainly what a fresh lookup
// would find: the innermost declaration of a name changes only when a new
// declaration is made (every one goes through DeclareName) or when the
// value's own symbol goes (its serial number tells); an export link, a
// lookup of the outermost declaration and protected mode are told apart as
// well. A lookup reads one hash chain of the symbol table, and a declaration
// goes into one, so a declaration starts a new epoch only for the slots of
// its chain: binding a procedure's parameters leaves the loop around the
// call with its names still cached. Slots of lookups made in protected mode
// (whose chain the scanner's hash does not name) start again at every
// declaration.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/symbol_table.h"
#include "resources/name_hash.h"

namespace mvn {

// The epoch of every hash chain of the symbol table, and of "any chain"
// (last): a slot is stale once its chain's epoch has moved on.
inline constexpr std::size_t kAnyChain = kSymbolBuckets;

struct NameSlot {
  Value* value = nullptr;
  const Symbol* symbol = nullptr;  // the value's record: its serial number shows a removal
  std::uint32_t epoch = 0;
  std::uint16_t serial = 0;
  std::uint16_t chain = kAnyChain;  // the hash chain the lookup read
  bool outermost = false;
  bool protected_mode = false;
};

// Moves on at every declaration, whatever its chain: while it stands, no
// slot has gone stale. Inline: quick statements compare against it.
inline std::uint32_t g_name_epoch = 1;
inline std::uint32_t NameEpoch() { return g_name_epoch; }
inline std::array<std::uint32_t, kAnyChain + 1> g_chain_epochs{};

// What of a slot's validity changes only with the epoch and protected mode:
// while neither changes, a slot that matched still matches.
inline bool SlotMatches(const NameSlot& slot, LookupMode mode) {
  return slot.value != nullptr && slot.epoch == g_chain_epochs[slot.chain] &&
         slot.outermost == (mode == LookupMode::kGlobal) && slot.protected_mode == ProtectedMode();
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
// Remembers the result of a lookup in `mode` (never for declarations) that
// read the hash chain `chain` (kAnyChain when not known).
void RememberName(NameSlot& slot, Value* value, LookupMode mode, std::size_t chain);

// LookupName in declare mode at `level`; every declaration of the executor
// goes through here so that cached names are looked up again.
Value* DeclareName(std::string_view name, int level);

// Every remembered name is looked up again (a new symbol table).
void ForgetNames();

}  // namespace mvn
