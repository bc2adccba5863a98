// Making value records strings.
#include <cstring>
#include <string>

#include "core/strings.h"
#include "core/string_heap_internal.h"
#include "core/symbol_table.h"
#include "core/value.h"

namespace mvn {
namespace {

// Drops the value's old data and gives it `storage` as a string.
void TakeString(Value& value, const StringStorage& storage) {
  ClearValue(&value);
  value.flags |= kValueDefined;
  value.type = ElementType::kAlpha;
  value.string = storage;
}

// Copies `length` bytes of `text` to the start of `string`.
bool CopyInto(const StringStorage& string, std::size_t at, const char* text, std::size_t length) {
  char* to = StringLock(string);
  if (to == nullptr) return false;
  std::memcpy(to + at, text, length);
  StringUnlock(string);
  return true;
}

// Copies the text of `source` into `string` at `at`.
bool CopyStringInto(const StringStorage& string, std::size_t at, const StringStorage& source) {
  const char* from = StringLock(source);
  if (from == nullptr) return false;
  const bool copied = CopyInto(string, at, from, source.length);
  StringUnlock(source);
  return copied;
}

}  // namespace

bool SetString(Value& value, const char* text, int length) {
  if (length < 0 && text == nullptr) length = 0;
  if (length < 0) {
    // The text's own length; one past the longest string is enough to refuse it.
    const void* nul = std::memchr(text, 0, kMaxStringLength + 1);
    length = nul != nullptr ? static_cast<int>(static_cast<const char*>(nul) - text) : kMaxStringLength + 1;
  }
  if (!CheckStringSize(length)) return false;
  // A text inside the heap moves when the allocation below grows the heap.
  std::string saved;
  if (text != nullptr && InStringHeap(text)) {
    saved.assign(text, static_cast<std::size_t>(length));
    text = saved.data();
  }
  StringStorage fresh;
  if (!StringAlloc(fresh, length)) return false;
  if (text != nullptr && !CopyInto(fresh, 0, text, static_cast<std::size_t>(length))) {
    StringFree(fresh);
    return false;
  }
  TakeString(value, fresh);
  return true;
}

bool SetStringFrom(Value& value, const StringStorage& source) {
  // Read the source's storage after allocating, in case it is the value's
  // own string (it is dropped only at the end) or moves with the heap.
  const StringStorage kept = source;
  StringStorage fresh;
  if (!StringAlloc(fresh, kept.length)) return false;
  if (!CopyStringInto(fresh, 0, kept)) {
    StringFree(fresh);
    return false;
  }
  TakeString(value, fresh);
  return true;
}

bool ConcatStrings(Value& value, const StringStorage& first, const StringStorage& second) {
  const StringStorage head = first;
  const StringStorage tail = second;
  if (!CheckStringSize(static_cast<long>(head.length) + tail.length)) return false;
  StringStorage fresh;
  if (!StringAlloc(fresh, head.length + tail.length)) return false;
  if (!CopyStringInto(fresh, 0, head) || !CopyStringInto(fresh, head.length, tail)) {
    StringFree(fresh);
    return false;
  }
  TakeString(value, fresh);
  return true;
}

bool AppendString(Value& value, std::string_view text) {
  const std::size_t at = value.string.length;
  if (!StringResize(value.string, static_cast<int>(at + text.size()))) return false;
  return CopyInto(value.string, at, text.data(), text.size());
}

}  // namespace mvn
