// Finding and creating variables and members, and export links.
#include <string>

#include "core/source_mask.h"
#include "core/symbol_internal.h"
#include "core/symbol_table.h"
#include "resources/names_table.h"
#include "runtime/reporting.h"

namespace mvn {

using symbols::Table;
using symbols::TheTable;

namespace {

// An export link leads on to its public value while that value is still the
// symbol the link was made for.
Value* FollowExportLink(SymbolIndex index) {
  Value* value = ValueAt(index);
  if (value->type == ElementType::kExportLink && LinkAlive(*value)) return value->link.target;
  return value;
}

// The first record of the bucket's chain with the stored name.
SymbolIndex FindInChain(std::string_view stored, unsigned bucket) {
  Table& t = TheTable();
  for (SymbolIndex i = t.buckets[bucket]; i != 0; i = t.symbols[i].next)
    if (SameName(t.symbols[i].Name(), stored)) return i;
  return 0;
}

// A new variable record with the name, not yet placed in a chain. A name of
// the built-in names table never becomes a variable.
SymbolIndex NewVariable(std::string_view plain, unsigned bucket, int level) {
  if (FindBuiltinName(plain) != nullptr) {
    ReportError(1447);
    return 0;
  }
  Table& t = TheTable();
  const SymbolIndex index = symbols::AllocateRecord(SymbolKind::kVariable);
  if (index == 0) return 0;
  Symbol& s = t.symbols[index];
  s.level = static_cast<std::int16_t>(level);
  s.serial = symbols::TakeSerial();
  symbols::StoreName(s, plain, ProtectedMode());
  s.bucket = static_cast<std::uint8_t>(bucket);
  s.outermost = index;
  t.values[index].flags = kValueNamed | (ProtectedMode() ? kValuePrivate : 0);
  return index;
}

Value* CreateGlobalAtHead(std::string_view plain, unsigned bucket) {
  const SymbolIndex index = NewVariable(plain, bucket, -1);
  if (index == 0) return nullptr;
  symbols::InsertAtBucketHead(index, bucket);
  return ValueAt(index);
}

}  // namespace

Value* LookupName(std::string_view name, LookupMode mode, int level) {
  const std::string_view significant = SignificantName(name);
  if (!ProtectedMode()) return LookupName(name, NameHash(significant), mode, level);
  return LookupName(name, NameHash(PrivateName(significant)), mode, level);
}

Value* LookupName(std::string_view name, std::uint16_t hash, LookupMode mode, int level) {
  Table& t = TheTable();
  const std::string_view plain = SignificantName(name);
  std::string private_form;
  const std::string_view stored = ProtectedMode() ? std::string_view(private_form = PrivateName(plain)) : plain;
  const unsigned bucket = SymbolBucket(hash);
  const SymbolIndex match = FindInChain(stored, bucket);

  switch (mode) {
    case LookupMode::kFindOnly:
      return match != 0 ? FollowExportLink(match) : nullptr;

    case LookupMode::kFindOrCreateGlobal:
      return match != 0 ? FollowExportLink(match) : CreateGlobalAtHead(plain, bucket);

    case LookupMode::kGlobal: {
      if (match == 0) return CreateGlobalAtHead(plain, bucket);
      if (t.symbols[match].level == -1) return FollowExportLink(match);
      const SymbolIndex outermost = t.symbols[match].outermost;
      if (t.symbols[outermost].level == -1) return FollowExportLink(outermost);
      // Only locals carry the name: the global goes behind them and becomes
      // the outermost declaration of them all.
      const SymbolIndex index = NewVariable(plain, bucket, -1);
      if (index == 0) return nullptr;
      symbols::InsertAfter(index, outermost);
      symbols::RepointOutermost(match);
      return ValueAt(index);
    }

    case LookupMode::kDeclare: {
      if (match != 0 && t.symbols[match].level >= level) {
        ReportError(1413, std::string(plain));
        return nullptr;
      }
      const SymbolIndex index = NewVariable(plain, bucket, level);
      if (index == 0) return nullptr;
      if (match != 0) {
        symbols::InsertBefore(index, match);
        t.symbols[index].outermost = t.symbols[match].outermost;
      } else {
        symbols::InsertAtBucketHead(index, bucket);
      }
      t.symbols[index].next_local = t.local_head;
      t.local_head = index;
      return ValueAt(index);
    }
  }
  return nullptr;
}

Value* LookupMember(Value* family, std::string_view name, bool create) {
  const SymbolIndex family_index = IndexOf(family);
  if (family_index == 0 || SymbolAt(family_index).kind != SymbolKind::kVariable ||
      (family->IsDefined() && !family->IsData())) {
    ReportError(1414, DescribeValue(family));
    return nullptr;
  }
  Table& t = TheTable();
  const std::string_view plain = SignificantName(name);
  SymbolIndex last = 0;
  for (SymbolIndex i = t.symbols[family_index].first_member; i != 0; i = t.symbols[i].next_member) {
    if (SameName(t.symbols[i].Name(), plain)) return ValueAt(i);
    last = i;
  }
  if (!create) return nullptr;

  const SymbolIndex index = symbols::AllocateRecord(SymbolKind::kMember);
  if (index == 0) return nullptr;
  Symbol& m = t.symbols[index];
  m.family = family_index;
  m.level = t.symbols[family_index].level;
  m.serial = symbols::TakeSerial();
  symbols::StoreName(m, plain, false);
  m.previous_member = last;
  if (last != 0)
    t.symbols[last].next_member = index;
  else
    t.symbols[family_index].first_member = index;
  t.values[index].flags = kValueNamed | (family->flags & (kValuePrivate | kValueExported));
  return ValueAt(index);
}

namespace {

// Moves the data of `from` into `to` (whose old data is dropped); `from`
// becomes undefined.
void MoveData(Value* from, Value* to) {
  ClearValue(to);
  const auto keep = static_cast<std::uint8_t>(to->flags & (kValueNamed | kValuePrivate | kValueExported));
  *to = *from;
  to->flags = static_cast<std::uint8_t>(keep | (from->flags & (kValueDefined | kValueArray)));
  SymbolOf(to).attribute = SymbolOf(from).attribute;
  from->MarkUndefined();
}

// Moves every member of the private family to the public one. A member of
// the same name already there takes the private member's data. False after
// reporting when a member cannot be made.
bool MoveMembers(SymbolIndex from, Value* to) {
  Table& t = TheTable();
  while (t.symbols[from].first_member != 0) {
    const SymbolIndex member = t.symbols[from].first_member;
    Value* target = LookupMember(to, t.symbols[member].Name(), true);
    if (target == nullptr) return false;
    if (t.values[member].IsDefined()) MoveData(&t.values[member], target);
    FreeSymbol(&t.values[member]);
  }
  return true;
}

}  // namespace

bool ExportSymbol(Value* private_value) {
  const SymbolIndex index = IndexOf(private_value);
  if (index == 0 || SymbolAt(index).kind != SymbolKind::kVariable || !private_value->IsPrivate() ||
      private_value->type == ElementType::kExportLink)
    return true;

  const bool was_protected = ProtectedMode();
  SetProtectedMode(false);
  Value* public_value = LookupName(PlainName(SymbolAt(index).Name()), LookupMode::kGlobal);
  SetProtectedMode(was_protected);
  if (public_value == nullptr) return false;

  if (private_value->IsDefined()) MoveData(private_value, public_value);
  // Removing the moved members leaves the private family in place: a
  // private family is never removed with its last member.
  if (!MoveMembers(index, public_value)) return false;

  private_value->type = ElementType::kExportLink;
  private_value->flags |= kValueDefined;
  private_value->link = {public_value, SymbolOf(public_value).serial};
  public_value->flags |= kValueExported;
  for (SymbolIndex i = SymbolOf(public_value).first_member; i != 0; i = SymbolAt(i).next_member)
    ValueAt(i)->flags |= kValueExported;
  return true;
}

}  // namespace mvn
