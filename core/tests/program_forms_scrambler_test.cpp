/*
 * Checks ScrambleBlock and MaskBlock. Both leave blocks under 4 bytes unchanged, and each is its
 * own inverse, so applying it twice restores the original. ScrambleBlock also flips the top bit of
 * the first byte. Its output for one fixed program is compared byte for byte, so programs already
 * stored in protected form keep loading.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/program_forms.h"
#include "core/source_mask.h"

namespace mvn {
namespace {

std::vector<char> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Fills n random bytes and forces the first byte's top bit on or off, so both cases of the flipped
// bit are tested at each length.
std::vector<char> RandomBlock(std::size_t n, std::mt19937& random, bool high_first) {
  std::vector<char> block(n);
  for (char& c : block) c = static_cast<char>(random() & 0xFF);
  if (n > 0) block[0] = static_cast<char>(high_first ? (block[0] | 0x80) : (block[0] & 0x7F));
  return block;
}

TEST(BlockScrambler, IsItsOwnInverseAndFlipsTheFirstHighBit) {
  std::mt19937 random(7);
  // Lengths 0 to 41 cover the short blocks left unscrambled and every remainder of the length
  // divided by 4.
  for (std::size_t n = 0; n <= 41; ++n) {
    for (bool high_first : {false, true}) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " high=" << high_first);
      const std::vector<char> original = RandomBlock(n, random, high_first);
      std::vector<char> block = original;
      ScrambleBlock(block);
      if (n < 4) {
        EXPECT_EQ(block, original);  // too short to scramble
        continue;
      }
      EXPECT_NE(block, original);
      // The top bit of byte 0 must end opposite to how it started.
      EXPECT_EQ((block[0] & 0x80) != 0, !high_first);
      ScrambleBlock(block);
      EXPECT_EQ(block, original);
    }
  }
}

TEST(BlockScrambler, KeepsTheStoredFormatOfProtectedPrograms) {
  // Programs scrambled once must load forever: the generator's constants,
  // the seed from the length and the tail of fewer than 4 bytes are fixed.
  std::vector<char> block = Bytes("PRINT 1\r\n");
  ScrambleBlock(block);
  const std::vector<unsigned char> expected = {0xAC, 0x6F, 0x31, 0x0A, 0xFF, 0x5A, 0x14, 0xAD, 0x04};
  EXPECT_EQ(std::vector<unsigned char>(block.begin(), block.end()), expected);
}

TEST(SourceMask, MasksBlocksOfFourBytesOrMore) {
  struct Case {
    std::string text;
    bool masked;
  };
  for (const Case& c : {Case{"", false}, Case{"abc", false}, Case{"abcd", true}, Case{"a = 1\r\n", true}}) {
    SCOPED_TRACE(c.text);
    std::vector<char> block = Bytes(c.text);
    MaskBlock(block);
    for (std::size_t i = 0; i < block.size(); ++i) {
      // Blocks of 4 or more bytes have every byte replaced by MaskByte; shorter ones, the empty
      // one included, stay as they are.
      EXPECT_EQ(block[i], c.masked ? MaskByte(c.text[i]) : c.text[i]);
    }
    MaskBlock(block);
    // Masking a second time gives back the original text.
    EXPECT_EQ(block, Bytes(c.text));
  }
}

}  // namespace
}  // namespace mvn
