// The symbol table's storage: records, the free and deferred lists, serial
// numbers, hash-chain placement and the removal of symbols.
#include "core/symbol_table.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "core/source_mask.h"
#include "core/symbol_internal.h"
#include "runtime/reporting.h"

namespace mvn {
namespace symbols {
namespace {

// Owns the one table; TheTable dereferences it unchecked, so InitSymbolTable must succeed before
// any other call here.
std::unique_ptr<Table> g_table;

}  // namespace

Table& TheTable() { return *g_table; }

namespace {

// The first record of the group of declarations that `index` belongs to.
SymbolIndex GroupStart(SymbolIndex index) {
  // Declarations of one name sit next to each other in a chain, innermost first and the global
  // last, so walking back over equal names finds the innermost one.
  Table& t = TheTable();
  SymbolIndex first = index;
  std::string_view name = t.symbols[index].Name();
  while (t.symbols[first].previous != 0 && SameName(t.symbols[t.symbols[first].previous].Name(), name))
    first = t.symbols[first].previous;
  return first;
}

void UnlinkFromChain(SymbolIndex index) {
  Table& t = TheTable();
  Symbol& s = t.symbols[index];
  if (s.previous != 0)
    t.symbols[s.previous].next = s.next;
  else
    t.buckets[s.bucket] = s.next;
  if (s.next != 0) t.symbols[s.next].previous = s.previous;
  s.next = s.previous = 0;
}

void UnlinkFromLocals(SymbolIndex index) {
  Table& t = TheTable();
  // Walking a pointer to the link lets the head and inner records be unlinked the same way.
  for (SymbolIndex* link = &t.local_head; *link != 0; link = &t.symbols[*link].next_local) {
    if (*link == index) {
      *link = t.symbols[index].next_local;
      break;
    }
  }
  t.symbols[index].next_local = 0;
}

void UnlinkMember(SymbolIndex index) {
  Table& t = TheTable();
  Symbol& m = t.symbols[index];
  if (m.previous_member != 0)
    t.symbols[m.previous_member].next_member = m.next_member;
  else
    t.symbols[m.family].first_member = m.next_member;
  // The member's own links are left as they are; ReturnRecord resets the whole record afterwards.
  if (m.next_member != 0) t.symbols[m.next_member].previous_member = m.previous_member;
}

// The private variable whose export link leads to `public_index`.
SymbolIndex FindExportLink(SymbolIndex public_index) {
  Table& t = TheTable();
  // A linear scan over every record, since a public value holds no index of its private link.
  for (SymbolIndex i = 1; i <= kSymbolCapacity; ++i) {
    const Value& v = t.values[i];
    if (t.symbols[i].kind == SymbolKind::kVariable && v.type == ElementType::kExportLink &&
        v.link.target == &t.values[public_index])
      return i;
  }
  return 0;
}

}  // namespace

void ReturnRecord(SymbolIndex index) {
  Table& t = TheTable();
  Symbol& s = t.symbols[index];
  // A value the evaluation stack still refers to goes onto the deferred list, chained through
  // `next`, and stays counted in in_use until ReleaseDeferredRecords frees it.
  const int position = t.hooks.stack_position ? t.hooks.stack_position(&t.values[index]) : -1;
  s = Symbol{};
  t.values[index] = Value{};
  if (position >= 0) {
    s.stack_position = position;
    s.next = g_records.deferred_head;
    g_records.deferred_head = index;
  } else {
    s.next = t.free_head;
    t.free_head = index;
    --t.in_use;
  }
}

namespace {

// Declared ahead because RemoveMembers and RemoveSymbol call each other.
void RemoveSymbol(SymbolIndex index, bool remove_empty_family);

void RemoveMembers(SymbolIndex family) {
  Table& t = TheTable();
  while (t.symbols[family].first_member != 0) RemoveSymbol(t.symbols[family].first_member, false);
}

void RemoveSymbol(SymbolIndex index, bool remove_empty_family) {
  Table& t = TheTable();
  Symbol& s = t.symbols[index];
  Value& v = t.values[index];
  switch (s.kind) {
    case SymbolKind::kFree:
      return;
    case SymbolKind::kScratch:
      ClearValue(&v);
      ReturnRecord(index);
      return;
    case SymbolKind::kVariable: {
      RemoveMembers(index);
      if (v.IsExported()) {
        // An exported public variable has a private export link to it; a missing link is fatal.
        const SymbolIndex link = FindExportLink(index);
        if (link == 0)
          ReportFatal(1440);
        else
          RemoveSymbol(link, false);
      }
      // The group start and the following record are taken before unlinking clears the chain
      // links.
      const SymbolIndex group = GroupStart(index);
      const SymbolIndex after = s.next;
      const bool first_of_group = group == index;
      UnlinkFromChain(index);
      if (s.level >= 0) UnlinkFromLocals(index);
      // The rest of the group gets its outermost declaration again.
      const SymbolIndex rest = first_of_group ? after : group;
      if (rest != 0 && SameName(t.symbols[rest].Name(), s.Name())) RepointOutermost(rest);
      ClearValue(&v);
      ReturnRecord(index);
      return;
    }
    case SymbolKind::kMember: {
      // The family index is copied first because ReturnRecord resets the member's record.
      const SymbolIndex family = s.family;
      UnlinkMember(index);
      ClearValue(&v);
      ReturnRecord(index);
      const Value& fv = t.values[family];
      // A family is removed with its last member only when it holds nothing and is neither private
      // nor exported.
      if (remove_empty_family && t.symbols[family].first_member == 0 && !fv.IsDefined() &&
          !fv.IsPrivate() && !fv.IsExported())
        RemoveSymbol(family, false);
      return;
    }
  }
}

}  // namespace

SymbolIndex AllocateRecord(SymbolKind kind) {
  Table& t = TheTable();
  // ReleaseDeferredSymbols is called when the free list is empty, and the list is checked again
  // before reporting 1412.
  if (t.free_head == 0) ReleaseDeferredSymbols();
  if (t.free_head == 0) {
    ReportError(1412);
    return 0;
  }
  const SymbolIndex index = t.free_head;
  Symbol& s = t.symbols[index];
  t.free_head = s.next;
  s = Symbol{};
  s.kind = kind;
  t.values[index] = Value{};
  ++t.in_use;
  return index;
}

std::uint16_t TakeSerial() {
  Table& t = TheTable();
  const std::uint16_t serial = t.serial_counter;
  // Example: with the counter at 65535 this returns 65535 and leaves 1, so 0 never matches in
  // SymbolAlive.
  if (++t.serial_counter == 0) t.serial_counter = 1;
  return serial;
}

std::string_view StoreName(Symbol& symbol, std::string_view name, bool private_form) {
  std::string private_text;
  const std::string_view stored =
      private_form ? std::string_view(private_text = PrivateName(SignificantName(name))) : SignificantName(name);
  // Zeroing the buffer and copying at most one byte fewer than its size keeps the name terminated;
  // a longer name is cut.
  std::memset(symbol.name, 0, sizeof symbol.name);
  std::memcpy(symbol.name, stored.data(), std::min(stored.size(), sizeof symbol.name - 1));
  symbol.name_length = static_cast<std::uint8_t>(std::strlen(symbol.name));
  // The bucket comes from the stored (possibly private) form; callers may set their own
  // afterwards.
  symbol.bucket = static_cast<std::uint8_t>(SymbolBucket(NameHash(symbol.Name())));
  return symbol.Name();
}

void InsertAtBucketHead(SymbolIndex index, unsigned bucket) {
  Table& t = TheTable();
  Symbol& s = t.symbols[index];
  s.previous = 0;
  s.next = t.buckets[bucket];
  if (s.next != 0) t.symbols[s.next].previous = index;
  t.buckets[bucket] = index;
}

// The caller sets the new record's bucket; only the chain head in `buckets` is fixed up here.
void InsertBefore(SymbolIndex index, SymbolIndex before) {
  Table& t = TheTable();
  Symbol& s = t.symbols[index];
  Symbol& b = t.symbols[before];
  s.next = before;
  s.previous = b.previous;
  if (b.previous != 0)
    t.symbols[b.previous].next = index;
  else
    t.buckets[b.bucket] = index;
  b.previous = index;
}

void InsertAfter(SymbolIndex index, SymbolIndex after) {
  Table& t = TheTable();
  Symbol& s = t.symbols[index];
  Symbol& a = t.symbols[after];
  s.previous = after;
  s.next = a.next;
  if (a.next != 0) t.symbols[a.next].previous = index;
  a.next = index;
}

// Expects `first` to start its group; every record up to the last of the same-named run gets that
// last record as outermost.
void RepointOutermost(SymbolIndex first) {
  Table& t = TheTable();
  const std::string_view name = t.symbols[first].Name();
  SymbolIndex last = first;
  while (t.symbols[last].next != 0 && SameName(t.symbols[t.symbols[last].next].Name(), name))
    last = t.symbols[last].next;
  for (SymbolIndex i = first;; i = t.symbols[i].next) {
    t.symbols[i].outermost = last;
    if (i == last) break;
  }
}

}  // namespace symbols

using symbols::TheTable;

bool InitSymbolTable() {
  // On allocation failure the old table is kept and false returned.
  std::unique_ptr<symbols::Table> table(new (std::nothrow) symbols::Table());
  if (!table) return false;
  // Hooks set before a reinitialisation carry over to the new table.
  const SymbolHooks hooks = symbols::g_table ? symbols::g_table->hooks : SymbolHooks{};
  symbols::g_table = std::move(table);
  symbols::Table& t = TheTable();
  t.hooks = hooks;
  // A new table starts outside protected mode, with nothing deferred.
  symbols::g_records = {t.symbols.data(), t.values.data(), false, 0};
  // Pushing from the top down leaves index 1 at the head, so records are handed out in ascending
  // order.
  for (SymbolIndex i = kSymbolCapacity; i >= 1; --i) {
    t.symbols[i].next = t.free_head;
    t.free_head = i;
  }
  return true;
}

void SetSymbolHooks(const SymbolHooks& hooks) { TheTable().hooks = hooks; }

bool SymbolAlive(const Value* value, std::uint16_t serial) {
  const SymbolIndex index = IndexOf(value);
  // A serial that differs means the record was freed and reused since the caller took it.
  return index != 0 && serial != 0 && TheTable().symbols[index].serial == serial;
}

int SymbolsInUse() { return TheTable().in_use; }

void FreeSymbol(Value* value) {
  const SymbolIndex index = IndexOf(value);
  // A value outside the table has index 0 and is left alone.
  if (index != 0) symbols::RemoveSymbol(index, true);
}

void FreeLocals(int level) {
  symbols::Table& t = TheTable();
  // Newest first. Each removal starts the walk again, because removing one
  // declaration can remove another (an exported variable's private link).
  for (;;) {
    SymbolIndex i = t.local_head;
    while (i != 0 && t.symbols[i].level < level) i = t.symbols[i].next_local;
    if (i == 0) break;
    FreeSymbol(&t.values[i]);
  }
  ReleaseDeferredSymbols();
}

void ReleaseDeferredRecords() {
  symbols::Table& t = TheTable();
  // Without a stack-height hook the height is 0 and every deferred record is freed.
  const int height = t.hooks.stack_height ? t.hooks.stack_height() : 0;
  for (SymbolIndex* link = &symbols::g_records.deferred_head; *link != 0;) {
    const SymbolIndex index = *link;
    Symbol& s = t.symbols[index];
    // Example: at height 5 a record deferred at position 3 stays, one at position 7 goes to the
    // free list.
    if (s.stack_position < height) {
      link = &s.next;
      continue;
    }
    *link = s.next;
    s = Symbol{};
    s.next = t.free_head;
    t.free_head = index;
    --t.in_use;
  }
}

void ClearSymbols(unsigned selection) {
  symbols::Table& t = TheTable();
  // Collect first: removing one variable can remove others (an exported
  // variable takes its private link with it).
  std::vector<std::pair<SymbolIndex, std::uint16_t>> doomed;
  // Only globals (level -1) are chosen, procedures and other values by separate selection bits.
  for (SymbolIndex i = 1; i <= kSymbolCapacity; ++i) {
    const Symbol& s = t.symbols[i];
    if (s.kind != SymbolKind::kVariable || s.level != -1) continue;
    const bool procedure = t.values[i].type == ElementType::kProcedure;
    if ((procedure && (selection & kClearProcedures)) || (!procedure && (selection & kClearVariables)))
      doomed.emplace_back(i, s.serial);
  }
  // The serial check skips a record already removed, or removed and reused, by an earlier removal
  // in this loop.
  for (auto [index, serial] : doomed)
    if (SymbolAlive(&t.values[index], serial)) FreeSymbol(&t.values[index]);
}

}  // namespace mvn
