// Worksheets read from bytes built here record by record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/byte_order.h"
#include "files/worksheet_format.h"
#include "files/worksheet_records.h"

namespace mvn {
namespace {

// Each int becomes a 16-bit word through PutWord, in the byte order the readers take.
std::string Words(std::initializer_list<int> words) {
  std::string out;
  for (const int w : words) PutWord(out, static_cast<std::uint16_t>(w));
  return out;
}

// One record of the given type around `body`, framed by PutRecord.
std::string Record(int type, const std::string& body) {
  std::string out;
  PutRecord(out, static_cast<std::uint16_t>(type), body);
  return out;
}

// The bytes PutDouble writes for x, used as cell values.
std::string Number(double x) {
  std::string out;
  PutDouble(out, x);
  return out;
}

struct Read {
  bool ok = false;
  TransferFailure failure;
  std::vector<TransferField> fields;
};

// Runs ReadWorksheet with only the format and the names choice set; every other WorksheetImport
// option keeps its default.
Read ReadSheet(const std::string& data, bool lotus, bool named) {
  Read read;
  WorksheetImport options;
  options.lotus = lotus;
  options.named = named;
  read.ok = ReadWorksheet(data, options, read.fields, read.failure);
  return read;
}

// BIFF2: BOF, DIMENSIONS for rows 0..rows-1 and columns 0..columns-1.
std::string Biff2(int rows, int columns, const std::string& cells, const std::string& before = {}) {
  return Record(0x0009, Words({2, 0x10})) + before + Record(0x0000, Words({0, rows, 0, columns})) + cells +
         Record(0x000A, "");
}

// A BIFF2 cell head: row, column and the attribute bytes (format index in
// the second).
std::string Cell2(int row, int column, int format = 0) {
  return Words({row, column}) + std::string{'\0', static_cast<char>(format), '\0'};
}

TEST(ExcelReader, RkValuesIntegersAndHundredths) {
  // An RK cell body: row, column and a zero word, then the 32-bit value. The two records below
  // build the same body by hand for rows 1 and 2.
  const auto rk = [](std::uint32_t value) {
    std::string body = Words({0, 0, 0});
    PutDoubleWord(body, value);
    return body;
  };
  // Biff3 cells take the RK record.
  const std::string biff3 = Record(0x0209, Words({3, 0x10, 0})) + Record(0x0200, Words({0, 3, 0, 1})) +
                            Record(0x027E, rk(1234u << 2 | 3)) +
                            Record(0x027E, Words({1, 0, 0}) + [] {
                              std::string v;
                              // Per the assertions, the low two bits choose the form. With 3, the
                              // 1234 above reads as 12.34; with 2, this value reads as the integer
                              // -7.
                              PutDoubleWord(v, static_cast<std::uint32_t>(-7) << 2 | 2);
                              return v;
                            }()) +
                            Record(0x027E, Words({2, 0, 0}) + [] {
                              std::string v;
                              PutDoubleWord(v, 0x3FF80000u);  // 1.5 as the high bits of a double
                              return v;
                            }()) +
                            Record(0x000A, "");
  // Without names, sheet row 0 becomes element 1, so the three rows give elements 1 to 3.
  const Read read = ReadSheet(biff3, false, false);
  ASSERT_TRUE(read.ok) << read.failure.code;
  ASSERT_EQ(read.fields.size(), 1u);
  const auto& cells = read.fields[0].cells;
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_DOUBLE_EQ(cells.at(1).real, 12.34);
  EXPECT_DOUBLE_EQ(cells.at(2).real, -7);
  EXPECT_DOUBLE_EQ(cells.at(3).real, 1.5);
}

TEST(ExcelReader, DateFormatsAndThe1904System) {
  // Two format strings follow. A cell's format index picks among them in order, so index 1 is the
  // date-like one.
  const std::string formats = Record(0x001F, Words({2})) + Record(0x001E, std::string("\x07General", 8)) +
                              Record(0x001E, std::string("\x06\\ m/d", 7));
  // Cell (0,0) uses format 1 and holds 3.5, which reads as day 3 plus 0.5 × 86400 = 43200 seconds.
  // Cell (0,1) uses format 0 and stays real.
  const std::string cells = Record(0x0003, Cell2(0, 0, 1) + Number(3.5)) + Record(0x0003, Cell2(0, 1, 0) + Number(2));
  Read read = ReadSheet(Biff2(1, 2, cells, formats), false, false);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.fields[0].type, CellType::kDateTime);
  EXPECT_EQ(read.fields[0].cells.at(1).date.day, 3);
  EXPECT_EQ(read.fields[0].cells.at(1).date.second, 43200);
  EXPECT_EQ(read.fields[1].type, CellType::kReal);
  // The same sheet with one more record before the formats. The date moves from day 3 to day 1465,
  // 1462 days on, while the real cell keeps its 2.
  read = ReadSheet(Biff2(1, 2, cells, Record(0x0022, Words({1})) + formats), false, false);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.fields[0].cells.at(1).date.day, 1465);
  EXPECT_DOUBLE_EQ(read.fields[1].cells.at(1).real, 2);
}

