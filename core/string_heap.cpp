// The string heap and the storage of single strings.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/arguments.h"
#include "core/heap_words.h"
#include "core/string_heap_internal.h"
#include "core/strings.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// Heap header: a word for each class's free list, then the top.
constexpr std::size_t kFreeListBase = 2;
constexpr std::size_t kTopOffset = 46;
constexpr std::size_t kFirstBlockOffset = 48;

struct StringHeap {
  BlockHandle block = 0;
  std::byte* base = nullptr;  // valid while lock_count > 0
  int lock_count = 0;
  std::array<int, kStringClassCount + 1> free_counts{};  // by class, [0] unused
  int own_blocks = 0;
};

StringHeap& Heap() {
  static StringHeap heap;
  return heap;
}

std::size_t FreeListSlot(int size_class) {
  return kFreeListBase + 2 * static_cast<std::size_t>(size_class - 1);
}

// Outcome of taking a block from the heap.
enum class Carve { kTaken, kHeapFull, kFailed };

// Grows the locked heap by one step and locks it again at its new address.
bool GrowHeap(StringHeap& heap) {
  const std::size_t size = BlockSize(heap.block);
  BlockUnlock(heap.block);
  const bool grown = BlockResize(heap.block, size + kStringHeapGrowth);
  heap.base = BlockLock(heap.block);
  if (heap.base == nullptr) {
    heap.lock_count = 0;
    ReportFatal(1644);  // "Internal error F_SpGLHeap2."
    return false;
  }
  if (!grown) {
    ReportError(1640);  // "Not enough memory for string."
    return false;
  }
  return true;
}

// Takes a block of the class from its free list or carves it at the top.
// The heap is locked by the caller.
Carve TakeHeapBlock(StringHeap& heap, int size_class, std::uint16_t& offset) {
  std::byte* base = heap.base;
  const std::size_t slot = FreeListSlot(size_class);
  if (const std::uint16_t head = ReadWord(base, slot); head != 0) {
    WriteWord(base, slot, ReadWord(base, head));
    --heap.free_counts[size_class];
    offset = head;
    return Carve::kTaken;
  }
  const std::size_t top = ReadWord(base, kTopOffset);
  const std::size_t bytes = static_cast<std::size_t>(StringClassBytes(size_class));
  if (top + bytes > BlockSize(heap.block)) {
    // One step always suffices: a class block is smaller than a step.
    if (BlockSize(heap.block) > kStringHeapGrowLimit) return Carve::kHeapFull;
    if (!GrowHeap(heap)) return Carve::kFailed;
  }
  WriteWord(heap.base, kTopOffset, static_cast<unsigned>(top + bytes));
  offset = static_cast<std::uint16_t>(top);
  return Carve::kTaken;
}

// Gives the string a block of its own; `failure` is the message for short
// memory.
bool AllocOwnBlock(StringStorage& string, int length, int failure) {
  const BlockHandle block = BlockAlloc(static_cast<std::size_t>(length) + 1);
  if (block == 0) {
    ReportError(failure);  // "Not enough memory for string."
    return false;
  }
  ++Heap().own_blocks;
  string = StringStorage{static_cast<std::uint16_t>(length), 0, block, 0, 0};
  return true;
}

}  // namespace

int StringSizeClass(int bytes) {
  if (bytes < 1 || bytes > kLargestHeapString) return 0;
  if (bytes <= 16) return (bytes - 1) / 4 + 1;
  if (bytes <= 128) return (bytes - 1) / 16 + 4;
  if (bytes <= 256) return (bytes - 1) / 32 + 8;
  return (bytes - 1) / 256 + 15;
}

int StringClassBytes(int size_class) {
  if (size_class <= 4) return 4 * size_class;
  if (size_class <= 11) return (size_class - 3) * 16;
  if (size_class <= 15) return (size_class - 7) * 32;
  return (size_class - 14) * 256;
}

bool InitStringHeap() {
  FreeStringHeap();
  StringHeap& heap = Heap();
  heap.block = BlockAlloc(kStringHeapStartSize);
  if (heap.block == 0) return ReportError(1638);  // "Not enough memory for string."
  std::byte* base = BlockLock(heap.block);
  WriteWord(base, kTopOffset, kFirstBlockOffset);
  BlockUnlock(heap.block);
  return true;
}

void FreeStringHeap() {
  StringHeap& heap = Heap();
  BlockFree(heap.block);
  const int own_blocks = heap.own_blocks;
  heap = StringHeap{};
  heap.own_blocks = own_blocks;  // those blocks live on until their strings go
}

bool LockStringHeap() {
  StringHeap& heap = Heap();
  if (heap.lock_count == 0) {
    heap.base = BlockLock(heap.block);
    if (heap.base == nullptr) return ReportFatal(1643);  // "Internal error F_SpGLHeap."
  }
  ++heap.lock_count;
  return true;
}

