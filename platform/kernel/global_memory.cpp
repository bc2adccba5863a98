/*
 * Keeps every block in one process-wide handle table, so an HGLOBAL is just a table handle, and a
 * zero or stale handle finds nothing. GlobalAlloc sizes and stores a block. GlobalLock and
 * GlobalUnlock count locks on it, and both GlobalFree and a growing GlobalReAlloc check that count
 * before they release or move the storage. Besides the bytes, a block keeps only its flags, its
 * lock count and its logical size, so GMEM_ZEROINIT acts at allocation or growth and is not
 * remembered.
 */
#include "platform/kernel/global_memory.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/kernel/handle_table.h"

namespace {

// The lock count stays within 0..GMEM_LOCKCOUNT, and size can be smaller than the storage behind
// bytes after a shrink.
struct GlobalBlock {
  std::unique_ptr<std::byte[]> bytes;
  DWORD size = 0;
  UINT flags = 0;
  UINT locks = 0;
};

HandleTable<GlobalBlock>& Blocks() {
  static HandleTable<GlobalBlock> table;
  return table;
}

bool SizeAllowed(DWORD bytes, UINT flags) {
  if (bytes > kGlobalMaxBytes) return false;
  // Example: 70000 bytes pass without GMEM_LIMIT64K but fail with it, while 65536 passes either
  // way.
  return !(flags & GMEM_LIMIT64K) || bytes <= kGlobalSegmentBytes;
}

// Storage for `bytes` (at least one byte, so that an empty block still has an
// address to lock); nullptr when memory runs out.
std::unique_ptr<std::byte[]> NewStorage(DWORD bytes, bool zero) {
  std::size_t n = bytes == 0 ? 1 : bytes;
  std::unique_ptr<std::byte[]> p(new (std::nothrow) std::byte[n]);
  if (p && zero) std::memset(p.get(), 0, n);
  return p;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  if (!SizeAllowed(bytes, flags)) return 0;
  auto block = std::make_unique<GlobalBlock>();
  block->bytes = NewStorage(bytes, flags & GMEM_ZEROINIT);
  if (!block->bytes) return 0;
  block->size = bytes;
  // Only these bits are stored, so GMEM_ZEROINIT and the other call-only flags never show up in
  // GlobalFlags later.
  block->flags = flags & (GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_DDESHARE | GMEM_LIMIT64K);
  return Blocks().Add(std::move(block));
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
  GlobalBlock* block = Blocks().Get(mem);
  if (!block) return 0;
  if (flags & GMEM_MODIFY) {
    block->flags = (block->flags & ~GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE);
    return mem;
  }
  // The limit comes from the block's own stored GMEM_LIMIT64K, not from this call's flags.
  if (!SizeAllowed(bytes, block->flags)) return 0;
  if (bytes <= block->size) {
    // Shrinking keeps the storage, so even a locked block stays where it is.
    block->size = bytes;
    return mem;
  }
  // Growing moves the bytes; a locked block may move only when asked to.
  if (block->locks > 0 && !(flags & GMEM_MOVEABLE)) return 0;
  auto grown = NewStorage(bytes, false);
  if (!grown) return 0;
  // Only the live size is copied, so bytes cut off by an earlier shrink are not brought back when
  // the block grows again.
  std::memcpy(grown.get(), block->bytes.get(), block->size);
  if (flags & GMEM_ZEROINIT) std::memset(grown.get() + block->size, 0, bytes - block->size);
  block->bytes = std::move(grown);
  block->size = bytes;
  return mem;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  GlobalBlock* block = Blocks().Get(mem);
  if (!block || block->locks > 0) return mem;
  Blocks().Remove(mem);
  return 0;
}

void* GlobalLock(HGLOBAL mem) {
  GlobalBlock* block = Blocks().Get(mem);
  if (!block) return nullptr;
  // Counting stops at 255 locks; further locks still return the address but are not counted, so
  // fewer unlocks release the block.
  if (block->locks < GMEM_LOCKCOUNT) ++block->locks;
  return block->bytes.get();
}

void* GlobalWire(HGLOBAL mem) { return GlobalLock(mem); }

BOOL GlobalUnlock(HGLOBAL mem) {
  GlobalBlock* block = Blocks().Get(mem);
  if (!block) return 0;
  if (block->locks > 0) --block->locks;
  return block->locks > 0 ? 1 : 0;
}

BOOL GlobalUnWire(HGLOBAL mem) { return GlobalUnlock(mem); }

DWORD GlobalSize(HGLOBAL mem) {
  GlobalBlock* block = Blocks().Get(mem);
  return block ? block->size : 0;
}

UINT GlobalFlags(HGLOBAL mem) {
  GlobalBlock* block = Blocks().Get(mem);
  if (!block) return GMEM_INVALID_HANDLE;
  return block->locks | (block->flags & (GMEM_DISCARDABLE | GMEM_DDESHARE));
}

std::size_t GlobalBlockCount() { return Blocks().Count(); }
