/*
 * Holds the evaluation stack as the fixed array and height in eval_stack::g_stack, the same
 * storage the header's inline accessors read. Every push checks the 255-entry limit first, so a
 * scratch record is created only when a slot is free, and a scratch whose filling fails is
 * released instead of pushed. Popping hands each value entry to ReleaseValue and clears its slot;
 * both pop routines then call ReleaseDeferredSymbols once, after the last pop.
 */
#include "core/eval_stack.h"

#include "core/strings.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

auto& entries = eval_stack::g_stack.entries;
int& height = eval_stack::g_stack.height;

bool Push(StackEntry entry) {
  if (height >= kEvalStackLimit) {
    ReportError(kOperandOverflowMessage);
    return false;
  }
  entries[height++] = entry;
  return true;
}

// Pushes a fresh scratch filled by `fill`; the scratch is released again when
// the stack is full.
template <typename Fill>
bool PushScratch(Fill fill) {
  if (height >= kEvalStackLimit) {
    ReportError(kOperandOverflowMessage);
    return false;
  }
  Value* scratch = NewScratch();
  if (scratch == nullptr) return false;
  if (!fill(*scratch)) {
    ReleaseValue(scratch);
    return false;
  }
  entries[height++] = {scratch, StackEntryKind::kValue};
  return true;
}

// Only value entries hold a record; markers carry nullptr and are just cleared, so a freed slot
// never keeps a stale pointer.
void PopOne() {
  StackEntry& entry = entries[--height];
  if (entry.kind == StackEntryKind::kValue && entry.value != nullptr) ReleaseValue(entry.value);
  entry = {};
}

}  // namespace

bool PushValue(Value* value) { return Push({value, StackEntryKind::kValue}); }
bool PushMarker(StackEntryKind kind) { return Push({nullptr, kind}); }

bool PushInteger(std::int32_t n) {
  return PushScratch([n](Value& v) {
    v.type = ElementType::kInteger;
    v.integer = n;
    v.flags |= kValueDefined;
    return true;
  });
}

bool PushReal(double x) {
  return PushScratch([x](Value& v) {
    v.type = ElementType::kReal;
    v.real = x;
    v.flags |= kValueDefined;
    return true;
  });
}

bool PushDateTime(std::int32_t day, std::int32_t second) {
  return PushScratch([day, second](Value& v) {
    v.type = ElementType::kDateTime;
    v.date = {day, second};
    v.flags |= kValueDefined;
    return true;
  });
}

bool PushString(std::string_view text) {
  return PushScratch([text](Value& v) { return SetString(v, text.data(), static_cast<int>(text.size())); });
}

bool PopValues(int count) {
  while (count-- > 0 && height > 0) PopOne();
  ReleaseDeferredSymbols();
  return ErrorStateClear();
}

void CutStack(int new_height) {
  while (height > new_height && height > 0) PopOne();
  ReleaseDeferredSymbols();
}

int StackPositionOf(const Value* value) {
  for (int i = 0; i < height; ++i) {
    if (entries[i].kind == StackEntryKind::kValue && entries[i].value == value) return i;
  }
  return -1;
}

}  // namespace mvn
