/*
 * Tests LoadSourceBytes, which turns a program as stored into its in-memory form and sets flags.
 * Plain text stays as it is, scrambled text comes back masked, and a tokenized block, scrambled or
 * not, comes back unscrambled with the protected and tokenized flags set. Damaged tokenized
 * headers must be refused, and ProtectText must scramble plain text only once. The helpers build
 * each stored form from the same short program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_forms.h"

namespace mvn {
namespace {

std::vector<char> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<char> Masked(std::string_view text) {
  std::vector<char> block = Bytes(text);
  MaskBlock(block);
  return block;
}

std::vector<char> Tokenized(std::string_view text) {
  TokenizeResult result = Tokenize(text, 0);
  EXPECT_EQ(result.status, 0);
  return result.block;
}

std::vector<char> Scrambled(std::vector<char> block) {
  ScrambleBlock(block);
  return block;
}

constexpr std::string_view kProgram = "x = 5\r\nPRINT x\r\n";

TEST(LoadSourceBytes, GivesEachStoredFormItsInMemoryForm) {
  struct Case {
    const char* what;
    std::vector<char> stored;
    std::vector<char> in_memory;
    std::uint8_t flags;
  };
  // The 3-byte text with a high first byte still loads as plain text with flags 0.
  const std::vector<Case> cases = {
      {"plain text", Bytes(kProgram), Bytes(kProgram), 0},
      {"empty text", {}, {}, 0},
      {"short text beginning with a high byte", Bytes("\xE9t\xE9"), Bytes("\xE9t\xE9"), 0},
      {"scrambled text", Scrambled(Bytes(kProgram)), Masked(kProgram), kSourceProtected},
      {"tokenized block", Tokenized(kProgram), Tokenized(kProgram), kSourceProtected | kSourceTokenized},
      {"scrambled tokenized block", Scrambled(Tokenized(kProgram)), Tokenized(kProgram),
       kSourceProtected | kSourceTokenized},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> block = c.stored;
    // All bits start set, so the check shows that the flags are overwritten, with plain text
    // leaving them at 0.
    std::uint8_t flags = 0xFF;
    ASSERT_TRUE(LoadSourceBytes(block, flags));
    EXPECT_EQ(block, c.in_memory);
    EXPECT_EQ(flags, c.flags);
  }
}

TEST(LoadSourceBytes, RefusesDamagedTokenizedHeaders) {
  // A zero word promises a tokenized block; its first-record offset must be
  // even, past the header and inside the block.
  const std::vector<std::vector<char>> damaged = {
      {0, 0},
      {0, 0, 2, 0, 'a', 'b'},
      {0, 0, 7, 0, 'a', 'b', 'c', 'd'},
      {0, 0, 10, 0, 'a', 'b'},
  };
  for (const std::vector<char>& stored : damaged) {
    // Each damaged header is tried both as stored and scrambled, so it must be refused in either
    // form.
    for (bool scramble : {false, true}) {
      SCOPED_TRACE(testing::Message() << "size " << stored.size() << " scrambled " << scramble);
      std::vector<char> block = scramble ? Scrambled(stored) : stored;
      std::uint8_t flags = 0;
      EXPECT_FALSE(LoadSourceBytes(block, flags));
    }
  }
}

TEST(ProtectText, ScramblesOnlyTextThatCanBeLoadedBack) {
  std::vector<char> text = Bytes(kProgram);
  ASSERT_TRUE(ProtectText(text));
  // Protecting gives exactly the scrambled bytes of the plain program.
  EXPECT_EQ(text, Scrambled(Bytes(kProgram)));
  // Already scrambled (or masked) text, and an empty one, stay as they are.
  EXPECT_FALSE(ProtectText(text));
  EXPECT_EQ(text, Scrambled(Bytes(kProgram)));
  std::vector<char> empty;
  EXPECT_FALSE(ProtectText(empty));
}

}  // namespace
}  // namespace mvn
