/*
 * Tests the GlobalAlloc family: lock counts, the rule that a locked block is not freed, refusal of
 * stale handles, GlobalReAlloc under a lock and with GMEM_MODIFY, the optional 64 KB limit, and
 * empty blocks. Results follow the Win32 convention: GlobalFree returns 0 on success and the
 * handle back on failure.
 */
#include "platform/kernel/global_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemory, LockCountsAndFreeingRules) {
  // GHND includes GMEM_ZEROINIT, so all ten bytes start at zero.
  HGLOBAL h = GlobalAlloc(GHND, 10);
  ASSERT_NE(h, 0);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0) << i;
  // A second lock returns the same address and raises the count to 2.
  EXPECT_EQ(GlobalLock(h), p);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_EQ(GlobalFree(h), h) << "a locked block is not freed";
  EXPECT_TRUE(GlobalUnlock(h));
  // The count is already zero, so a further unlock reports false.
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  EXPECT_EQ(GlobalFree(h), 0);
}

TEST(GlobalMemory, StaleHandlesFindNothing) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_EQ(GlobalFree(h), 0);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);
  EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), 0);
  EXPECT_EQ(GlobalFree(h), h);
  HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 4);
  EXPECT_NE(next, h) << "a freed handle is not handed out again at once";
  GlobalFree(next);
}

TEST(GlobalMemory, ReAllocKeepsContentsAndRespectsLocks) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 4);
  std::memcpy(GlobalLock(h), "abcd", 4);
  // Locked: shrinking stays in place, growing needs GMEM_MOVEABLE.
  EXPECT_EQ(GlobalReAlloc(h, 3, 0), h);
  EXPECT_EQ(GlobalSize(h), 3u);
  // Growing a locked block without GMEM_MOVEABLE fails, and the size stays 3.
  EXPECT_EQ(GlobalReAlloc(h, 100, 0), 0);
  EXPECT_EQ(GlobalSize(h), 3u);
  EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  GlobalUnlock(h);
  auto* p = static_cast<char*>(GlobalLock(h));
  // The 'd' was lost when the block shrank to 3 bytes, and GMEM_ZEROINIT cleared the five new
  // bytes.
  EXPECT_EQ(std::memcmp(p, "abc\0\0\0\0\0", 8), 0);
  GlobalUnlock(h);
  // With no locks left only the sharing flag shows; the lock-count bits are zero.
  EXPECT_EQ(GlobalFlags(h), GMEM_DDESHARE);
  EXPECT_EQ(GlobalReAlloc(h, 0, GMEM_MODIFY | GMEM_DISCARDABLE), h);
  EXPECT_EQ(GlobalFlags(h), GMEM_DDESHARE | GMEM_DISCARDABLE);
  EXPECT_EQ(GlobalSize(h), 8u) << "GMEM_MODIFY leaves the size alone";
  GlobalFree(h);
}

TEST(GlobalMemory, SegmentLimitOnlyWhenAskedFor) {
  // With GMEM_LIMIT64K the largest block is 65536 bytes, both at creation and on growth. Without
  // the flag, 200000 bytes is allowed, up to kGlobalMaxBytes.
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE | GMEM_LIMIT64K, 65537), 0);
  HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE | GMEM_LIMIT64K, 65536);
  ASSERT_NE(small, 0);
  EXPECT_EQ(GlobalReAlloc(small, 65537, GMEM_MOVEABLE), 0);
  EXPECT_EQ(GlobalSize(small), 65536u);
  HGLOBAL big = GlobalAlloc(GMEM_MOVEABLE, 200000);
  EXPECT_NE(big, 0);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, kGlobalMaxBytes + 1), 0);
  GlobalFree(small);
  GlobalFree(big);
}

TEST(GlobalMemory, EmptyBlockCanBeLocked) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(h, 0);
  EXPECT_NE(GlobalLock(h), nullptr);
  GlobalUnlock(h);
  GlobalFree(h);
}

}  // namespace
