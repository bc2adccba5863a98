/*
 * Tests the table of EXTERNAL declarations: encoding an entry to bytes and decoding it back,
 * adding entries at positions that reuse freed slots, growing past the starting size, and the
 * reports when memory runs out or a free comes without a table. The fixture records every position
 * that Add hands out. TearDown frees them all, then checks that the table is gone and that the
 * block count is back where it started, so a test that leaks a block or leaves the table alive
 * fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/external_declaration_table.h"
#include "core/heap.h"
#include "core/tokens.h"
#include "runtime/tests/report_fixture.h"

namespace mvn {
namespace {

class ExternalTableTest : public ReportTest {
 protected:
  // Frees only while the table exists, because freeing the last entry takes the table with it and
  // a free without a table logs an internal error; once the table is gone the remaining positions
  // are skipped.
  void TearDown() override {
    for (int position : positions) {
      if (ExternalTableExists()) FreeExternalEntry(position);
    }
    EXPECT_FALSE(ExternalTableExists());
    EXPECT_EQ(BlockCount(), blocks_before);
    ReportTest::TearDown();
  }

  // Records the position for TearDown only when it is positive, since a failed add (0 or less)
  // left nothing to free.
  int Add(const ExternalEntry& entry) {
    int position = AddExternalEntry(entry);
    if (position > 0) positions.push_back(position);
    return position;
  }

  // The address is a small integer cast to a pointer; it is only compared, never called.
  static ExternalEntry Entry(int address, std::initializer_list<ExternalParameter> parameters) {
    ExternalEntry entry;
    entry.address = reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
    entry.parameters = parameters;
    return entry;
  }

  // Token codes narrowed to the byte that a parameter's type field holds.
  static constexpr auto kReal = static_cast<std::uint8_t>(Token::kRealType);
  static constexpr auto kPointer = static_cast<std::uint8_t>(Token::kPointer);
  static constexpr auto kStructure = static_cast<std::uint8_t>(Token::kStructure);

  std::vector<int> positions;
  // Read when the fixture is built, before any entry is added, so TearDown's comparison covers
  // every block the table allocates.
  std::size_t blocks_before = BlockCount();
};

TEST_F(ExternalTableTest, EntriesKeepTheAddressTheResultAndEachParameter) {
  ExternalEntry entry = Entry(0x12345678, {{kReal, 0}, {kPointer, 36}, {kStructure, 256}});
  // Swaps the small number for a real function address, so the round trip is checked with a full
  // pointer.
  entry.address = reinterpret_cast<void*>(&Entry);
  entry.result_type = kStructure;
  entry.result_size = 300;
  const std::string bytes = EncodeExternalEntry(entry);
  // 8 address bytes, the result's code and size, REAL alone, POINTER and
  // STRUCTURE with their words.
  ASSERT_EQ(bytes.size(), 8u + 3 + 1 + 3 + 3);
  EXPECT_EQ(bytes.substr(8, 3), std::string("\x3a\x2c\x01", 3));
  EXPECT_EQ(bytes.substr(11), std::string("\x32\x39\x24\x00\x3a\x00\x01", 7));

  ExternalEntry read;
  ASSERT_TRUE(DecodeExternalEntry(bytes, read));
  EXPECT_EQ(read.address, entry.address);
  EXPECT_EQ(read.result_type, kStructure);
  EXPECT_EQ(read.result_size, 300);
  ASSERT_EQ(read.parameters.size(), 3u);
  EXPECT_EQ(read.parameters[1].type, kPointer);
  EXPECT_EQ(read.parameters[1].word, 36);
  EXPECT_EQ(read.parameters[2].word, 256);

  // A cut entry is not an entry.
  EXPECT_FALSE(DecodeExternalEntry(bytes.substr(0, 10), read));
  // Ten bytes stop inside the result's code and size, and this cut drops only the final parameter
  // byte; both must fail to decode.
  EXPECT_FALSE(DecodeExternalEntry(bytes.substr(0, bytes.size() - 1), read));
}

TEST_F(ExternalTableTest, FreedEntriesAreReusedAndTheLastOneTakesTheTable) {
  EXPECT_FALSE(ExternalTableExists());
  // Positions start at 1; position 0 is refused, as the growth test checks.
  const int first = Add(Entry(1, {}));
  const int second = Add(Entry(2, {{kReal, 0}}));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(ExternalEntryCount(), 2);

  ASSERT_TRUE(FreeExternalEntry(first));
  // Dropped from the list by hand so that TearDown does not free position 1 a second time.
  positions.erase(positions.begin());
  ExternalEntry read;
  EXPECT_FALSE(ReadExternalEntry(first, read));
  // The freed position 1 is handed out again instead of a new position 3.
  EXPECT_EQ(Add(Entry(3, {})), first);
  ASSERT_TRUE(ReadExternalEntry(first, read));
  EXPECT_EQ(read.address, reinterpret_cast<void*>(3));
  ASSERT_TRUE(ReadExternalEntry(second, read));
  EXPECT_EQ(read.parameters.size(), 1u);
  // Freeing one of two entries leaves the table in place, so nothing is logged.
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ExternalTableTest, TheTableGrowsBeyondItsFirstHundredEntries) {
  // Each add must land at the next position, including the five past kExternalTableStartEntries,
  // so growing keeps the earlier positions.
  for (int i = 1; i <= kExternalTableStartEntries + 5; ++i) ASSERT_EQ(Add(Entry(i, {{kReal, 0}})), i);
  ExternalEntry read;
  ASSERT_TRUE(ReadExternalEntry(kExternalTableStartEntries + 5, read));
  EXPECT_EQ(read.address, reinterpret_cast<void*>(kExternalTableStartEntries + 5));
  // One past the last entry is refused, and so is position 0.
  EXPECT_FALSE(ReadExternalEntry(kExternalTableStartEntries + 6, read));
  EXPECT_FALSE(ReadExternalEntry(0, read));
}

TEST_F(ExternalTableTest, AFullTableReportsThatItCannotSaveTheEntry) {
  std::initializer_list<ExternalParameter> many = {};
  ExternalEntry big = Entry(1, many);
  // Each entry carries the maximum number of parameters, so each add takes as much room as it can.
  big.parameters.assign(kMaxExternalParameters, ExternalParameter{kStructure, 8});
  int added = 0;
  while (Add(big) > 0) ++added;
  // The loop stops at the first add that returns 0 or less, and the log then holds exactly one
  // out-of-memory line.
  EXPECT_GT(added, 500);
  EXPECT_EQ(ErrorLog(), "Not enough memory to save EXTERNAL information.\r\n");
}

TEST_F(ExternalTableTest, FreeingWithoutATableIsAnInternalError) {
  // No entry was added, so there is no table and the free fails with a fatal report.
  EXPECT_FALSE(FreeExternalEntry(1));
  EXPECT_EQ(ErrorLog(), "FATAL: Internal error F_Tk1.\r\n");
}

}  // namespace
}  // namespace mvn
