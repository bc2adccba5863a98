// The board record: the template a Board was made from (private copies of
// its member names, titles and formats and its layout) and the families it
// shows, each held with its serial number so that a removed family is
// noticed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/value.h"
#include "platform/gdi/gdi_types.h"
#include "platform/win_types.h"

namespace mvn {

inline constexpr int kMostBoardFamilies = 32;

// LAYOUT bits.
enum BoardLayout : int {
  kFamilyColwise = 1,
  kNoFieldHeaders = 2,
  kNoFamilyHeaders = 4,
};

struct BoardTemplate {
  std::vector<std::string> members;  // one per position; empty: the family's name
  std::vector<std::string> titles;   // empty when there is no TITLE
  std::vector<std::string> formats;  // empty when there is no FORMAT
  int layout = 0;
};

struct BoardFamily {
  Value* family = nullptr;
  std::uint16_t serial = 0;
};

struct BoardRecord {
  HWND window = 0;
  BoardTemplate layout;
  int selected = -1;  // family index, -1 none
  std::vector<BoardFamily> families;

  bool FamiliesAsRows() const { return !(layout.layout & kFamilyColwise); }
  bool FieldHeaders() const { return !(layout.layout & kNoFieldHeaders); }
  bool FamilyHeaders() const { return !(layout.layout & kNoFamilyHeaders); }
  int Positions() const { return static_cast<int>(layout.members.size()); }
  int Bands() const { return static_cast<int>(families.size()) + (FieldHeaders() ? 1 : 0); }
  int GridRows() const { return FamiliesAsRows() ? Bands() : Positions(); }
  int GridColumns() const { return FamiliesAsRows() ? Positions() : Bands(); }
};

BoardRecord* BoardRecordOf(HWND board);
BoardRecord& AddBoardRecord(HWND board);
void DropBoardRecord(HWND board);

// Reads the template family given to BoardNew; false after reporting what
// is wrong with it.
bool ReadBoardTemplate(Value* family, BoardTemplate& result);

// The fonts and cell size every Board shares, fixed by the first one.
struct BoardMeasures {
  HFONT bold_font = 0;
  HFONT plain_font = 0;
  int cell_width = 60;
  int cell_height = 16;
};
const BoardMeasures& BoardCellMeasures();

}  // namespace mvn
