/*
 * Keeps one SheetRecord per Sheet window in a registry keyed by window handle, and computes the
 * SheetMeasures all Sheets share on the first call to Measures. The measures come from the two
 * kept fonts measured on the screen's DC, the system scroll bar sizes and the dialog base units.
 */
#include "views/sheet/sheet_record.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/system_metrics.h"
#include "tools/framework/font_table.h"
#include "tools/framework/window_records.h"

namespace mvn {
namespace {

WindowRecords<SheetRecord>& Records() {
  static WindowRecords<SheetRecord> records;
  return records;
}

TEXTMETRIC MetricsOf(HDC dc, HFONT font) {
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  return tm;
}

SheetMeasures MakeMeasures() {
  SheetMeasures m;
  m.cell_font = KeptFontOfName("Courier-10");
  m.header_font = KeptFontOfName("Helv-8/B");
  m.scroll_width = GetSystemMetrics(SM_CXVSCROLL);
  m.scroll_height = GetSystemMetrics(SM_CYHSCROLL);
  const HDC dc = GetDC(0);
  const TEXTMETRIC cell = MetricsOf(dc, m.cell_font);
  const TEXTMETRIC header = MetricsOf(dc, m.header_font);
  m.char_width = std::max<int>(cell.tmAveCharWidth, 1);
  const int t = cell.tmHeight;
  const int u = HIWORD(static_cast<DWORD>(GetDialogBaseUnits()));
  // The padding a is two even quarters of whichever is smaller, the dialog unit height u or the
  // text height t, plus one when t is used. t = 16 and u = 13 give a = 6, a row of 22 and a
  // baseline of 19.
  const int a = u < t ? 2 * (u / 4) : 2 * (t / 4) + 1;
  m.row_height = t + a;
  m.baseline = t + a / 2;
  m.header_height = header.tmHeight + 3;
  const HGDIOBJ old = SelectObject(dc, m.header_font);
  SIZE size{};
  GetTextExtentPoint(dc, "999999", 6, &size);
  SelectObject(dc, old);
  m.row_header_width = size.cx;
  ReleaseDC(0, dc);
  return m;
}

}  // namespace

SheetRecord* SheetRecordOf(HWND sheet) { return Records().Find(sheet); }

SheetRecord& AddSheetRecord(HWND sheet) {
  SheetRecord& record = Records().Add(sheet);
  record.window = sheet;
  return record;
}

void DropSheetRecord(HWND sheet) { Records().Drop(sheet); }

const SheetMeasures& Measures() {
  static const SheetMeasures measures = MakeMeasures();
  return measures;
}

// Twelve average characters plus the cell margin: a char width of 8 gives 106.
int DefaultColumnWidth() { return 12 * Measures().char_width + kCellMargin; }

}  // namespace mvn
