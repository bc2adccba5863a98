// Memory blocks: sizes, contents across resizing, handles, locks and the
// memory ceiling that the "not enough memory" paths rely on.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/heap.h"

namespace mvn {
namespace {

// Some tests lower the memory ceiling, so TearDown lifts it again; otherwise a later test would
// start under the cap.
class BlockTest : public ::testing::Test {
 protected:
  void TearDown() override { SetBlockMemoryLimit(SIZE_MAX); }
};

TEST_F(BlockTest, SizesOutsideOneTo65535AreRefused) {
  // Handle 0 means refusal: sizes 0 and kMaxBlockSize + 1 get no block.
  EXPECT_EQ(BlockAlloc(0), 0);
  EXPECT_EQ(BlockAlloc(kMaxBlockSize + 1), 0);
  const BlockHandle block = BlockAlloc(kMaxBlockSize);
  ASSERT_NE(block, 0);
  EXPECT_EQ(BlockSize(block), kMaxBlockSize);
  EXPECT_FALSE(BlockResize(block, kMaxBlockSize + 1));
  EXPECT_FALSE(BlockResize(block, 0));
  // A refused resize leaves the block at its old size.
  EXPECT_EQ(BlockSize(block), kMaxBlockSize);
  BlockFree(block);
}

TEST_F(BlockTest, ResizeKeepsContentsAndZeroFillsGrowth) {
  const BlockHandle block = BlockAlloc(4);
  std::byte* bytes = BlockLock(block);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[i], std::byte{0});
  bytes[0] = std::byte{1};
  bytes[3] = std::byte{4};
  BlockUnlock(block);
  // Shrinking to 2 drops the 4 written at index 3, and growing to 6 zero-fills indices 2 to 5, so
  // only the 1 at index 0 survives.
  ASSERT_TRUE(BlockResize(block, 2));
  ASSERT_TRUE(BlockResize(block, 6));
  bytes = BlockLock(block);
  const std::byte expected[6] = {std::byte{1}, std::byte{0}, std::byte{0}, std::byte{0}, std::byte{0}, std::byte{0}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bytes[i], expected[i]) << i;
  BlockUnlock(block);
  BlockFree(block);
}

TEST_F(BlockTest, BadHandlesAreHarmless) {
  const BlockHandle block = BlockAlloc(8);
  BlockFree(block);
  // Handle 0, a freed handle and an unallocated number must each give null, size 0 and a failed
  // resize, and the unlock and free calls on them must return without crashing.
  for (BlockHandle bad : {BlockHandle{0}, block, BlockHandle{65535}}) {
    EXPECT_EQ(BlockLock(bad), nullptr);
    EXPECT_EQ(BlockSize(bad), 0u);
    EXPECT_FALSE(BlockResize(bad, 16));
    BlockUnlock(bad);
    BlockFree(bad);
  }
}

TEST_F(BlockTest, FreedHandlesAreReusedAndCounted) {
  const std::size_t before = BlockCount();
  const BlockHandle a = BlockAlloc(10);
  const BlockHandle b = BlockAlloc(20);
  EXPECT_EQ(BlockCount(), before + 2);
  BlockFree(a);
  EXPECT_EQ(BlockCount(), before + 1);
  const BlockHandle c = BlockAlloc(30);
  // The freed handle is the next one given out, now with the new size.
  EXPECT_EQ(c, a);
  EXPECT_EQ(BlockSize(c), 30u);
  BlockFree(b);
  BlockFree(c);
  EXPECT_EQ(BlockCount(), before);
}

TEST_F(BlockTest, LocksAreCounted) {
  const BlockHandle block = BlockAlloc(8);
  EXPECT_NE(BlockLock(block), nullptr);
  EXPECT_NE(BlockLock(block), nullptr);
  // Each lock adds one to the count and each unlock takes one away.
  EXPECT_EQ(BlockLockCount(block), 2);
  BlockUnlock(block);
  BlockUnlock(block);
  BlockUnlock(block);  // one unlock too many does not go below zero
  EXPECT_EQ(BlockLockCount(block), 0);
  BlockFree(block);
}

TEST_F(BlockTest, MemoryCeilingStopsAllocationAndGrowthButNotShrinking) {
  const BlockHandle block = BlockAlloc(100);
  // Only 50 more bytes may be handed out. A new block of 51 is refused, and so is growth by 51
  // (100 to 151), while shrinking to 10 still succeeds.
  SetBlockMemoryLimit(BlockMemoryInUse() + 50);
  EXPECT_EQ(BlockAlloc(51), 0);
  EXPECT_FALSE(BlockResize(block, 151));
  EXPECT_EQ(BlockSize(block), 100u);
  EXPECT_TRUE(BlockResize(block, 10));
  const BlockHandle other = BlockAlloc(140);  // the 90 bytes given back count again
  EXPECT_NE(other, 0);
  BlockFree(other);
  BlockFree(block);
}

}  // namespace
}  // namespace mvn
