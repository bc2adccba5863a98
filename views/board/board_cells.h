// What each cell of a Board's grid shows: header texts, family names and
// members' values through the format language, in bold, in red or centred
// as the template and layout say.
#pragma once

#include <string>

#include "views/board/board_record.h"

namespace mvn {

struct BoardCell {
  std::string text;
  int family = -1;  // the family's index; -1 for a header cell
  int position = 0;
  bool bold = false;
  bool red = false;      // a "?" format and a value below 0
  bool centred = false;  // the header row
};

// The family of that index while it lives (nullptr once it was removed or
// redefined).
Value* LiveFamily(BoardRecord& board, int index);
// Drops the families that have gone, closing the gaps.
void RemoveDeadFamilies(BoardRecord& board);

// The family band and position of a grid cell; the family is -1 in the
// header row (or column).
void CellPlace(const BoardRecord& board, int row, int column, int& family, int& position);
// The grid cell of a family's position.
void CellOfPosition(const BoardRecord& board, int family, int position, int& row, int& column);

BoardCell BoardCellAt(BoardRecord& board, int row, int column);

}  // namespace mvn
