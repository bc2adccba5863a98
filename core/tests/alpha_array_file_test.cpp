// Reading alpha arrays stored in the block layout: what is kept, and every
// way stored data can be short or inconsistent.
#include <string>
#include <vector>

#include "core/tests/alpha_array_fixture.h"

namespace mvn {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

// Serves `data` to AlphaFromFile and remembers how much it took.
struct FileData {
  Bytes data;
  std::size_t at = 0;

  AlphaReader Reader() {
    return [this](std::byte* buffer, std::size_t size) {
      if (size > data.size() - at) return false;
      for (std::size_t i = 0; i < size; ++i) buffer[i] = static_cast<std::byte>(data[at + i]);
      at += size;
      return true;
    };
  }
};

// A stored array with the tightest header another writer might use: two
// elements "hi" and "", texts right behind the offsets.
Bytes TightBlock() { return {2, 0, 8, 0, 11, 0, 12, 0, 'h', 'i', 0, 0}; }

TEST_F(AlphaArrayTest, FileBlockIsReadUpToItsUsedSize) {
  const BlockHandle stored = MakeBlock({"one", "two", "three", "four"});
  Bytes bytes = BlockBytes(stored);
  const std::size_t used = AlphaUsedSize(stored);
  bytes.push_back(0xEE);  // the next record of the file
  struct Case {
    int first;
    int last;
    Strings kept;
  };
  const Case cases[] = {{0, 3, {"one", "two", "three", "four"}}, {1, 2, {"two", "three"}}, {3, 3, {"four"}}};
  for (const Case& c : cases) {
    FileData file{bytes};
    const BlockHandle block = AlphaFromFile(file.Reader(), c.first, c.last);
    EXPECT_EQ(Elements(block), c.kept);
    EXPECT_EQ(file.at, used);
    ExpectWellFormed(block);
    BlockFree(block);
  }
  // The whole block read back is the block written.
  FileData file{bytes};
  const BlockHandle whole = AlphaFromFile(file.Reader(), 0, 3);
  EXPECT_EQ(BlockBytes(whole), BlockBytes(stored));
  BlockFree(whole);
  BlockFree(stored);

  FileData tight{TightBlock()};
  const BlockHandle block = AlphaFromFile(tight.Reader(), 0, 1);
  EXPECT_EQ(Elements(block), (Strings{"hi", ""}));
  ExpectWellFormed(block);
  BlockFree(block);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AlphaArrayTest, ShortOrInconsistentFileDataIsRefused) {
  struct Case {
    const char* what;
    Bytes data;
    int first;
    int last;
  };
  const Bytes tight = TightBlock();
  const Case cases[] = {
      {"no data", {}, 0, 0},
      {"count only", {2, 0}, 0, 1},
      {"fewer elements than asked for", tight, 0, 2},
      {"an empty range", tight, 1, 0},
      {"texts inside the offset table", {2, 0, 6, 0, 11, 0, 12, 0, 'h', 'i', 0, 0}, 0, 1},
      {"offsets going back", {2, 0, 8, 0, 11, 0, 10, 0, 'h', 'i', 0, 0}, 0, 1},
      {"an element without room for its NUL", {2, 0, 8, 0, 8, 0, 9, 0, 0}, 0, 1},
      {"an element not ending in NUL", {2, 0, 8, 0, 11, 0, 12, 0, 'h', 'i', 'x', 0}, 0, 1},
      {"text cut short", {2, 0, 8, 0, 11, 0, 12, 0, 'h', 'i', 0}, 0, 1},
      {"more elements than an array holds", {0xFE, 0x1F}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.logs[MemoryReportHost::kErrorLog].clear();
    FileData file{c.data};
    EXPECT_EQ(AlphaFromFile(file.Reader(), c.first, c.last), 0);
    EXPECT_EQ(ErrorLog(), "Unable to read alpha array from disk file.\r\n");
  }
}

}  // namespace
}  // namespace mvn
