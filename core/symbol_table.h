// The symbol table: every value record with its symbol record.
//
// One fixed table of 1600 records is shared by variables, members and
// scratches; records never move, so a Value* stays valid while its symbol
// lives. Variables are found through 256 hash chains. Declarations of one
// name sit next to each other in their chain, newest first, so the first
// match of a walk is the innermost visible declaration. Members hang from
// their family in creation order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace mvn {

inline constexpr int kSymbolCapacity = 1600;

// Index of a symbol record, 1..1600; 0 is "none".
using SymbolIndex = std::uint16_t;

enum class SymbolKind : std::uint8_t {
  kFree = 0,
  kScratch = 1,
  kVariable = 2,
  kMember = 3,
};

// Stored names: up to 16 characters, or "-" and 16 masked characters for a
// private name.
inline constexpr std::size_t kStoredNameSize = 18;

struct Symbol {
  // Variables: their hash chain (next, previous; previous 0 for the head of
  // the bucket). The free and deferred lists are chained through `next`.
  SymbolIndex next = 0;
  SymbolIndex previous = 0;
  // Variables: the first member. Members: the family and the neighbours.
  SymbolIndex first_member = 0;
  SymbolIndex family = 0;
  SymbolIndex previous_member = 0;
  SymbolIndex next_member = 0;
  // The outermost declaration of this name (the record itself when it does
  // not shadow another).
  SymbolIndex outermost = 0;
  // Next record in the list of local declarations (newest first).
  SymbolIndex next_local = 0;
  // -1 for a global; otherwise the call depth of the LOCAL or parameter.
  std::int16_t level = -1;
  // Carried along by assignment between values of one element type (a
  // variable's display format).
  std::uint16_t attribute = 0;
  std::uint16_t serial = 0;
  // A released record still referenced from the evaluation stack: the stack
  // position below which it is no longer referenced.
  int stack_position = 0;
  SymbolKind kind = SymbolKind::kFree;
  std::uint8_t bucket = 0;
  char name[kStoredNameSize] = {};
  // Kept beside the name: lookups compare names along whole hash chains.
  std::uint8_t name_length = 0;

  std::string_view Name() const { return {name, name_length}; }
};

// How LookupName treats a name.
enum class LookupMode {
  kFindOnly,            // the innermost declaration, or none
  kFindOrCreateGlobal,  // the innermost declaration; a missing name becomes a global
  kGlobal,              // the outermost declaration, created global when absent
  kDeclare,             // a new declaration at the given level (LOCAL, parameters)
};

// What the symbol table needs from the parts of the runtime built on it.
struct SymbolHooks {
  // The lowest evaluation-stack position that refers to the value, or -1.
  int (*stack_position)(const Value* value) = nullptr;
  // The number of entries on the evaluation stack now.
  int (*stack_height)() = nullptr;
  // Drops what a procedure value holds beyond its record (its source
  // reference, or its EXTERNAL table entry).
  void (*drop_procedure)(Value& value) = nullptr;
};

// Allocates the table (all records free, serial counter at 1); any earlier
// table is discarded without freeing its data. False when memory is short.
bool InitSymbolTable();
void SetSymbolHooks(const SymbolHooks& hooks);

namespace symbols {
// Where the current table keeps its records (set by InitSymbolTable). The
// accessors below are inline because the evaluator converts between values
// and records for every operand it touches.
struct Records {
  Symbol* symbols = nullptr;
  Value* values = nullptr;
  // Kept with the records (and reset with a new table) so that the name
  // cache can compare against it inline on every replayed name.
  bool protected_mode = false;
  // Head of the records released while the evaluation stack still referred
  // to them (chained through `next`); here so that a pop can see it is empty.
  SymbolIndex deferred_head = 0;
};
inline Records g_records;
}  // namespace symbols

// Protected mode: set while a protected source runs; new variables are then
// private and names are looked up in their private form.
inline void SetProtectedMode(bool on) { symbols::g_records.protected_mode = on; }
inline bool ProtectedMode() { return symbols::g_records.protected_mode; }

// Record access. A Value* handed out by the table belongs to exactly one
// record; these convert between the two.

// True when the pointer is one of the table's value records.
inline bool IsTableValue(const Value* value) {
  const Value* values = symbols::g_records.values;
  return value != nullptr && std::less_equal<const Value*>()(&values[1], value) &&
         std::less_equal<const Value*>()(value, &values[kSymbolCapacity]);
}
inline SymbolIndex IndexOf(const Value* value) {
  return IsTableValue(value) ? static_cast<SymbolIndex>(value - symbols::g_records.values) : 0;
}
inline Value* ValueAt(SymbolIndex index) { return &symbols::g_records.values[index]; }
inline Symbol& SymbolAt(SymbolIndex index) { return symbols::g_records.symbols[index]; }
inline Symbol& SymbolOf(const Value* value) { return symbols::g_records.symbols[IndexOf(value)]; }

// True while `value` still belongs to the named symbol that had `serial`
// (the symbol was neither removed nor its record reused). Aliases, export
// links, SetProc bindings, Sheets and Boards hold values this way.
bool SymbolAlive(const Value* value, std::uint16_t serial);
// The same for the target of an alias or export link.
inline bool LinkAlive(const Value& link) { return SymbolAlive(link.link.target, link.link.serial); }

// Number of records in use (variables, members, scratches, deferred).
int SymbolsInUse();

// --- Lookup (symbol_lookup.cpp) ---

// Finds or creates a variable. `level` is the call depth for kDeclare.
// Returns nullptr when the name is absent (kFindOnly) or after reporting.
Value* LookupName(std::string_view name, LookupMode mode, int level = 0);
// The same with the name hash of the name's stored form already known.
Value* LookupName(std::string_view name, std::uint16_t hash, LookupMode mode, int level = 0);
// Finds a member of a family, or creates it at the end of the member list.
Value* LookupMember(Value* family, std::string_view name, bool create);
// Links a private variable to the public variable of its plain name (EXPORT):
// its data and members move to the public variable.
bool ExportSymbol(Value* private_value);

// --- Values (value_ops.cpp) ---

Value* NewScratch();
void ReleaseValue(Value* value);
void ClearValue(Value* value);
Value* CopyValue(Value* source, Value* target = nullptr);
// The value an alias leads to (a dead link leaves the alias undefined).
Value* FollowAlias(Value* alias);
// Inline: nearly every operand is no alias, and each one is asked.
inline Value* ResolveAlias(Value* value) {
  return value != nullptr && value->type == ElementType::kAlias ? FollowAlias(value) : value;
}
// Makes `alias` (a named value) an alias of the named value `target`.
void MakeAlias(Value* alias, Value* target);

// --- Removal (symbol_table.cpp) ---

void FreeSymbol(Value* value);
void FreeLocals(int level);
// Returns deferred records to the free list once the evaluation stack has
// dropped below the positions that referred to them. Inline: every pop asks,
// and the list is nearly always empty.
void ReleaseDeferredRecords();
inline void ReleaseDeferredSymbols() {
  if (symbols::g_records.deferred_head != 0) ReleaseDeferredRecords();
}

// Selection bits of ClearSymbols (the CLEAR and RESET flags).
enum ClearSelection : unsigned {
  kClearVariables = 1,   // _Var
  kClearProcedures = 4,  // _Proc
};
void ClearSymbols(unsigned selection);

// --- Descriptions and queries (symbol_query.cpp) ---

std::string DescribeValue(const Value* value);
std::string SymbolName(const Value* value);
Value* QVar(Value* value, int query);

}  // namespace mvn
