// Memory blocks: the movable, resizable blocks that hold all variable-size
// data of the language (numeric array elements, long strings, the string
// heap, alpha arrays).
//
// A block is named by a small handle (1..65535, 0 means none) and holds at
// most 65535 bytes. Its bytes are reached by locking it; the address stays
// valid until the block is resized or freed. Locks are counted so that a
// test can see that every operation unlocks what it locked.
//
// The store can be given a ceiling on the bytes it hands out, so that the
// "not enough memory" paths of its users can be exercised deliberately.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mvn {

using BlockHandle = std::uint16_t;

inline constexpr std::size_t kMaxBlockSize = 65535;

// An array's element block and its valid range, as an array value holds them:
// element `first` is the first in the block, `last` the last one. Numeric
// arrays hold 8 bytes per element; alpha arrays use the alpha array layout.
struct ArrayStorage {
  BlockHandle block = 0;
  std::int16_t first = 0;
  std::int16_t last = 0;

  int Count() const { return last - first + 1; }
};
static_assert(sizeof(ArrayStorage) == 6);

// A new zero-filled block of `size` bytes (1..65535); 0 for another size,
// when memory is short or when no handle is free.
BlockHandle BlockAlloc(std::size_t size);

// Changes the block's size, keeping min(old, new) bytes; new bytes are zero.
// False (block unchanged) for a bad handle, a size outside 1..65535 or short
// memory.
bool BlockResize(BlockHandle block, std::size_t size);

// The block's bytes, counting a lock; nullptr for a bad handle.
std::byte* BlockLock(BlockHandle block);
void BlockUnlock(BlockHandle block);

// Releases the block and its handle; a bad handle or 0 is ignored.
void BlockFree(BlockHandle block);

// The block's size; 0 for a bad handle.
std::size_t BlockSize(BlockHandle block);

// How often the block is locked right now; 0 for a bad handle.
int BlockLockCount(BlockHandle block);

// Number of live blocks.
std::size_t BlockCount();

// The most bytes all live blocks together may hold; allocations and growth
// beyond it fail as if memory were short. SIZE_MAX (the default) means no
// ceiling.
void SetBlockMemoryLimit(std::size_t bytes);
std::size_t BlockMemoryInUse();

}  // namespace mvn