TEST(ExcelReader, Biff3FormatsComeThroughTheXfRecords) {
  std::string xf0(12, '\0');
  std::string xf1(12, '\0');
  xf1[1] = 1;  // format 1
  // Formats reach the cells only through the XF records. Cell (0,0) names XF 1 and so format 1,
  // and cell (0,1) names XF 0 and format 0. The third cell names XF 7, which no record defines,
  // and the read must still succeed.
  const std::string sheet = Record(0x0209, Words({3, 0x10, 0})) + Record(0x0056, Words({2})) +
                            Record(0x001E, std::string("\x01" "0", 2)) + Record(0x001E, std::string("\x04yyyy", 5)) +
                            Record(0x0243, xf0) + Record(0x0243, xf1) + Record(0x0200, Words({0, 1, 0, 2})) +
                            Record(0x0203, Words({0, 0, 1}) + Number(3)) + Record(0x0203, Words({0, 1, 0}) + Number(3)) +
                            Record(0x0203, Words({0, 2, 7}) + Number(3)) + Record(0x000A, "");
  const Read read = ReadSheet(sheet, false, false);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.fields[0].type, CellType::kDateTime);
  EXPECT_EQ(read.fields[1].type, CellType::kReal);
}

TEST(ExcelReader, NamesRowAndLabels) {
  const auto label = [](int row, int column, const std::string& text) {
    // A label body is the cell head, one length byte, then the text.
    return Record(0x0004, Cell2(row, column) + static_cast<char>(text.size()) + text);
  };
  // Row 0 holds the names; row 1 becomes element 1 and row 2 element 2. The labels under s are
  // stored as texts.
  const std::string cells = label(0, 0, "x") + label(0, 1, "s") + Record(0x0003, Cell2(1, 0) + Number(4)) +
                            label(1, 1, "ab") + label(2, 1, "c");
  const Read read = ReadSheet(Biff2(3, 2, cells), false, true);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.fields[0].name, "x");
  EXPECT_EQ(read.fields[1].name, "s");
  EXPECT_DOUBLE_EQ(read.fields[0].cells.at(1).real, 4);
  EXPECT_EQ(read.fields[1].cells.at(2).text, "c");
}

TEST(WorksheetReaders, BadInputGetsItsMessage) {
  struct Case {
    const char* what;
    std::string data;
    bool lotus;
    int code;
  };
  // The start of every Lotus case; the "lotus: not a worksheet" case differs from it only in the
  // word it carries.
  const std::string lotus_bof = Record(0, Words({0x0404}));
  const Case cases[] = {
      {"empty", "", false, kTransferInconsistent},
      {"not a worksheet", Record(0x0009, Words({2, 0x20})), false, kTransferInconsistent},
      {"no dimensions", Record(0x0009, Words({2, 0x10})) + Record(0x000A, ""), false, kTransferNoData},
      {"truncated record", Biff2(1, 1, Record(0x0003, Cell2(0, 0) + Number(1))).substr(0, 30), false,
       kTransferUnexpectedEnd},
      {"label past its record", Biff2(1, 1, Record(0x0004, Cell2(0, 0) + "\x09" "ab")), false, kTransferInconsistent},
      {"short number", Biff2(1, 1, Record(0x0003, Cell2(0, 0) + "1234")), false, kTransferInconsistent},
      {"cell too wide", Biff2(1, 1, Record(0x0004, Cell2(0, 0) + "\xff" + std::string(262, 'a'))), false,
       kTransferFieldTooWide},
      {"name outside the range", Biff2(2, 1, Record(0x0004, Cell2(0, 5) + "\x01" "a")), false, 61},
      {"lotus: not a worksheet", Record(0, Words({0x0406})), true, kTransferInconsistent},
      {"lotus: empty range", lotus_bof + Record(6, Words({0xFFFF, 0, 0, 0})), true, kTransferNoData},
      {"lotus: no range", lotus_bof, true, kTransferUnexpectedEnd},
      {"lotus: label shorter than its head",
       lotus_bof + Record(6, Words({0, 0, 0, 0})) + Record(15, std::string("\x7f\0\0\0\0", 5)), true,
       kTransferInconsistent},
      {"lotus: body past the end", lotus_bof + Record(6, Words({0, 0, 0, 1})) + Words({14, 400}) + "abc", true,
       kTransferUnexpectedEnd},
  };
  for (const Case& c : cases) {
    // Names are read only for the case expecting code 61, whose label lies outside the declared
    // columns; every other case reads without names.
    const Read read = ReadSheet(c.data, c.lotus, c.code == 61);
    EXPECT_FALSE(read.ok) << c.what;
    EXPECT_EQ(read.failure.code, c.code) << c.what;
  }
}

