/*
 * Checks the column and field types of transfer_table.h directly. A CellColumn keeps its cells
 * ordered by element, and the last Put for an element wins. It answers map-style lookups and drops
 * cells through KeepOnly. A TransferField's Store keeps, drops or converts a value according to
 * the field's type.
 */
#include "files/transfer_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace mvn {
namespace {

// Lists the elements in iteration order, so each comparison also checks the ordering.
std::vector<int> Elements(const CellColumn& cells) {
  std::vector<int> elements;
  for (const auto& [element, cell] : cells) elements.push_back(element);
  return elements;
}

TEST(CellColumn, CellsOutOfOrderAreOrderedAndTheLastOfAnElementCounts) {
  CellColumn cells;
  cells.Put(3, CellValue::Real(3));
  cells.Put(1, CellValue::Real(1));
  cells.Put(2, CellValue::Real(2));
  cells.Put(1, CellValue::Real(10));
  EXPECT_EQ(Elements(cells), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(cells.at(1).real, 10);
  EXPECT_EQ(cells.find(4), cells.end());
  EXPECT_EQ(cells.lower_bound(2)->first, 2);
  cells.Put(9, CellValue::Real(9));
  cells.KeepOnly([](int element) { return element >= 2; });
  EXPECT_EQ(Elements(cells), (std::vector<int>{2, 3, 9}));
}

TEST(TransferField, StoringFollowsTheFieldsType) {
  TransferField field;
  field.Store(1, CellValue::Real(1.5));
  field.Store(2, CellValue::Text("word"));  // a real column skips words
  EXPECT_EQ(field.type, CellType::kReal);
  EXPECT_EQ(field.cells.size(), 1u);
  TransferField dates;
  dates.type = CellType::kDateTime;
  // The fraction .75 becomes 0.75 × 86400 = 64800 seconds into day 36526.
  dates.Store(1, CellValue::Real(36526.75));
  dates.Store(2, CellValue::Real(1e300));  // beyond the calendar: its last moment
  EXPECT_EQ(dates.cells.at(1).date.day, 36526);
  EXPECT_EQ(dates.cells.at(1).date.second, 64800);
  EXPECT_EQ(dates.cells.at(2).date.day, 73050);
  EXPECT_EQ(dates.cells.at(2).date.second, 86399);
}

}  // namespace
}  // namespace mvn
