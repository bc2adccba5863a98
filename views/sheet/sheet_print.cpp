/*
 * Prints a Sheet through a print page: both public entry points hand DrawSheet to PrintTool as the
 * drawing callback. DrawSheet builds a PrintGrid from the page's device context, printer fonts,
 * scale and flags, then prints the header lines and rows page by page. PrintGrid holds the state
 * every helper shares: column widths scaled to the printer plus two margins, one row height taken
 * from the taller font, and the flags that drop lines or headers. PrintHeaders and PrintRow each
 * clear their band to white before drawing. Both place columns through ColumnStart, so header and
 * cell edges line up. At the end DrawSheet restores the old font and deletes both printer fonts.
 */
#include "views/sheet/sheet_print.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "tools/print/print_job.h"
#include "views/sheet/sheet_columns.h"
#include "views/sheet/sheet_window.h"

namespace mvn {
namespace {

// Bits of the page's flags; each set bit leaves a kind of grid line or a header out of the print.
enum SheetPrintFlag : int {
  kNoHLines = 4,
  kNoVLines = 8,
  kNoColHeaders = 16,
  kNoRowHeaders = 32,
};

// The number of row heights that must fit below the current position. With less room than this,
// and output already on the page, printing starts on a new page.
constexpr int kRoomBeforeFirstPage = 4;

// What one printed page of the Sheet needs to know.
struct PrintGrid {
  HDC dc = 0;
  HFONT cell_font = 0;
  HFONT header_font = 0;
  int flags = 0;
  int mx = 1;
  int my = 1;
  int t = 0;            // text height
  int row_height = 0;   // R
  int left = 0;         // the area's left edge
  int header_width = 0; // W0
  std::vector<int> widths;  // w(c) + 2 mx
  int grid_width = 0;       // W0 + G
  bool family_line = false;
};

// Horizontal callers pass x2 + 1 because LineTo does not draw its end point, so the rule reaches
// the grid's right edge.
void Line(const PrintGrid& g, int x1, int y1, int x2, int y2) {
  MoveTo(g.dc, x1, y1);
  LineTo(g.dc, x2, y2);
}

void Clear(const PrintGrid& g, RECT r) { FillRect(g.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))); }

void Text(const PrintGrid& g, const std::string& text, RECT r, UINT align) {
  DrawText(g.dc, text.data(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
}

// A column's left edge is the area's left edge, plus the row header width, plus the printed widths
// of all earlier columns. For example, left 100, header 40 and widths {50, 60} put column 2 (one
// past the last) at 250, which is the grid's right edge.
int ColumnStart(const PrintGrid& g, std::size_t column) {
  int x = g.left + g.header_width;
  for (std::size_t c = 0; c < column; ++c) x += g.widths[c];
  return x;
}

// The family line and the name line; returns the y below them.
int PrintHeaders(SheetRecord& sheet, const PrintGrid& g, int top) {
  const bool vlines = !(g.flags & kNoVLines);
  const bool hlines = !(g.flags & kNoHLines);
  SelectObject(g.dc, g.header_font);
  if (g.family_line) {
    // Adjacent columns with the same non-empty family name get one centred label spanning all of
    // them. A column without a family is a run of one with nothing drawn. Families A, A, "", B
    // give spans [0,2), a blank strip for column 2, and [3,4).
    for (std::size_t c = 0; c < sheet.columns.size();) {
      const std::string family = ColumnFamilyName(sheet.columns[c]);
      std::size_t end = c + 1;
      while (!family.empty() && end < sheet.columns.size() && ColumnFamilyName(sheet.columns[end]) == family) ++end;
      if (!family.empty()) {
        const int x1 = ColumnStart(g, c);
        const int x2 = ColumnStart(g, end);
        Clear(g, {x1, top, x2, top + g.row_height});
        Text(g, family, {x1 + g.mx, top, x2 - g.mx, top + g.row_height}, DT_CENTER);
        if (hlines) Line(g, x1, top, x2 + 1, top);
        if (vlines) {
          Line(g, x1, top, x1, top + g.row_height);
          Line(g, x2, top, x2, top + g.row_height);
        }
      }
      c = end;
    }
    top += g.row_height;
  }
  const int names_left = g.left + g.header_width;
  // The names line is cleared and ruled only from the end of the row header, so the corner above
  // the row numbers stays blank.
  Clear(g, {names_left, top, g.left + g.grid_width + 1, top + g.row_height});
  if (hlines) Line(g, names_left, top, g.left + g.grid_width + 1, top);
  for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
    const int x = ColumnStart(g, c);
    if (vlines) Line(g, x, top, x, top + g.row_height);
    Text(g, ColumnName(sheet.columns[c]), {x + g.mx, top, x + g.widths[c] - g.mx, top + g.row_height}, DT_CENTER);
  }
  if (vlines) Line(g, g.left + g.grid_width, top, g.left + g.grid_width, top + g.row_height);
  return top + g.row_height;
}

// Clears the whole band, row header included, and prints the 1-based row number. Each cell's text
// goes in a box inset by mx and my and t high, right-aligned for a live real variable and
// left-aligned otherwise, dead columns included.
void PrintRow(SheetRecord& sheet, const PrintGrid& g, int row, int top) {
  const int bottom = top + g.row_height;
  Clear(g, {g.left, top, g.left + g.grid_width + 1, bottom});
  if (!(g.flags & kNoRowHeaders)) {
    SelectObject(g.dc, g.header_font);
    if (!(g.flags & kNoVLines)) Line(g, g.left, top, g.left, bottom);
    Text(g, std::to_string(row + 1), {g.left, top, g.left + g.header_width, bottom}, DT_CENTER);
  }
  SelectObject(g.dc, g.cell_font);
  if (!(g.flags & kNoHLines)) Line(g, g.left, top, g.left + g.grid_width + 1, top);
  for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
    const int x = ColumnStart(g, c);
    if (!(g.flags & kNoVLines)) Line(g, x, top, x, bottom);
    const Value* variable = LiveVariable(sheet.columns[c]);
    const UINT align = variable && variable->IsRealType() ? DT_RIGHT : DT_LEFT;
    const RECT box{x + g.mx, top + g.my, x + g.mx + g.widths[c] - 2 * g.mx, top + g.my + g.t};
    Text(g, CellText(sheet.columns[c], row), box, align);
  }
  if (!(g.flags & kNoVLines)) Line(g, g.left + g.grid_width, top, g.left + g.grid_width, bottom);
}

