// Strings in value records: setting, copying and joining them, and reading
// alpha elements of values.
#include <cstring>
#include <string>
#include <vector>

#include "core/alpha_array.h"
#include "core/symbol_table.h"
#include "core/tests/heap_fixture.h"
#include "core/value.h"

namespace mvn {
namespace {

using StringValueTest = HeapTest;

std::string TextOf(const Value& value) {
  EXPECT_TRUE(value.IsDefined());
  EXPECT_EQ(value.type, ElementType::kAlpha);
  EXPECT_FALSE(value.IsArray());
  return std::string(StringText(value.string));
}

TEST_F(StringValueTest, SetStringTakesTheGivenOrTheTextsOwnLength) {
  Value v;
  ASSERT_TRUE(SetString(v, "hello world", 5));
  EXPECT_EQ(TextOf(v), "hello");
  ASSERT_TRUE(SetString(v, "hello world", -1));
  EXPECT_EQ(TextOf(v), "hello world");
  ASSERT_TRUE(SetString(v, nullptr, 3));
  EXPECT_EQ(TextOf(v), std::string(3, '\0'));
  ASSERT_TRUE(SetString(v, nullptr, -1));
  EXPECT_EQ(TextOf(v), "");
  ClearValue(&v);
}

TEST_F(StringValueTest, SetStringDropsTheOldDataAndKeepsTheNameFlags) {
  Value v;
  v.flags = kValueNamed | kValueDefined | kValueArray;
  v.type = ElementType::kAlpha;
  v.array = {AlphaArrayFromList(2, std::string_view("a\0b", 3)), 1, 2};
  const std::size_t blocks = BlockCount();
  ASSERT_TRUE(SetString(v, "text", -1));
  EXPECT_EQ(BlockCount(), blocks - 1);
  EXPECT_EQ(v.flags, kValueNamed | kValueDefined);
  EXPECT_EQ(TextOf(v), "text");
  ClearValue(&v);
}

TEST_F(StringValueTest, TextTakenFromTheHeapSurvivesTheHeapGrowing) {
  Value source;
  ASSERT_TRUE(SetString(source, "abcdefghijklmno", -1));  // a 16-byte block
  // Fill the rest of the first 4144 bytes exactly, so the next string grows the heap.
  std::vector<StringStorage> fillers;
  for (int length : {2047, 1791, 223, 15}) {
    fillers.emplace_back();
    ASSERT_TRUE(StringAlloc(fillers.back(), length));
  }
  ASSERT_EQ(StringHeapSize(), kStringHeapStartSize);
  Value copy;
  const char* inside = StringLock(source.string);
  ASSERT_TRUE(SetString(copy, inside + 2, 5));
  StringUnlock(source.string);
  EXPECT_GT(StringHeapSize(), kStringHeapStartSize);
  EXPECT_EQ(TextOf(copy), "cdefg");
  for (StringStorage& f : fillers) StringFree(f);
  ClearValue(&copy);
  ClearValue(&source);
}

TEST_F(StringValueTest, SetStringFromAndConcatMayUseTheValuesOwnString) {
  Value v;
  ASSERT_TRUE(SetString(v, "ab", -1));
  ASSERT_TRUE(SetStringFrom(v, v.string));
  EXPECT_EQ(TextOf(v), "ab");
  EXPECT_EQ(FreeStringBlockCount(1), 1);  // the old storage went back
  ASSERT_TRUE(ConcatStrings(v, v.string, v.string));
  EXPECT_EQ(TextOf(v), "abab");
  Value tail;
  ASSERT_TRUE(SetString(tail, std::string(3000, 'z').c_str(), -1));
  ASSERT_TRUE(ConcatStrings(v, v.string, tail.string));
  EXPECT_EQ(TextOf(v), "abab" + std::string(3000, 'z'));
  ClearValue(&tail);
  ClearValue(&v);
}

TEST_F(StringValueTest, FailuresLeaveTheValueAsItWas) {
  Value v;
  ASSERT_TRUE(SetString(v, std::string(20000, 'a').c_str(), -1));
  EXPECT_FALSE(ConcatStrings(v, v.string, v.string));
  EXPECT_FALSE(SetString(v, "x", 32768));
  LeaveSpare(0);
  EXPECT_FALSE(SetString(v, std::string(3000, 'b').c_str(), -1));
  EXPECT_FALSE(SetStringFrom(v, v.string));
  SetBlockMemoryLimit(SIZE_MAX);
  EXPECT_EQ(TextOf(v), std::string(20000, 'a'));
  const std::string range = "String size is out of range 0..32767.\r\n";
  const std::string memory = "Not enough memory for string.\r\n";
  EXPECT_EQ(ErrorLog(), range + range + memory + memory);
  ClearValue(&v);
}

TEST_F(StringValueTest, AlphaElementOfArraysAndStrings) {
  Value array;
  array.flags = kValueDefined | kValueArray;
  array.type = ElementType::kAlpha;
  array.array = {AlphaArrayFromList(3, std::string_view("one\0two\0three", 13)), 4, 6};
  Value string;
  ASSERT_TRUE(SetString(string, "whole", -1));
  Value real;
  real.flags = kValueDefined;
  real.type = ElementType::kReal;

  struct Case {
    const Value* value;
    int index;
    bool found;
    std::string text;
  };
  const Case cases[] = {
      {&array, 4, true, "one"},  {&array, 6, true, "three"}, {&array, 3, false, ""}, {&array, 7, false, ""},
      {&string, 0, true, "whole"}, {&string, 99, true, "whole"}, {&real, 1, false, ""},
  };
  for (const Case& c : cases) {
    std::string_view text = "stale";
    EXPECT_EQ(AlphaElement(*c.value, c.index, text), c.found) << c.index;
    EXPECT_EQ(text, c.text) << c.index;
  }

  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(AlphaElementCopy(array, 6, buffer, 4), 3);
  EXPECT_STREQ(buffer, "thr");
  EXPECT_EQ(AlphaElementCopy(array, 5, buffer, 4), 3);
  EXPECT_STREQ(buffer, "two");
  EXPECT_EQ(AlphaElementCopy(array, 9, buffer, 4), -1);
  EXPECT_EQ(AlphaElementCopy(string, 1, buffer, 1), 0);
  EXPECT_STREQ(buffer, "");
  ClearValue(&array);
  ClearValue(&string);
}

}  // namespace
}  // namespace mvn