void UnlockStringHeap() {
  StringHeap& heap = Heap();
  if (heap.lock_count == 0) return;
  if (--heap.lock_count == 0) {
    BlockUnlock(heap.block);
    heap.base = nullptr;
  }
}

bool StringAlloc(StringStorage& string, int length) {
  string = StringStorage{};
  if (!CheckStringSize(length)) return false;
  const int size_class = StringSizeClass(length + 1);
  if (size_class == 0) return AllocOwnBlock(string, length, 1639);
  if (!LockStringHeap()) return false;
  StringHeap& heap = Heap();
  std::uint16_t offset = 0;
  const Carve carve = TakeHeapBlock(heap, size_class, offset);
  if (carve == Carve::kTaken) {
    std::memset(heap.base + offset, 0, static_cast<std::size_t>(length) + 1);
    string = StringStorage{static_cast<std::uint16_t>(length), offset, 0,
                           static_cast<std::uint8_t>(size_class), 0};
  }
  UnlockStringHeap();
  if (carve == Carve::kHeapFull) return AllocOwnBlock(string, length, 1641);
  return carve == Carve::kTaken;
}

bool StringResize(StringStorage& string, int length) {
  if (!CheckStringSize(length)) return false;
  const int old_length = string.length;
  const int size_class = StringSizeClass(length + 1);
  if (string.block == 0 && size_class == string.size_class) {
    char* text = StringLock(string);
    if (text == nullptr) return false;
    if (length > old_length) std::memset(text + old_length, 0, static_cast<std::size_t>(length - old_length));
    text[length] = '\0';
    StringUnlock(string);
    string.length = static_cast<std::uint16_t>(length);
    return true;
  }
  StringStorage fresh;
  if (!StringAlloc(fresh, length)) return false;
  char* to = StringLock(fresh);
  char* from = to != nullptr ? StringLock(string) : nullptr;
  if (from == nullptr) {
    if (to != nullptr) StringUnlock(fresh);
    StringFree(fresh);
    return false;
  }
  std::memcpy(to, from, static_cast<std::size_t>(std::min(old_length, length)));
  StringUnlock(string);
  StringUnlock(fresh);
  StringFree(string);
  string = fresh;
  return true;
}

char* StringLock(const StringStorage& string) {
  if (string.block != 0) {
    std::byte* bytes = BlockLock(string.block);
    if (bytes == nullptr) {
      ReportFatal(1645);  // "Internal error F_SpGLBlock."
      return nullptr;
    }
    return reinterpret_cast<char*>(bytes);
  }
  if (string.size_class == 0) {
    // Neither in the heap nor in a block: the storage was never made.
    ReportFatal(1645);  // "Internal error F_SpGLBlock."
    return nullptr;
  }
  if (!LockStringHeap()) return nullptr;
  return reinterpret_cast<char*>(Heap().base + string.offset);
}

void StringUnlock(const StringStorage& string) {
  if (string.block != 0) {
    BlockUnlock(string.block);
  } else {
    UnlockStringHeap();
  }
}

std::string_view StringText(const StringStorage& string) {
  const char* text = StringLock(string);
  if (text == nullptr) return {};
  StringUnlock(string);
  return {text, string.length};
}

void StringFree(StringStorage& string) {
  StringHeap& heap = Heap();
  if (string.block != 0) {
    BlockFree(string.block);
    --heap.own_blocks;
  } else if (string.size_class != 0 && LockStringHeap()) {
    const std::size_t slot = FreeListSlot(string.size_class);
    WriteWord(heap.base, string.offset, ReadWord(heap.base, slot));
    WriteWord(heap.base, slot, string.offset);
    ++heap.free_counts[string.size_class];
    UnlockStringHeap();
  }
  string = StringStorage{};
}

bool CheckStringSize(long n) {
  if (n >= 0 && n <= kMaxStringLength) return true;
  return ReportError(1426, "String size", RangeText(0, kMaxStringLength));  // "%s is out of range %s."
}

bool InStringHeap(const void* address) {
  const StringHeap& heap = Heap();
  const std::byte* base = BlockLock(heap.block);
  if (base == nullptr) return false;
  BlockUnlock(heap.block);
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  const auto start = reinterpret_cast<std::uintptr_t>(base);
  return at >= start && at - start < BlockSize(heap.block);
}

int OwnStringBlockCount() { return Heap().own_blocks; }

int FreeStringBlockCount(int size_class) {
  if (size_class < 1 || size_class > kStringClassCount) return 0;
  return Heap().free_counts[size_class];
}

std::size_t StringHeapSize() { return BlockSize(Heap().block); }

}  // namespace mvn
