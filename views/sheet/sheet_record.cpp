#include "views/sheet/sheet_record.h"

#include <map>
#include <memory>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/system_metrics.h"
#include "tools/framework/font_table.h"

namespace mvn {
namespace {

std::map<HWND, std::unique_ptr<SheetRecord>>& Records() {
  static std::map<HWND, std::unique_ptr<SheetRecord>> records;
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

SheetRecord* SheetRecordOf(HWND sheet) {
  const auto found = Records().find(sheet);
  return found == Records().end() ? nullptr : found->second.get();
}

SheetRecord& AddSheetRecord(HWND sheet) {
  auto& slot = Records()[sheet];
  slot = std::make_unique<SheetRecord>();
  slot->window = sheet;
  return *slot;
}

void DropSheetRecord(HWND sheet) { Records().erase(sheet); }

const SheetMeasures& Measures() {
  static const SheetMeasures measures = MakeMeasures();
  return measures;
}

int DefaultColumnWidth() { return 12 * Measures().char_width + kCellMargin; }

}  // namespace mvn