bool DrawSheet(HWND tool, PrintPage& page) {
  SheetRecord* sheet = SheetOf(tool);
  // A window that is not a Sheet prints nothing and counts as success.
  if (!sheet) return true;
  CheckColumns(*sheet);
  PrintGrid g;
  g.dc = page.dc();
  g.flags = page.flags();
  g.cell_font = page.PrinterFont(Measures().cell_font);
  g.header_font = page.PrinterFont(Measures().header_font);
  // One row fits the taller of the two printer fonts. One scaled pixel, at least one device unit,
  // is the margin: t = 40 and my = 3 give a row height of 46.
  g.t = std::max(PrinterLineHeight(g.dc, g.cell_font), PrinterLineHeight(g.dc, g.header_font));
  g.mx = std::max(page.ScaleX(1), 1);
  g.my = std::max(page.ScaleY(1), 1);
  g.row_height = g.t + 2 * g.my;
  if (!(g.flags & kNoRowHeaders)) {
    const HGDIOBJ old = SelectObject(g.dc, g.header_font);
    SIZE size{};
    GetTextExtentPoint(g.dc, "000000", 6, &size);
    SelectObject(g.dc, old);
    g.header_width = size.cx + 2 * g.mx;
  }
  // The Sheet's width in screen pixels (screen row header plus unscaled column widths), given to
  // page.Area together with a height of 1.
  int natural_width = (g.flags & kNoRowHeaders) ? 1 : Measures().row_header_width + 1;
  g.grid_width = g.header_width;
  for (const SheetColumn& column : sheet->columns) {
    g.widths.push_back(page.ScaleX(column.width) + 2 * g.mx);
    g.grid_width += g.widths.back();
    natural_width += column.width;
    if (!ColumnFamilyName(column).empty()) g.family_line = true;
  }
  RECT area = page.Area(false, {natural_width, 1});
  g.left = area.left;
  const HGDIOBJ old_font = SelectObject(g.dc, g.cell_font);
  SetBkMode(g.dc, TRANSPARENT);
  // Even an empty Sheet prints one row.
  const int rows = std::max(CountRows(*sheet), 1);
  bool ok = true;
  int top = area.top;
  if (top + kRoomBeforeFirstPage * g.row_height > page.bottom() && page.has_output()) {
    ok = page.NewPage();
    top = page.top();
  }
  // A height the program gave ends the print where the area ends, instead
  // of going on over new pages.
  const bool one_area = page.height_given();
  // Each pass prints the headers unless they are turned off, then rows while they fit. The first
  // row of a pass is always printed, so every pass moves forward. A failed NewPage ends the loop
  // with ok false.
  for (int row = 0; ok && row < rows;) {
    int y = (g.flags & kNoColHeaders) ? top : PrintHeaders(*sheet, g, top);
    // When a height was given, rows stop at whichever is higher, the area's bottom or the page's
    // bottom.
    const int bottom = one_area ? std::min<int>(area.bottom, page.bottom()) : page.bottom();
    const int first = row;
    while (row < rows && (row == first || y + g.row_height <= bottom)) {
      PrintRow(*sheet, g, row, y);
      y += g.row_height;
      ++row;
    }
    if (!(g.flags & kNoHLines)) Line(g, g.left, y, g.left + g.grid_width + 1, y);
    // Printing that follows starts one unit below the closing rule.
    page.set_position(y + 1);
    if (row < rows && !one_area) {
      ok = page.NewPage();
      top = page.top();
    } else {
      break;
    }
  }
  SelectObject(g.dc, old_font);
  DeleteObject(g.cell_font);
  DeleteObject(g.header_font);
  // False when a new page failed or the page reports a failure.
  return ok && !page.failed();
}

}  // namespace

// The program's print passes its flags and area codes. The user's print uses flags 0, so every
// line and header is printed.
bool PrintSheetToProgramDocument(HWND sheet, int flags, const ToolRectCodes& area) {
  return PrintTool(sheet, {PrintMode::kProgram, flags, area}, DrawSheet);
}

bool PrintSheetDocument(HWND sheet) { return PrintTool(sheet, {PrintMode::kUser, 0, {}}, DrawSheet); }

}  // namespace mvn
