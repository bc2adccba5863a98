// Internals of the symbol table shared by its source files.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/symbol_table.h"
#include "resources/name_hash.h"

namespace mvn::symbols {

struct Table {
  std::uint16_t serial_counter = 1;  // 0 is never handed out
  SymbolIndex free_head = 0;
  SymbolIndex local_head = 0;
  int in_use = 0;
  SymbolHooks hooks;
  std::array<SymbolIndex, kSymbolBuckets> buckets{};
  // Index 0 is the "none" record and is never used.
  std::array<Symbol, kSymbolCapacity + 1> symbols{};
  std::array<Value, kSymbolCapacity + 1> values{};
};

Table& TheTable();

// Takes a record off the free list (kind set, level -1, no serial, value
// undefined); reports 1412 "Out of symbol space." and returns 0 when none is
// free.
SymbolIndex AllocateRecord(SymbolKind kind);
// The next serial number (the counter skips 0 when it wraps).
std::uint16_t TakeSerial();

// Stores a name (cut to its significant characters, and in private form when
// asked) into the record and returns the stored form.
std::string_view StoreName(Symbol& symbol, std::string_view name, bool private_form);

// Hash-chain placement of variable records.
void InsertAtBucketHead(SymbolIndex index, unsigned bucket);
void InsertBefore(SymbolIndex index, SymbolIndex before);
void InsertAfter(SymbolIndex index, SymbolIndex after);

// Hands a cleared record back: to the deferred list while the evaluation
// stack still refers to it, otherwise to the free list.
void ReturnRecord(SymbolIndex index);

// Points every declaration of the name group starting at `first` to the
// last (outermost) record of the group.
void RepointOutermost(SymbolIndex first);

}  // namespace mvn::symbols
