/*
 * Keeps every memory block in one function-local static table: a growing vector of zero-filled
 * byte vectors addressed by 16-bit handles. Allocation and growth first pass Affordable, which
 * checks the size range and the byte ceiling. BlockAlloc then takes the newest freed handle or
 * appends a slot. Every other call goes through Find, so handle 0, handles past the table and
 * freed handles all act as bad handles. Alloc, resize and free keep the live-block count and the
 * bytes-in-use total up to date.
 */
#include "core/heap.h"

#include <cstdint>
#include <vector>

namespace mvn {
namespace {

// live is false for a slot never used or already freed; locks counts BlockLock calls not yet
// matched by BlockUnlock and never drops below 0.
struct Block {
  std::vector<std::byte> bytes;
  int locks = 0;
  bool live = false;
};

// Slot k of the table belongs to handle k + 1. Freed slots are reused, newest
// first, so the table never holds more slots than blocks were ever live at
// once.
struct BlockTable {
  std::vector<Block> slots;
  std::vector<BlockHandle> free_handles;
  std::size_t live_count = 0;
  std::size_t bytes_in_use = 0;
  std::size_t byte_limit = SIZE_MAX;
};

// A function-local static is built on first use, so the table exists before any caller touches it,
// whatever the order of static initialization.
BlockTable& Table() {
  static BlockTable table;
  return table;
}

Block* Find(BlockHandle handle) {
  BlockTable& table = Table();
  // Handles count from 1, so handle k maps to slot k - 1; 0 and handles past the end of the table
  // are bad.
  if (handle == 0 || handle > table.slots.size()) return nullptr;
  Block& block = table.slots[handle - 1];
  return block.live ? &block : nullptr;
}

bool Affordable(std::size_t old_size, std::size_t new_size) {
  const BlockTable& table = Table();
  // An empty block would have no address to lock.
  if (new_size == 0 || new_size > kMaxBlockSize) return false;
  if (new_size <= old_size) return true;
  // The ceiling is tested by subtraction, so a limit of SIZE_MAX cannot overflow. With limit 100
  // and 90 bytes in use, growing a block from 10 to 25 bytes needs 15 spare bytes, only 10 are
  // left, and it fails. Shrinking passed above, even over the ceiling.
  const std::size_t growth = new_size - old_size;
  return table.bytes_in_use <= table.byte_limit && growth <= table.byte_limit - table.bytes_in_use;
}

}  // namespace

BlockHandle BlockAlloc(std::size_t size) {
  BlockTable& table = Table();
  if (!Affordable(0, size)) return 0;
  BlockHandle handle = 0;
  if (!table.free_handles.empty()) {
    handle = table.free_handles.back();
    table.free_handles.pop_back();
  } else {
    // Slots stop at 65535, the largest 16-bit handle, so with no freed handle left the allocation
    // returns 0.
    if (table.slots.size() >= UINT16_MAX) return 0;
    table.slots.emplace_back();
    handle = static_cast<BlockHandle>(table.slots.size());
  }
  Block& block = table.slots[handle - 1];
  // assign zero-fills the bytes, which also wipes whatever a reused slot held before.
  block.bytes.assign(size, std::byte{0});
  block.locks = 0;
  block.live = true;
  ++table.live_count;
  table.bytes_in_use += size;
  return handle;
}

bool BlockResize(BlockHandle handle, std::size_t size) {
  Block* block = Find(handle);
  if (block == nullptr || !Affordable(block->bytes.size(), size)) return false;
  BlockTable& table = Table();
  // The old size goes out and the new size comes in, so the total stays the sum of all live block
  // sizes.
  table.bytes_in_use -= block->bytes.size();
  block->bytes.resize(size, std::byte{0});
  // A shrunk block gives its memory back, as the platform's blocks do.
  block->bytes.shrink_to_fit();
  table.bytes_in_use += size;
  return true;
}

std::byte* BlockLock(BlockHandle handle) {
  Block* block = Find(handle);
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

void BlockUnlock(BlockHandle handle) {
  Block* block = Find(handle);
  // An unlock with no matching lock is ignored, so the count never goes below 0.
  if (block != nullptr && block->locks > 0) --block->locks;
}

void BlockFree(BlockHandle handle) {
  Block* block = Find(handle);
  if (block == nullptr) return;
  BlockTable& table = Table();
  table.bytes_in_use -= block->bytes.size();
  --table.live_count;
  *block = Block{};
  table.free_handles.push_back(handle);
}

std::size_t BlockSize(BlockHandle handle) {
  const Block* block = Find(handle);
  return block != nullptr ? block->bytes.size() : 0;
}

int BlockLockCount(BlockHandle handle) {
  const Block* block = Find(handle);
  return block != nullptr ? block->locks : 0;
}

std::size_t BlockCount() { return Table().live_count; }

// A limit below current usage leaves live blocks as they are; only later allocation and growth
// fail.
void SetBlockMemoryLimit(std::size_t bytes) { Table().byte_limit = bytes; }

std::size_t BlockMemoryInUse() { return Table().bytes_in_use; }

}  // namespace mvn
