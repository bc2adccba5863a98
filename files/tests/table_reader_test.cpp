// Text, binary and own variable files read from bytes built here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/symbol_fixture.h"
#include "files/binary_format.h"
#include "files/byte_order.h"
#include "files/own_format.h"
#include "files/text_format.h"

namespace mvn {
namespace {

// Everything one reader call hands back: whether it succeeded, the failure code and element, the
// stored fields, and how many bytes were taken.
struct Read {
  bool ok = false;
  TransferFailure failure;
  std::vector<TransferField> fields;
  std::size_t consumed = 0;
};

// Reads `data` with the default TextImport: named and tab-separated, so the first line always
// becomes the field names.
Read Text(const std::string& data) {
  Read read;
  read.ok = ReadTextTable(data, TextImport{}, read.fields, read.consumed, read.failure);
  return read;
}

TEST(TextReader, LongLinesAndQuotedLineEnds) {
  // A field of a megabyte is too wide; the line is read once, not per character.
  Read read = Text("a\r\n" + std::string(1 << 20, 'x') + "\r\n");
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.failure.code, kTransferFieldTooWide);
  EXPECT_EQ(read.failure.element, 1);
  // Row 1 is the quoted "x\r\ny" and 1, and row 2 is the quoted "2" and 2. A quoted field stays
  // text even when it looks like a number, while the unquoted 2 becomes a real. The last row has
  // no line end, so consumed reaches all 18 bytes.
  read = Text("a\tb\n\"x\r\ny\"\t1\n\"2\"\t2");
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.fields[0].cells.at(1).text, "x\r\ny");
  EXPECT_EQ(read.fields[0].cells.at(2).text, "2");
  EXPECT_DOUBLE_EQ(read.fields[1].cells.at(2).real, 2);
  EXPECT_EQ(read.consumed, 18u);
  // Both segments of this names line are blanks, so ReadNames finds no name.
  read = Text("\t  \r\n1");
  EXPECT_EQ(read.failure.code, kTransferNoHeaders);
  // After the names line the cursor is at the end, so the row loop never runs and no row is
  // counted in range.
  read = Text("a\r\n");
  EXPECT_EQ(read.failure.code, kTransferNoData);
}

TEST(BinaryReader, HeadersThatDoNotAddUpAreRefused) {
  // Builds four 16-bit words from the count, the names length, the record length and a zero, then
  // appends `rest`.
  const auto header = [](int count, int names, int record, const std::string& rest) {
    std::string out;
    PutWord(out, static_cast<std::uint16_t>(count));
    PutWord(out, static_cast<std::uint16_t>(names));
    PutWord(out, static_cast<std::uint16_t>(record));
    PutWord(out, 0);
    return out + rest;
  };
  // One field and one record; per the assertion in the loop, the record's two trailing bytes read
  // back as -2.
  const std::string good = header(1, 2, 2, std::string("x\0I\x02\x00", 5)) + "\xFE\xFF";
  const struct {
    const char* what;
    std::string data;
    bool ok;
  } cases[] = {
      {"good", good, true},
      {"short", good.substr(0, 6), false},
      {"names too long", header(1, 9, 2, std::string("x\0I\x02\x00", 5)), false},
      {"widths not the record", header(1, 2, 3, std::string("x\0I\x02\x00", 5)), false},
      {"bad width", header(1, 2, 5, std::string("x\0I\x05\x00", 5)), false},
      {"no fields", header(0, 0, 0, ""), false},
      {"record length 0", header(1, 2, 0, std::string("x\0X\x00\x00", 5)), false},
  };
  // Each case is read with names on. Every bad header must fail with kTransferInconsistent rather
  // than another code, and only the good one stores a cell.
  for (const auto& c : cases) {
    Read read;
    BinaryImport options;
    options.named = true;
    read.ok = ReadBinaryTable(c.data, options, read.fields, read.consumed, read.failure);
    EXPECT_EQ(read.ok, c.ok) << c.what;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(read.fields[0].cells.at(1).real, -2);
    }
    if (!c.ok) {
      EXPECT_EQ(read.failure.code, kTransferInconsistent) << c.what;
    }
  }
}

class OwnReaderTest : public SymbolTest {};

TEST_F(OwnReaderTest, GarbageAndLengthsPastTheDataAreInconsistent) {
  // One variable record of 54 bytes, all zeros except the bytes set below.
  std::string record(54, '\0');
  record[0] = 0;  // alpha
  record[1] = 1;  // array
  record[4] = 1;  // elements 1..2
  record[6] = 2;
  record[16] = 100;  // 100 data bytes
  record[20] = 's';
  std::string file;
  // The file head shared by the last three cases.
  PutWord(file, 0x217C);
  PutWord(file, 1);
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"text given as own file", "Hello, world\r\n1\t2\r\n"},
      {"no records", std::string("\x7C\x21\x00\x00", 4)},
      {"header only", file},
      {"data past the end", file + record + std::string(10, '\0')},
      {"block offsets past the data", file + record + std::string("\x02\x00\x70\x00\x71\x00\x72\x00", 8) + std::string(92, 'a')},
  };
  // Every case must fail the same way with kTransferInconsistent, from plain text to lengths that
  // point beyond the bytes given.
  for (const auto& c : cases) {
    Read read;
    read.ok = ReadOwnNamed(c.data, OwnImport{}, read.fields, read.consumed, read.failure);
    EXPECT_FALSE(read.ok) << c.what;
    EXPECT_EQ(read.failure.code, kTransferInconsistent) << c.what;
  }
}

TEST(OwnPlainReader, FlagsAndLengthsAreChecked) {
  // One plain field with letter 'A' and width 2. The assertion checks that the field itself passes
  // CheckOwnPlainField, so a failing case can only come from its bytes.
  std::vector<TransferField> fields(1);
  fields[0].letter = 'A';
  fields[0].width = 2;
  ASSERT_EQ(CheckOwnPlainField(fields[0]), 0);
  const struct {
    std::string data;
    bool ok;
  } cases[] = {
      {std::string("\x01\x02\x00" "ab\x00\x00\x00\x00", 9), true},
      {std::string("\x02\x02\x00" "ab", 5), false},
      {std::string("\x01\x03\x00" "ab", 5), false},
  };
  for (const auto& c : cases) {
    // Each case reads into its own copy of the field, so cells from one case never show in the
    // next.
    std::vector<TransferField> read = fields;
    TransferFailure failure;
    std::size_t consumed = 0;
    EXPECT_EQ(ReadOwnPlain(c.data, OwnImport{}, read, consumed, failure), c.ok);
    if (c.ok) {
      EXPECT_EQ(read[0].cells.at(1).text, "ab");
    }
  }
}

}  // namespace
}  // namespace mvn
