#include "resources/worksheet_formats.h"

#include <gtest/gtest.h>

namespace mvn {
namespace {

TEST(WorksheetFormats, BlockIsTheFormatCountAndTwentyOneFormatRecords) {
  const std::string block = WorksheetFormatBlock();
  ASSERT_EQ(block.size(), kWorksheetFormatBlockSize);
  EXPECT_EQ(block.substr(0, 6), std::string("\x1F\x00\x02\x00\x15\x00", 6));
  // The first FORMAT record: "General"; the date format is entry 12.
  EXPECT_EQ(block.substr(6, 12), std::string("\x1E\x00\x08\x00\x07General", 12));
  EXPECT_EQ(kWorksheetFormats[kWorksheetDateFormat], "m/d/yy");
  EXPECT_EQ(block.substr(block.size() - 12), "\x0Bm/d/yy h:mm");
}

}  // namespace
}  // namespace mvn
