// A long import asks between rows whether the user wants the program
// stopped, in every file type, and ends with the stop report when asked to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/binary_format.h"
#include "files/own_format.h"
#include "files/text_format.h"
#include "files/worksheet_format.h"

namespace mvn {
namespace {

constexpr int kRows = 50;

// The text writer takes the cells' texts; the others take values.
std::vector<TransferField> Column(char letter, int width, bool as_text = false) {
  std::vector<TransferField> fields(1);
  fields[0].name = "x";
  fields[0].type = CellType::kReal;
  fields[0].letter = letter;
  fields[0].width = width;
  for (int row = 1; row <= kRows; ++row) {
    const double x = row * 0.5;
    fields[0].cells.Put(row, as_text ? CellValue::Text(std::to_string(x)) : CellValue::Real(x));
  }
  return fields;
}

using Stop = std::function<bool()>;

struct Format {
  const char* name;
  // Writes the column and reads it back into `fields`, asking `stop`.
  bool (*round_trip)(const Stop& stop, std::vector<TransferField>& fields, TransferFailure& failure);
};

const Format kFormats[] = {
    {"text",
     [](const Stop& stop, std::vector<TransferField>& fields, TransferFailure& failure) {
       std::string bytes;
       std::size_t consumed = 0;
       fields = Column('R', 0, true);
       if (!WriteTextTable(fields, true, '\t', bytes, failure)) return false;
       fields.clear();
       TextImport options;
       options.stop_requested = stop;
       return ReadTextTable(bytes, options, fields, consumed, failure);
     }},
    {"binary",
     [](const Stop& stop, std::vector<TransferField>& fields, TransferFailure& failure) {
       std::string bytes;
       std::size_t consumed = 0;
       fields = Column('R', 8);
       if (!WriteBinaryTable(fields, false, bytes, failure)) return false;
       fields = Column('R', 8);
       BinaryImport options;
       options.stop_requested = stop;
       return ReadBinaryTable(bytes, options, fields, consumed, failure);
     }},
    {"own plain",
     [](const Stop& stop, std::vector<TransferField>& fields, TransferFailure& failure) {
       std::string bytes;
       std::size_t consumed = 0;
       fields = Column('R', 0);
       if (!WriteOwnPlain(fields, bytes, failure)) return false;
       fields = Column('R', 0);
       OwnImport options;
       options.stop_requested = stop;
       return ReadOwnPlain(bytes, options, fields, consumed, failure);
     }},
    {"lotus",
     [](const Stop& stop, std::vector<TransferField>& fields, TransferFailure& failure) {
       std::string bytes;
       fields = Column('R', 0);
       if (!WriteLotus(fields, true, bytes, failure)) return false;
       fields.clear();
       WorksheetImport options;
       options.stop_requested = stop;
       return ReadWorksheet(bytes, options, fields, failure);
     }},
    {"excel",
     [](const Stop& stop, std::vector<TransferField>& fields, TransferFailure& failure) {
       std::string bytes;
       fields = Column('R', 0);
       if (!WriteExcel(fields, true, bytes, failure)) return false;
       fields.clear();
       WorksheetImport options;
       options.lotus = false;
       options.stop_requested = stop;
       return ReadWorksheet(bytes, options, fields, failure);
     }},
};

TEST(TransferStop, EveryReaderAsksBetweenRowsAndStopsWhenTold) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    // Never stopped: every row arrives, and the question came for each.
    int asked = 0;
    std::vector<TransferField> fields;
    TransferFailure failure;
    ASSERT_TRUE(format.round_trip([&] { return ++asked, false; }, fields, failure)) << failure.code;
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].cells.size(), static_cast<std::size_t>(kRows));
    EXPECT_DOUBLE_EQ(fields[0].cells.at(kRows).real, kRows * 0.5);
    EXPECT_GE(asked, kRows - 1);

    // Stopped at the fourth question: the import ends there with the stop
    // report and asks no more.
    asked = 0;
    failure = {};
    EXPECT_FALSE(format.round_trip([&] { return ++asked == 4; }, fields, failure));
    EXPECT_EQ(failure.code, kTransferStopped);
    EXPECT_EQ(asked, 4);
  }
}

}  // namespace
}  // namespace mvn
