// The sheet record: what a Sheet knows besides its window. A Sheet holds no
// copy of the data: each column refers to a variable of the program (with
// the serial number it had, so that a removed variable is noticed) and keeps
// only its display width and format number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/value.h"
#include "platform/gdi/gdi_types.h"
#include "platform/win_types.h"

namespace mvn {

struct SheetColumn {
  Value* variable = nullptr;  // nullptr once the variable has gone
  std::uint16_t serial = 0;
  int width = 0;   // pixels
  int format = 0;  // entry of the type's format list, 0 the default
};

// Halves: 0 is the left (top) half, 1 the right (bottom) one; panes 1..4
// are top-left, top-right, bottom-left, bottom-right.
struct SheetRecord {
  HWND window = 0;
  int client_width = 0;
  int client_height = 0;
  bool enabled = true;
  HWND hscroll[2] = {};
  HWND vscroll[2] = {};
  int split_x = 0;  // 0: no split
  int split_y = 0;
  int first_column[2] = {};
  int first_row[2] = {};
  int row_count = 0;
  HWND editor = 0;
  int pane = 1;
  int row = 0;
  int remembered_row = 0;
  int column = -1;  // -1: no selection
  std::string typed;
  bool typing = false;
  std::vector<SheetColumn> columns;
};

// Records by window handle; a handle is not reused while its window lives.
SheetRecord* SheetRecordOf(HWND sheet);
SheetRecord& AddSheetRecord(HWND sheet);
void DropSheetRecord(HWND sheet);

// Measures every Sheet shares, fixed by the first one.
struct SheetMeasures {
  HFONT cell_font = 0;
  HFONT header_font = 0;
  int char_width = 8;
  int row_height = 16;
  int baseline = 13;        // from a row's top to the bottom of its text
  int header_height = 14;   // one of the column header's two lines
  int row_header_width = 40;
  int scroll_width = 16;    // a vertical scroll bar's
  int scroll_height = 16;   // a horizontal scroll bar's
};
inline constexpr int kCellMargin = 10;

const SheetMeasures& Measures();
int DefaultColumnWidth();

inline int PaneHalfX(int pane) { return (pane - 1) % 2; }
inline int PaneHalfY(int pane) { return (pane - 1) / 2; }

}  // namespace mvn
