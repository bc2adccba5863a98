// Global memory blocks addressed by handles.
//
// A block is reached through its HGLOBAL and must be locked to be read or
// written; the address GlobalLock returns stays valid until the matching
// GlobalUnlock. Blocks are "movable": GlobalReAlloc may move an unlocked
// block, and moves a locked one only when GMEM_MOVEABLE is passed to it.
//
// Sizes are unlimited up to kGlobalMaxBytes. A caller that relies on the
// 64 KB segment limit of the original system asks for it per block with
// GMEM_LIMIT64K: such a block is never allocated or grown beyond 65536 bytes.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_NOT_BANKED = 0x1000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_NOTIFY = 0x4000;
// Our own flag: refuse to make the block larger than one 64 KB segment.
constexpr UINT GMEM_LIMIT64K = 0x8000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Bits of GlobalFlags besides the lock count in the low byte.
constexpr UINT GMEM_DISCARDED = 0x4000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;

constexpr DWORD kGlobalSegmentBytes = 65536;
constexpr DWORD kGlobalMaxBytes = 1u << 30;

// A new block of `bytes` (0 is allowed and gives an empty block); 0 when the
// size is too large or the handle table is full.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);

// Resizes the block (keeping its contents; new bytes are zero with
// GMEM_ZEROINIT), or with GMEM_MODIFY changes only its GMEM_DISCARDABLE flag.
// Returns the handle, or 0 on failure (the block is then unchanged).
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);

// Frees the block; returns 0 on success and the handle when it is stale or
// still locked.
HGLOBAL GlobalFree(HGLOBAL mem);

// The block's address, counting one lock; nullptr for a stale handle.
void* GlobalLock(HGLOBAL mem);
// Same as GlobalLock: blocks never move while locked anyway.
void* GlobalWire(HGLOBAL mem);
// Counts one lock off; returns TRUE while the block stays locked.
BOOL GlobalUnlock(HGLOBAL mem);
BOOL GlobalUnWire(HGLOBAL mem);

// The block's size in bytes, 0 for a stale handle.
DWORD GlobalSize(HGLOBAL mem);
// The lock count in the low byte, plus GMEM_DISCARDABLE and GMEM_DDESHARE as
// given at allocation; GMEM_INVALID_HANDLE for a stale handle.
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;
UINT GlobalFlags(HGLOBAL mem);

// The number of live blocks (for leak checks in tests and diagnostics).
std::size_t GlobalBlockCount();
