// The alpha array block: its exact bytes, storing elements in place, the
// room rules for the header and the texts, shrinking, and the limits.
#include <string>
#include <vector>

#include "core/tests/alpha_array_fixture.h"

namespace mvn {
namespace {

// "AB", "" and "C" with room for 30 more elements and 128 bytes of text.
std::vector<std::uint8_t> SmallBlockBytes() {
  // The block is 64 bytes of header room plus 128 of text room. Word 0 is the count 3, and words 1
  // to 4 are the offsets 64, 67, 68 and 70. "AB" and its NUL sit at 64, the empty element's NUL at
  // 67, and "C" and its NUL at 68; the used text ends at 70.
  std::vector<std::uint8_t> bytes(192, 0);
  const std::uint8_t head[] = {3, 0, 64, 0, 67, 0, 68, 0, 70, 0};
  std::copy(std::begin(head), std::end(head), bytes.begin());
  const std::uint8_t text[] = {'A', 'B', 0, 0, 'C', 0};
  std::copy(std::begin(text), std::end(text), bytes.begin() + 64);
  return bytes;
}

TEST_F(AlphaArrayTest, SmallBlockHasTheExactLayout) {
  // Bytes 0 and 1 both end an element, so "AB", "" and "C" come out of the five bytes.
  const BlockHandle from_list = AlphaArrayFromList(3, std::string_view("AB\0\1C", 5));
  EXPECT_EQ(BlockBytes(from_list), SmallBlockBytes());
  // Stored element by element, out of order, the bytes are the same.
  BlockHandle stored = 0;
  // Storing at position 2 of an empty handle creates elements 0 and 1 as empty texts. Storing "AB"
  // at 0 afterwards moves the later texts up and leaves the same compact bytes.
  ASSERT_TRUE(AlphaSetElement(stored, 2, "C"));
  ASSERT_TRUE(AlphaSetElement(stored, 0, "AB"));
  EXPECT_EQ(BlockBytes(stored), SmallBlockBytes());
  BlockFree(from_list);
  BlockFree(stored);
}

TEST_F(AlphaArrayTest, StoringAnElementInsertsReplacesOrAppends) {
  struct Case {
    const char* what;
    std::initializer_list<std::string_view> before;
    int position;
    const char* text;
    std::vector<std::string> after;
  };
  // A negative position inserts that many elements in front: the new text first, then empty
  // elements. A position past the end fills the gap with empty elements.
  const Case cases[] = {
      {"insert one in front", {"a", "b"}, -1, "new", {"new", "a", "b"}},
      {"insert three in front", {"a", "b"}, -3, "new", {"new", "", "", "a", "b"}},
      {"replace with longer", {"a", "b", "c"}, 1, "longer", {"a", "longer", "c"}},
      {"replace with shorter", {"aaa", "bbbbbb", "c"}, 1, "b", {"aaa", "b", "c"}},
      {"replace with empty", {"aaa", "bbb"}, 0, "", {"", "bbb"}},
      {"replace the last", {"a", "b"}, 1, "zz", {"a", "zz"}},
      {"append right behind", {"a", "b"}, 2, "c", {"a", "b", "c"}},
      {"append with a gap", {"a"}, 4, "e", {"a", "", "", "", "e"}},
      {"new block, position 2", {}, 2, "c", {"", "", "c"}},
      {"new block, inserting two", {}, -2, "x", {"x", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockHandle block = MakeBlock(c.before);
    ASSERT_TRUE(AlphaSetElement(block, c.position, c.text));
    EXPECT_EQ(Elements(block), c.after);
    ExpectWellFormed(block);
    BlockFree(block);
  }
}

TEST_F(AlphaArrayTest, ElementsMayHoldAnyBytes) {
  // EXTERNAL entries keep binary data in alpha elements.
  const std::string binary("\x01\x00\xFF\x00", 4);
  BlockHandle block = MakeBlock({"a", binary, "c"});
  EXPECT_EQ(Elements(block), (std::vector<std::string>{"a", binary, "c"}));
  BlockFree(block);
}

TEST_F(AlphaArrayTest, ElementTakenFromTheSameBlockIsCopiedSafely) {
  BlockHandle block = MakeBlock({"first", "second"});
  // Storing in front moves every text; the source view points into the block.
  ASSERT_TRUE(AlphaSetElement(block, -1, AlphaBlockElement(block, 1)));
  // After the insert the block holds "second", "first", "second", so position 1 now holds "first".
  // Storing it at 300 also creates empty elements 3 to 299.
  ASSERT_TRUE(AlphaSetElement(block, 300, AlphaBlockElement(block, 1)));
  const std::vector<std::string> elements = Elements(block);
  EXPECT_EQ(elements.front(), "second");
  EXPECT_EQ(elements[1], "first");
  EXPECT_EQ(elements.back(), "first");
  BlockFree(block);
}

TEST_F(AlphaArrayTest, RoomRules) {
  struct HeaderCase {
    int count;
    int header;
  };
  // Offsets take 4 + 2 * count bytes, rounded up to 64-byte steps: 30 elements need exactly 64, 31
  // need 66 and get 128, and 63 need 130 and get 192. Above 8156 elements the step is capped at
  // 16382, the exact need of 8189 elements.
  const HeaderCase headers[] = {{0, 64},      {1, 64},      {30, 64},        {31, 128},
                                {62, 128},    {63, 192},    {8155, 16320},   {8156, 16320},
                                {8157, 16382}, {8189, 16382}};
  for (const HeaderCase& c : headers) EXPECT_EQ(AlphaHeaderRoom(c.count), c.header) << c.count;

  struct TextCase {
    int header;
    long text;
    long room;
  };
  // Text room goes up in 128-byte steps from a minimum of 128, so 129 bytes get 256. Header and
  // text together stay within 65518 bytes: 65327 and 49009 bytes of text already get all that is
  // left beside their header, 65454 and 49136.
  const TextCase texts[] = {
      {64, 0, 128},          {64, 1, 128},          {64, 128, 128},
      {64, 129, 256},        {64, 65200, 65280},    {64, 65327, 65454},
      {64, 65454, 65454},    {16382, 48000, 48000}, {16382, 49009, 49136},
  };
  for (const TextCase& c : texts) EXPECT_EQ(AlphaTextRoom(c.header, c.text), c.room) << c.header << " " << c.text;
}

TEST_F(AlphaArrayTest, HeaderRoomGrowsAtTheThirtyFirstElementAndTextsMove) {
  BlockHandle block = 0;
  std::vector<std::string> expected;
  for (int i = 0; i < 64; ++i) {
    expected.push_back("element " + std::to_string(i));
    ASSERT_TRUE(AlphaSetElement(block, i, expected.back()));
    const std::vector<std::uint8_t> bytes = BlockBytes(block);
    // The 31st element (i = 30) needs 66 bytes of offsets, and the 63rd (i = 62) needs 130.
    EXPECT_EQ(Word(bytes, 2), i < 30 ? 64u : i < 62 ? 128u : 192u) << i;
  }
  EXPECT_EQ(Elements(block), expected);
  ExpectWellFormed(block);
  BlockFree(block);
}

TEST_F(AlphaArrayTest, BlockGrowsByTextRoomSteps) {
  BlockHandle block = 0;
  // 127 characters and the NUL fill the 128-byte minimum exactly. The later steps reach 129, 256
  // and 557 bytes of text, which round to 256, 256 and 640.
  ASSERT_TRUE(AlphaSetElement(block, 0, std::string(127, 'a')));  // 128 bytes of text
  EXPECT_EQ(BlockSize(block), 64u + 128);
  ASSERT_TRUE(AlphaSetElement(block, 1, ""));  // 129
  EXPECT_EQ(BlockSize(block), 64u + 256);
  ASSERT_TRUE(AlphaSetElement(block, 2, std::string(126, 'c')));  // 256
  EXPECT_EQ(BlockSize(block), 64u + 256);
  ASSERT_TRUE(AlphaSetElement(block, 3, std::string(300, 'd')));  // 557
  EXPECT_EQ(BlockSize(block), 64u + 640);
  ExpectWellFormed(block);
  BlockFree(block);
}

TEST_F(AlphaArrayTest, BlockShrinksWhenTwoHundredFiftySixBytesAreFree) {
  struct Case {
    int replacement;   // length of the text that replaces a 300-byte element
    std::size_t size;  // the block's size afterwards
  };
  // The block holds 64 + 384 bytes; 127 characters leave exactly 256 free.
  const Case cases[] = {{128, 448}, {127, 64 + 128}, {0, 64 + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replacement);
    BlockHandle block = MakeBlock({std::string(300, 'x')});
    ASSERT_EQ(BlockSize(block), 448u);
    ASSERT_TRUE(AlphaSetElement(block, 0, std::string(static_cast<std::size_t>(c.replacement), 'y')));
    EXPECT_EQ(BlockSize(block), c.size);
    EXPECT_EQ(Elements(block), std::vector<std::string>{std::string(static_cast<std::size_t>(c.replacement), 'y')});
    BlockFree(block);
  }
}

TEST_F(AlphaArrayTest, TextsBeyondTheLimitAreTooLarge) {
  // One element: 64 bytes of header room leave 65454 bytes of text, NUL included.
  BlockHandle block = MakeBlock({std::string(65453, 'a')});
  EXPECT_EQ(BlockSize(block), 65518u);
  EXPECT_EQ(ErrorLog(), "");
  const std::vector<std::uint8_t> full = BlockBytes(block);
  // An empty element needs one more NUL, and the 65454-character text needs 65455 bytes; both are
  // past the limit. Each refusal logs one line.
  EXPECT_FALSE(AlphaSetElement(block, 1, ""));
  EXPECT_FALSE(AlphaSetElement(block, 0, std::string(65454, 'b')));
  EXPECT_EQ(BlockBytes(block), full);  // unchanged after each refusal
  BlockHandle fresh = 0;
  EXPECT_FALSE(AlphaSetElement(fresh, 0, std::string(65454, 'b')));
  EXPECT_EQ(fresh, 0);
  EXPECT_EQ(ErrorLog(), "Alpha array too large.\r\nAlpha array too large.\r\nAlpha array too large.\r\n");
  BlockFree(block);
}

TEST_F(AlphaArrayTest, AtMost8189Elements) {
  BlockHandle block = 0;
  // Position 8188 makes 8189 elements, whose offsets take 4 + 2 * 8189 = 16382 bytes. One more
  // element, at the end or in front, would exceed the count limit.
  ASSERT_TRUE(AlphaSetElement(block, 8188, "last"));
  EXPECT_EQ(AlphaCount(block), 8189);
  EXPECT_EQ(BlockBytes(block)[2] | (BlockBytes(block)[3] << 8), 16382);
  ExpectWellFormed(block);
  const std::vector<std::uint8_t> full = BlockBytes(block);
  EXPECT_FALSE(AlphaSetElement(block, 8189, "one more"));
  EXPECT_FALSE(AlphaSetElement(block, -1, "one more"));
  EXPECT_EQ(BlockBytes(block), full);
  const std::string line = "Number of elements is out of range 1..8189.\r\n";
  EXPECT_EQ(ErrorLog(), line + line);
  BlockFree(block);
}

TEST_F(AlphaArrayTest, ShortMemoryLeavesTheBlockAsItWas) {
  BlockHandle block = MakeBlock({"a", "b"});
  const std::vector<std::uint8_t> before = BlockBytes(block);
  LeaveSpare(0);
  // Growing the block fails and leaves its bytes as they were. A replacement within the room the
  // block already holds still succeeds. The failed append, the fresh block and the list each log
  // the memory message.
  EXPECT_FALSE(AlphaSetElement(block, 2, std::string(200, 'c')));  // needs more room
  EXPECT_EQ(BlockBytes(block), before);
  EXPECT_TRUE(AlphaSetElement(block, 0, "A"));  // fits the room it has
  BlockHandle fresh = 0;
  EXPECT_FALSE(AlphaSetElement(fresh, 0, "x"));
  EXPECT_EQ(fresh, 0);
  EXPECT_EQ(AlphaArrayFromList(1, "x"), 0);
  const std::string line = "Not enough memory to create or enlarge the alpha array.\r\n";
  EXPECT_EQ(ErrorLog(), line + line + line);
  SetBlockMemoryLimit(SIZE_MAX);
  BlockFree(block);
}

}  // namespace
}  // namespace mvn
