// The string heap: size classes, carving and reuse of freed blocks, strings
// in blocks of their own, growth of the heap, resizing, and every failure.
#include <cstring>
#include <string>
#include <vector>

#include "core/tests/heap_fixture.h"

namespace mvn {
namespace {

using StringHeapTest = HeapTest;

// Makes a string of `length` copies of `fill`.
StringStorage MakeString(int length, char fill = 'x') {
  StringStorage s;
  EXPECT_TRUE(StringAlloc(s, length));
  char* text = StringLock(s);
  std::memset(text, fill, static_cast<std::size_t>(length));
  StringUnlock(s);
  return s;
}

TEST_F(StringHeapTest, SizeClassesFollowTheLengthPlusItsNul) {
  struct Case {
    int length;
    int size_class;  // 0: a block of its own
    int bytes;
  };
  const Case cases[] = {
      {0, 1, 4},       {3, 1, 4},       {4, 2, 8},       {15, 4, 16},     {16, 5, 32},
      {31, 5, 32},     {32, 6, 48},     {127, 11, 128},  {128, 12, 160},  {255, 15, 256},
      {256, 16, 512},  {511, 16, 512},  {512, 17, 768},  {2047, 22, 2048}, {2048, 0, 2049},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(StringSizeClass(c.length + 1), c.size_class);
    StringStorage s = MakeString(c.length);
    EXPECT_EQ(s.length, c.length);
    EXPECT_EQ(s.size_class, c.size_class);
    if (c.size_class == 0) {
      EXPECT_NE(s.block, 0);
      EXPECT_EQ(BlockSize(s.block), static_cast<std::size_t>(c.bytes));
    } else {
      EXPECT_EQ(s.block, 0);
      EXPECT_EQ(StringClassBytes(c.size_class), c.bytes);
    }
    EXPECT_EQ(StringLock(s)[c.length], '\0');
    StringUnlock(s);
    StringFree(s);
  }
}

TEST_F(StringHeapTest, BlocksAreCarvedFromTheTopOneAfterAnother) {
  StringStorage a = MakeString(15);  // 16 bytes
  StringStorage b = MakeString(16);  // 32 bytes
  StringStorage c = MakeString(2);
  EXPECT_EQ(a.offset, 48);
  EXPECT_EQ(b.offset, 48 + 16);
  EXPECT_EQ(c.offset, 48 + 16 + 32);
  EXPECT_EQ(StringText(a), std::string(15, 'x'));
  for (StringStorage* s : {&a, &b, &c}) StringFree(*s);
}

TEST_F(StringHeapTest, FreedBlockIsReusedByTheNextStringOfItsClass) {
  StringStorage a = MakeString(15);
  StringStorage b = MakeString(15);
  const std::uint16_t a_offset = a.offset;
  const std::uint16_t b_offset = b.offset;
  StringFree(a);
  EXPECT_EQ(FreeStringBlockCount(4), 1);
  // Another class does not take it.
  StringStorage other = MakeString(20);
  EXPECT_NE(other.offset, a_offset);
  StringStorage c = MakeString(13);
  EXPECT_EQ(c.offset, a_offset);
  EXPECT_EQ(FreeStringBlockCount(4), 0);
  // The free list is last in, first out.
  StringFree(c);
  StringFree(b);
  EXPECT_EQ(FreeStringBlockCount(4), 2);
  StringStorage d = MakeString(12);
  StringStorage e = MakeString(14);
  EXPECT_EQ(d.offset, b_offset);
  EXPECT_EQ(e.offset, a_offset);
  for (StringStorage* s : {&d, &e, &other}) StringFree(*s);
}

TEST_F(StringHeapTest, LongStringsGetBlocksOfTheirOwn) {
  const int own = OwnStringBlockCount();
  StringStorage s = MakeString(5000, 'q');
  EXPECT_EQ(OwnStringBlockCount(), own + 1);
  EXPECT_EQ(StringText(s), std::string(5000, 'q'));
  StringFree(s);
  EXPECT_EQ(OwnStringBlockCount(), own);
  EXPECT_EQ(s.block, 0);
}

TEST_F(StringHeapTest, HeapGrowsInStepsUpToItsLimitThenStringsGoToOwnBlocks) {
  EXPECT_EQ(StringHeapSize(), kStringHeapStartSize);
  std::vector<StringStorage> strings;
  std::vector<std::size_t> sizes{StringHeapSize()};
  const int own = OwnStringBlockCount();
  while (OwnStringBlockCount() == own) {
    strings.push_back(MakeString(2000, static_cast<char>('a' + strings.size() % 26)));
    if (StringHeapSize() != sizes.back()) sizes.push_back(StringHeapSize());
  }
  // 4144 + 14 steps of 4096; the last size is the first above 61439.
  ASSERT_EQ(sizes.size(), 15u);
  for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(sizes[i], 4144 + 4096 * i);
  EXPECT_NE(strings.back().block, 0);  // did not fit the full heap
  // Every string kept its text while the heap moved.
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(StringText(strings[i]), std::string(2000, static_cast<char>('a' + i % 26))) << i;
  }
  for (StringStorage& s : strings) StringFree(s);
  EXPECT_EQ(OwnStringBlockCount(), own);
}

TEST_F(StringHeapTest, ResizeKeepsTheTextUpToTheShorterLength) {
  struct Case {
    int from;
    int to;
    bool moves;  // new storage: another class or an own block
  };
  const Case cases[] = {
      {13, 15, false}, {15, 13, false}, {15, 16, true}, {100, 3, true},
      {10, 3000, true}, {3000, 3100, true}, {3000, 10, true}, {0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    std::string text;
    for (int i = 0; i < c.from; ++i) text += static_cast<char>('A' + i % 26);
    StringStorage s;
    ASSERT_TRUE(StringAlloc(s, c.from));
    std::memcpy(StringLock(s), text.data(), text.size());
    StringUnlock(s);
    const StringStorage before = s;
    ASSERT_TRUE(StringResize(s, c.to));
    EXPECT_EQ(s.length, c.to);
    EXPECT_EQ(s.size_class, StringSizeClass(c.to + 1));
    if (!c.moves) {
      EXPECT_EQ(s.offset, before.offset);
    }
    const std::string kept = text.substr(0, static_cast<std::size_t>(std::min(c.from, c.to)));
    EXPECT_EQ(StringText(s).substr(0, kept.size()), kept);
    EXPECT_EQ(StringLock(s)[c.to], '\0');
    StringUnlock(s);
    StringFree(s);
  }
  EXPECT_EQ(OwnStringBlockCount(), 0);
}

TEST_F(StringHeapTest, StringSizeIsChecked) {
  EXPECT_TRUE(CheckStringSize(0));
  EXPECT_TRUE(CheckStringSize(kMaxStringLength));
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_FALSE(CheckStringSize(-1));
  EXPECT_FALSE(CheckStringSize(kMaxStringLength + 1));
  StringStorage s;
  EXPECT_FALSE(StringAlloc(s, 40000));
  const std::string line = "String size is out of range 0..32767.\r\n";
  EXPECT_EQ(ErrorLog(), line + line + line);
}

// Short memory in each place a string can come from.
TEST_F(StringHeapTest, ShortMemoryIsReportedAndLeavesTheStringEmpty) {
  struct Case {
    const char* what;
    int length;
    int fillers;            // 2048-byte strings made first; they fill the heap exactly
    std::size_t heap_size;  // the heap's size when the string is asked for
  };
  const Case cases[] = {
      {"own block over 2048 bytes (1639)", 3000, 0, 4144},
      {"heap cannot grow (1640)", 10, 2, 4144},
      {"full heap at its largest, no own block (1641)", 10, 30, 61488},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(InitStringHeap());
    host.logs[MemoryReportHost::kErrorLog].clear();
    std::vector<StringStorage> fillers;
    for (int i = 0; i < c.fillers; ++i) fillers.push_back(MakeString(2000));
    EXPECT_EQ(OwnStringBlockCount(), 0);
    LeaveSpare(0);
    StringStorage s;
    EXPECT_FALSE(StringAlloc(s, c.length));
    EXPECT_EQ(s.length, 0);
    EXPECT_EQ(s.block, 0);
    EXPECT_EQ(StringHeapSize(), c.heap_size);
    EXPECT_EQ(ErrorLog(), "Not enough memory for string.\r\n");
    SetBlockMemoryLimit(SIZE_MAX);
    for (StringStorage& f : fillers) StringFree(f);
  }
}

TEST_F(StringHeapTest, HeapThatCannotBeMadeIsReported) {
  FreeStringHeap();
  LeaveSpare(kStringHeapStartSize - 1);
  EXPECT_FALSE(InitStringHeap());
  EXPECT_EQ(ErrorLog(), "Not enough memory for string.\r\n");
  SetBlockMemoryLimit(SIZE_MAX);
  ASSERT_TRUE(InitStringHeap());
}

TEST_F(StringHeapTest, StorageThatCannotBeLockedIsFatal) {
  struct Case {
    const char* what;
    bool heap_missing;
    StringStorage string;
    const char* text;
  };
  const Case cases[] = {
      {"no heap", true, StringStorage{3, 48, 0, 1, 0}, "Internal error F_SpGLHeap."},
      {"stale own block", false, StringStorage{3, 0, 60000, 0, 0}, "Internal error F_SpGLBlock."},
      {"no storage at all", false, StringStorage{}, "Internal error F_SpGLBlock."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(InitStringHeap());
    if (c.heap_missing) FreeStringHeap();
    host.logs[MemoryReportHost::kErrorLog].clear();
    host.boxes.clear();
    EXPECT_EQ(StringLock(c.string), nullptr);
    EXPECT_EQ(ErrorLog(), std::string("FATAL: ") + c.text + "\r\n");
    EXPECT_EQ(FatalText(), std::string("FATAL: ") + c.text + "  Exit Morvane?");
  }
  // Allocating in a missing heap is the same fatal condition.
  FreeStringHeap();
  host.logs[MemoryReportHost::kErrorLog].clear();
  StringStorage s;
  EXPECT_FALSE(StringAlloc(s, 5));
  EXPECT_EQ(ErrorLog(), "FATAL: Internal error F_SpGLHeap.\r\n");
  ASSERT_TRUE(InitStringHeap());
}

}  // namespace
}  // namespace mvn
