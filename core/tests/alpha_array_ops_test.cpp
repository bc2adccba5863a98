// Alpha array operations over a block and its valid range: storing by index,
// finding, removing, taking and replacing runs, joining, building from lists.
#include <string>
#include <vector>

#include "core/tests/alpha_array_fixture.h"

namespace mvn {
namespace {

using Strings = std::vector<std::string>;

// An array for MakeArray: its elements in order and the index of the first one. A list with no
// elements stands for an array without a block.
struct Array {
  std::initializer_list<std::string_view> elements;
  int first;
};

ArrayStorage MakeArray(const Array& a) {
  if (a.elements.size() == 0) return {};
  BlockHandle block = 0;
  int position = 0;
  for (std::string_view e : a.elements) EXPECT_TRUE(AlphaSetElement(block, position++, e));
  // The valid range runs from first, one index per element, so three elements starting at 1 give
  // 1..3.
  return {block, static_cast<std::int16_t>(a.first),
          static_cast<std::int16_t>(a.first + static_cast<int>(a.elements.size()) - 1)};
}

TEST_F(AlphaArrayTest, SetIndexWidensTheValidRange) {
  struct Case {
    const char* what;
    Array before;
    int index;
    Strings after;
    int first;
    int last;
  };
  // An index maps to position index - first. Beyond the end, the gap is filled with empty
  // elements. Before the start, empty elements are inserted in front and first moves down to the
  // index. Without a block, the index alone becomes the range.
  const Case cases[] = {
      {"inside", {{"a", "b", "c"}, 1}, 2, {"a", "new", "c"}, 1, 3},
      {"beyond the end", {{"a", "b", "c"}, 1}, 10, {"a", "b", "c", "", "", "", "", "", "", "new"}, 1, 10},
      {"right before the start", {{"a", "b", "c"}, 1}, 0, {"new", "a", "b", "c"}, 0, 3},
      {"further before the start", {{"a", "b", "c"}, 1}, -2, {"new", "", "", "a", "b", "c"}, -2, 3},
      {"no block yet", {{}, 0}, 7, {"new"}, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArrayStorage array = MakeArray(c.before);
    ASSERT_TRUE(AlphaSetIndex(array, c.index, "new"));
    EXPECT_EQ(Elements(array.block), c.after);
    EXPECT_EQ(array.first, c.first);
    EXPECT_EQ(array.last, c.last);
    ExpectWellFormed(array.block);
    BlockFree(array.block);
  }
}

TEST_F(AlphaArrayTest, SetIndexBeyondTheElementLimitKeepsTheArray) {
  ArrayStorage array = MakeArray({{"a"}, 1});
  // With first at 1, index 8190 would need 8190 elements, one past the limit, so the range and the
  // block stay as they were.
  EXPECT_FALSE(AlphaSetIndex(array, 8190, "x"));
  EXPECT_EQ(array.last, 1);
  EXPECT_EQ(Elements(array.block), Strings{"a"});
  EXPECT_EQ(ErrorLog(), "Number of elements is out of range 1..8189.\r\n");
  BlockFree(array.block);
}

TEST_F(AlphaArrayTest, FindOrAppend) {
  struct Case {
    const char* what;
    int from;
    std::string text;
    int position;
    Strings after;
  };
  // The search starts at position `from` and compares whole elements, including their length. When
  // nothing matches, the text is appended and its new position is returned, even if an equal
  // element lies before `from`.
  const Case cases[] = {
      {"present", 0, "b", 1, {"a", "b", "a"}},
      {"first match at or after from", 1, "a", 2, {"a", "b", "a"}},
      {"only before from", 3, "b", 3, {"a", "b", "a", "b"}},
      {"absent", 0, "c", 3, {"a", "b", "a", "c"}},
      {"same bytes, other length", 0, std::string("b\0", 2), 3, {"a", "b", "a", std::string("b\0", 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockHandle block = MakeBlock({"a", "b", "a"});
    const std::vector<std::uint8_t> before = BlockBytes(block);
    EXPECT_EQ(AlphaFindOrAppend(block, c.from, c.text), c.position);
    EXPECT_EQ(Elements(block), c.after);
    if (c.after.size() == 3) {
      EXPECT_EQ(BlockBytes(block), before);  // found: the block is untouched
    }
    BlockFree(block);
  }
  BlockHandle full = MakeBlock({std::string(65453, 'a')});
  // The full block has no room for another element, so the call returns -1 and logs.
  EXPECT_EQ(AlphaFindOrAppend(full, 0, "b"), -1);
  EXPECT_EQ(ErrorLog(), "Alpha array too large.\r\n");
  BlockFree(full);
}

TEST_F(AlphaArrayTest, DeleteRangeClipsAndShortensTheRange) {
  struct Case {
    int low;
    int high;
    Strings after;
    int last;
  };
  // Bounds are indices of the range 1..5 and are clipped to it: 0..2 removes 1..2, 5..9 removes
  // only the last, and 6..9 or the empty 4..3 remove nothing. first stays 1, while last drops by
  // the number removed.
  const Case cases[] = {
      {3, 4, {"a", "b", "e"}, 3},     {0, 2, {"c", "d", "e"}, 3},   {5, 9, {"a", "b", "c", "d"}, 4},
      {6, 9, {"a", "b", "c", "d", "e"}, 5}, {4, 3, {"a", "b", "c", "d", "e"}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
    ArrayStorage array = MakeArray({{"a", "b", "c", "d", "e"}, 1});
    ASSERT_TRUE(AlphaDeleteRange(array, c.low, c.high));
    EXPECT_EQ(Elements(array.block), c.after);
    EXPECT_EQ(array.first, 1);
    EXPECT_EQ(array.last, c.last);
    ExpectWellFormed(array.block);
    BlockFree(array.block);
  }
  ArrayStorage array = MakeArray({{"a", "b"}, 1});
  // Clipping -5..5 to 1..2 removes every element, and the block handle becomes 0.
  ASSERT_TRUE(AlphaDeleteRange(array, -5, 5));
  EXPECT_EQ(array.block, 0);  // the caller makes the value undefined
}

TEST_F(AlphaArrayTest, DeleteRangeShrinksTheBlock) {
  ArrayStorage array = MakeArray({{std::string(400, 'a'), "b"}, 1});
  ASSERT_TRUE(AlphaDeleteRange(array, 1, 1));
  // 400 characters, "b" and their NULs use 403 bytes. Afterwards only 2 are used, so the block
  // shrinks to header plus 2.
  EXPECT_EQ(BlockSize(array.block), 64u + 2);
  EXPECT_EQ(Elements(array.block), Strings{"b"});
  ExpectWellFormed(array.block);
  BlockFree(array.block);
}

TEST_F(AlphaArrayTest, SubArrayKeepsTheIndices) {
  struct Case {
    int low;
    int high;
    Strings elements;
  };
  // The result's indices are the requested low and high. Indices outside the source's 1..3 come
  // out empty, so 5..6 gives two empty elements.
  const Case cases[] = {
      {2, 3, {"b", "c"}}, {0, 4, {"", "a", "b", "c", ""}}, {5, 6, {"", ""}}, {1, 1, {"a"}},
  };
  const ArrayStorage source = MakeArray({{"a", "b", "c"}, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
    ArrayStorage result;
    ASSERT_TRUE(AlphaSubArray(source, c.low, c.high, result));
    EXPECT_EQ(Elements(result.block), c.elements);
    EXPECT_EQ(result.first, c.low);
    EXPECT_EQ(result.last, c.high);
    ExpectWellFormed(result.block);
    BlockFree(result.block);
  }
  ArrayStorage untouched;
  // 1..8190 is 8190 elements, so the call is refused before the result is touched.
  EXPECT_FALSE(AlphaSubArray(source, 1, 8190, untouched));
  EXPECT_EQ(untouched.block, 0);
  EXPECT_EQ(ErrorLog(), "Number of elements is out of range 1..8189.\r\n");
  BlockFree(source.block);
}

TEST_F(AlphaArrayTest, StoreRangeReplacesAndWidens) {
  struct Case {
    const char* what;
    Array target;
    int low;
    int high;
    Strings after;
    int first;
    int last;
  };
  // The source holds x, y, z; a range of two takes x and y.
  const Case cases[] = {
      {"inside", {{"c", "d", "e"}, 3}, 4, 5, {"c", "x", "y"}, 3, 5},
      {"overlapping the start", {{"c", "d", "e"}, 3}, 2, 3, {"x", "y", "d", "e"}, 2, 5},
      {"before, with a gap", {{"c", "d", "e"}, 3}, -1, 0, {"x", "y", "", "", "c", "d", "e"}, -1, 5},
      {"after, with a gap", {{"c", "d", "e"}, 3}, 7, 8, {"c", "d", "e", "", "x", "y"}, 3, 8},
      {"covering all", {{"c"}, 3}, 2, 4, {"x", "y", "z"}, 2, 4},
      {"no block yet", {{}, 0}, 5, 6, {"x", "y"}, 5, 6},
  };
  // Elements are taken from the start of the source, one per index of low..high. The new range is
  // the union of the old range and low..high, with empty elements filling any gap. For example,
  // -1..0 stored into 3..5 gives -1..5 with 1 and 2 empty.
  const ArrayStorage source = MakeArray({{"x", "y", "z"}, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArrayStorage array = MakeArray(c.target);
    ASSERT_TRUE(AlphaStoreRange(array, c.low, c.high, source));
    EXPECT_EQ(Elements(array.block), c.after);
    EXPECT_EQ(array.first, c.first);
    EXPECT_EQ(array.last, c.last);
    ExpectWellFormed(array.block);
    BlockFree(array.block);
  }
  BlockFree(source.block);
}

TEST_F(AlphaArrayTest, StoreRangeFromOneStringAndFromItself) {
  ArrayStorage array = MakeArray({{"a", "b"}, 1});
  // A single string is stored at every index of 2..4, widening the range to 1..4.
  ASSERT_TRUE(AlphaStoreRange(array, 2, 4, "s"));
  EXPECT_EQ(Elements(array.block), (Strings{"a", "s", "s", "s"}));
  const ArrayStorage self = array;
  // The source is the array itself, holding a, s, s, s at 1..4. The result equals storing those
  // four at 3..6 as they were before the store changed them.
  ASSERT_TRUE(AlphaStoreRange(array, 3, 6, self));
  EXPECT_EQ(Elements(array.block), (Strings{"a", "s", "a", "s", "s", "s"}));
  EXPECT_EQ(array.last, 6);
  BlockFree(array.block);
}

TEST_F(AlphaArrayTest, StoreRangeBeyondTheLimitKeepsTheArray) {
  ArrayStorage array = MakeArray({{"a"}, 1});
  const ArrayStorage before = array;
  EXPECT_FALSE(AlphaStoreRange(array, 8190, 8190, "x"));
  // A 65454-character text plus its NUL does not fit beside the 64-byte header. Neither refusal
  // changes the handle, the range or the elements.
  EXPECT_FALSE(AlphaStoreRange(array, 1, 1, std::string(65454, 'x')));
  EXPECT_EQ(array.block, before.block);
  EXPECT_EQ(array.last, 1);
  EXPECT_EQ(Elements(array.block), Strings{"a"});
  EXPECT_EQ(ErrorLog(), "Number of elements is out of range 1..8189.\r\nAlpha array too large.\r\n");
  BlockFree(array.block);
}

TEST_F(AlphaArrayTest, JoinTakesElementsStringsAndTexts) {
  const BlockHandle block = MakeBlock({"a", "b", "c"});
  StringStorage s;
  ASSERT_TRUE(StringAlloc(s, 2));
  StringLock(s)[0] = 'h';
  StringLock(s)[1] = 'i';
  StringUnlock(s);
  StringUnlock(s);
  // Elements(block, 1, 2) takes positions 1 and 2. For String and Text the last argument is how
  // many times the text is repeated, so "hi" comes twice.
  const AlphaPiece pieces[] = {AlphaPiece::Elements(block, 1, 2), AlphaPiece::String(s, 2), AlphaPiece::Text("t", 1)};
  const BlockHandle joined = AlphaJoin(pieces);
  EXPECT_EQ(Elements(joined), (Strings{"b", "c", "hi", "hi", "t"}));
  ExpectWellFormed(joined);
  BlockFree(joined);

  const AlphaPiece none[] = {AlphaPiece::Text("t", 0)};
  // Zero repeats give no elements at all, and 8000 texts plus 191 elements make 8191. Both are
  // refused with the count message.
  const AlphaPiece too_many[] = {AlphaPiece::Text("t", 8000), AlphaPiece::Elements(block, 0, 190)};
  EXPECT_EQ(AlphaJoin(none), 0);
  EXPECT_EQ(AlphaJoin(too_many), 0);
  const std::string line = "Number of elements is out of range 1..8189.\r\n";
  EXPECT_EQ(ErrorLog(), line + line);
  StringFree(s);
  BlockFree(block);
}

TEST_F(AlphaArrayTest, FromListSplitsAtBytesZeroAndOne) {
  struct Case {
    int count;
    std::string text;
    Strings elements;
  };
  // Bytes 0 and 1 both end an element, and the count decides the result: text beyond the count is
  // ignored, and elements the text lacks are empty.
  const Case cases[] = {
      {3, std::string("ab\0cd\1ef", 8), {"ab", "cd", "ef"}},
      {4, std::string("ab\1\1", 4), {"ab", "", "", ""}},
      {2, std::string("a\0b\0c", 5), {"a", "b"}},
      {1, "", {""}},
  };
  for (const Case& c : cases) {
    const BlockHandle block = AlphaArrayFromList(c.count, c.text);
    EXPECT_EQ(Elements(block), c.elements);
    ExpectWellFormed(block);
    BlockFree(block);
  }
  // Counts 0 and 8190 lie outside 1..8189, and each logs one line.
  EXPECT_EQ(AlphaArrayFromList(0, "a"), 0);
  EXPECT_EQ(AlphaArrayFromList(8190, "a"), 0);
  const std::string line = "Number of elements is out of range 1..8189.\r\n";
  EXPECT_EQ(ErrorLog(), line + line);
}

}  // namespace
}  // namespace mvn
