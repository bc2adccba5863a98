// Helpers for the alpha array tests: making blocks, reading them back and
// checking that a block keeps every rule of the layout.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/alpha_array.h"
#include "core/tests/heap_fixture.h"

namespace mvn {

class AlphaArrayTest : public HeapTest {
 protected:
  // A block holding `elements`, stored one by one.
  static BlockHandle MakeBlock(std::initializer_list<std::string_view> elements) {
    BlockHandle block = 0;
    int position = 0;
    for (std::string_view e : elements) EXPECT_TRUE(AlphaSetElement(block, position++, e));
    return block;
  }

  static std::vector<std::string> Elements(BlockHandle block) {
    std::vector<std::string> out;
    for (int i = 0; i < AlphaCount(block); ++i) out.emplace_back(AlphaBlockElement(block, i));
    return out;
  }

  static unsigned Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8);
  }

  // Nothing left locked, and the layout rules: the header room for N, offsets in order with a NUL at
  // the end of every element, zeros in the unused header room and behind the
  // used text, and less than 256 bytes unused at the end.
  static void ExpectWellFormed(BlockHandle block) {
    EXPECT_EQ(BlockLockCount(block), 0);  // every operation unlocks what it locked
    const std::vector<std::uint8_t> bytes = BlockBytes(block);
    ASSERT_GE(bytes.size(), 64u);
    const int count = static_cast<int>(Word(bytes, 0));
    const std::size_t header = static_cast<std::size_t>(AlphaHeaderRoom(count));
    ASSERT_EQ(Word(bytes, 2), header);
    for (int i = 0; i < count; ++i) {
      const unsigned start = Word(bytes, 2 + 2 * i);
      const unsigned end = Word(bytes, 4 + 2 * i);
      ASSERT_LT(start, end) << i;
      EXPECT_EQ(bytes[end - 1], 0) << i;
    }
    const std::size_t used = Word(bytes, 2 + 2 * static_cast<std::size_t>(count));
    ASSERT_LE(used, bytes.size());
    for (std::size_t at = 4 + 2 * static_cast<std::size_t>(count); at < header; ++at) EXPECT_EQ(bytes[at], 0) << at;
    for (std::size_t at = used; at < bytes.size(); ++at) EXPECT_EQ(bytes[at], 0) << at;
    EXPECT_LT(bytes.size() - used, 256u);
    EXPECT_LE(bytes.size(), 65518u);
  }
};

}  // namespace mvn
