// Scratches, and dropping, copying and moving the data of values.
#include <cstring>

#include "core/heap.h"
#include "core/strings.h"
#include "core/symbol_internal.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {

namespace {

// A copy of an element block; 0 when memory is short.
BlockHandle DuplicateBlock(BlockHandle block) {
  const std::size_t size = BlockSize(block);
  const BlockHandle copy = BlockAlloc(size);
  if (copy == 0) return 0;
  const std::byte* from = BlockLock(block);
  std::byte* to = BlockLock(copy);
  if (from != nullptr && to != nullptr) std::memcpy(to, from, size);
  BlockUnlock(copy);
  BlockUnlock(block);
  return copy;
}

// CopyValue into an existing target: the data of a scratch moves, that of a
// named value is duplicated. nullptr after reporting when memory is short;
// the target is then undefined.
Value* CopyInto(Value* source, Value* target) {
  ClearValue(target);

  const bool move = IndexOf(source) != 0 && SymbolOf(source).kind == SymbolKind::kScratch;
  const auto keep = static_cast<std::uint8_t>(target->flags & (kValueNamed | kValuePrivate | kValueExported));
  if (IndexOf(target) != 0 && IndexOf(source) != 0) SymbolOf(target).attribute = SymbolOf(source).attribute;

  if (source->IsData() && !source->IsArray() && source->type == ElementType::kAlpha && !move) {
    // A named string is duplicated into storage of the target's own.
    return SetStringFrom(*target, source->string) ? target : nullptr;
  }
  *target = *source;
  target->flags = static_cast<std::uint8_t>(keep | (source->flags & (kValueDefined | kValueArray)));
  if (source->IsData() && (source->IsArray() || source->type == ElementType::kAlpha)) {
    if (move) {
      source->MarkUndefined();  // the target owns the storage now
    } else {
      target->array.block = DuplicateBlock(source->array.block);
      if (target->array.block == 0) {
        target->MarkUndefined();
        ReportError(1434);
        return nullptr;
      }
    }
  }
  return target;
}

}  // namespace

Value* NewScratch() {
  const SymbolIndex index = symbols::AllocateRecord(SymbolKind::kScratch);
  return index != 0 ? ValueAt(index) : nullptr;
}

void ReleaseValue(Value* value) {
  // A scratch belongs to no chain or family, so it skips the general removal:
  // this runs for nearly every operand the evaluator pops.
  const SymbolIndex index = IndexOf(value);
  if (index == 0 || SymbolAt(index).kind != SymbolKind::kScratch) return;
  ClearValue(value);
  symbols::ReturnRecord(index);
}

void ClearValue(Value* value) {
  if (value == nullptr) return;
  switch (value->type) {
    case ElementType::kAlpha:
    case ElementType::kReal:
    case ElementType::kDateTime:
    case ElementType::kInteger:
      if (!value->IsDefined()) break;
      if (value->IsArray())
        BlockFree(value->array.block);
      else if (value->type == ElementType::kAlpha)
        StringFree(value->string);
      break;
    case ElementType::kProcedure:
      if (auto drop = symbols::TheTable().hooks.drop_procedure) drop(*value);
      break;
    case ElementType::kExportLink:
      // The public value no longer has a private name linked to it.
      if (LinkAlive(*value)) value->link.target->flags &= static_cast<std::uint8_t>(~kValueExported);
      break;
    case ElementType::kAlias:
    case ElementType::kPointer:
    case ElementType::kUndefined:
      break;
  }
  value->MarkUndefined();
}

Value* CopyValue(Value* source, Value* target) {
  if (target == source && target != nullptr) return target;
  if (target != nullptr) return CopyInto(source, target);
  // A scratch made for the copy is given back when the copy fails, so that a
  // failing copy does not use up a symbol record.
  Value* scratch = NewScratch();
  if (scratch == nullptr) return nullptr;
  Value* copy = CopyInto(source, scratch);
  if (copy == nullptr) ReleaseValue(scratch);
  return copy;
}

Value* FollowAlias(Value* value) {
  // Aliases do not form cycles; the bound only guards a damaged table.
  for (int step = 0; value != nullptr && value->type == ElementType::kAlias && step < kSymbolCapacity; ++step) {
    if (!LinkAlive(*value)) {
      value->MarkUndefined();
      return value;
    }
    value = value->link.target;
  }
  return value;
}

void MakeAlias(Value* alias, Value* target) {
  ClearValue(alias);
  alias->type = ElementType::kAlias;
  alias->flags |= kValueDefined;
  alias->link = {target, SymbolOf(target).serial};
}

}  // namespace mvn