TEST(LotusReader, DateFormatsMakeDateColumnsAndNamesTheStartRow) {
  // A Lotus cell: one format byte, the column and row words, then the value.
  const auto cell = [](int type, int format, int column, int row, const std::string& value) {
    std::string body(1, static_cast<char>(format));
    body += Words({column, row}) + value;
    return Record(type, body);
  };
  // The labels on row 4 give the names d and n, and data on sheet row 5 is stored at element 5.
  const std::string sheet = Record(0, Words({0x0404})) + Record(6, Words({0, 4, 1, 6})) +
                            cell(15, 0x7F, 0, 4, std::string("'d\0", 3)) + cell(15, 0x7F, 1, 4, std::string("'n\0", 3)) +
                            cell(14, 0x72, 0, 5, Number(36526.25)) + cell(13, 0x7F, 1, 5, Words({0xFFFE})) +
                            cell(16, 0x7F, 1, 6, Number(9) + "formula") + Record(1, "");
  const Read read = ReadSheet(sheet, true, true);
  ASSERT_TRUE(read.ok) << read.failure.code;
  EXPECT_EQ(read.fields[0].name, "d");
  // The number in d carries format 0x72, which makes d a date column: 36526.25 is day 36526 plus
  // 0.25 × 86400 = 21600 seconds.
  EXPECT_EQ(read.fields[0].type, CellType::kDateTime);
  EXPECT_EQ(read.fields[0].cells.at(5).date.day, 36526);
  EXPECT_EQ(read.fields[0].cells.at(5).date.second, 21600);
  // In n, the type-13 cell's word reads as -2, and the type-16 cell, a number followed by more
  // bytes, yields its number 9.
  EXPECT_DOUBLE_EQ(read.fields[1].cells.at(5).real, -2);
  EXPECT_DOUBLE_EQ(read.fields[1].cells.at(6).real, 9);
}

TEST(WorksheetWriters, ExportedSheetsReadBack) {
  std::vector<TransferField> fields(2);
  fields[0].name = "x";
  fields[0].type = CellType::kReal;
  // Column x has three reals, and column d has one date at element 2 only, so the writers must get
  // past a gap at element 1.
  fields[0].cells = {{1, CellValue::Real(1)}, {2, CellValue::Real(2.5)}, {3, CellValue::Real(-3)}};
  fields[1].name = "d";
  fields[1].type = CellType::kDateTime;
  fields[1].cells = {{2, CellValue::Date({36526, 43200})}};
  // All four pairings of Lotus or Excel with names on or off must read back what they wrote.
  for (const bool lotus : {true, false}) {
    for (const bool named : {true, false}) {
      std::string bytes;
      TransferFailure failure;
      ASSERT_TRUE(lotus ? WriteLotus(fields, named, bytes, failure) : WriteExcel(fields, named, bytes, failure));
      const Read read = ReadSheet(bytes, lotus, named);
      ASSERT_TRUE(read.ok) << lotus << named;
      // Names are compared only when the sheet was written with them.
      if (named) {
        EXPECT_EQ(read.fields[1].name, "d");
      }
      EXPECT_EQ(read.fields[0].cells.size(), 3u);
      EXPECT_DOUBLE_EQ(read.fields[0].cells.at(3).real, -3);
      // The date type of d must survive in all four forms, as well as the cell's day and seconds.
      EXPECT_EQ(read.fields[1].type, CellType::kDateTime) << lotus << named;
      EXPECT_EQ(read.fields[1].cells.at(2).date.day, 36526);
      EXPECT_EQ(read.fields[1].cells.at(2).date.second, 43200);
    }
  }
}

}  // namespace
}  // namespace mvn
