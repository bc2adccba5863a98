#include "views/chart/chart_print.h"

#include "platform/gdi/gdi_objects.h"
#include "tools/print/print_job.h"
#include "views/chart/chart_draw.h"
#include "views/chart/chart_layout.h"
#include "views/chart/chart_window.h"

namespace mvn {
namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

bool DrawChartOnPage(HWND chart, PrintPage& page) {
  const ChartState* state = ChartStateOf(chart);
  if (!state) return true;
  const ChartGeometry& screen = state->geometry;
  const SIZE natural{Width(screen.client), Height(screen.client)};
  RECT area = page.Area(false, natural);
  // Below earlier output when it fits there, else on a page of its own.
  if (area.bottom > page.bottom() && page.has_output()) {
    if (!page.NewPage()) return false;
    area = page.Area(false, natural);
  }
  const ChartFonts& fonts = ScreenChartFonts();
  const ChartFonts printer{page.PrinterFont(fonts.label), page.PrinterFont(fonts.key_heading),
                           page.PrinterFont(fonts.title)};
  ChartMetrics metrics = MeasureChart(page.dc(), printer);
  metrics.printing = true;
  constexpr int kScaleBase = 1000;
  metrics.scale_x = page.ScaleX(kScaleBase) / static_cast<double>(kScaleBase);
  metrics.scale_y = page.ScaleY(kScaleBase) / static_cast<double>(kScaleBase);
  // The page gets a copy laid out in the printer's measures; the screen's
  // layout stays as it is.
  ChartRecord record = state->record;
  ChartGeometry geometry;
  LayoutChart(record, geometry, metrics, area);
  if (record.key_shown) {
    // The key keeps its place relative to the Chart, scaled.
    geometry.key = {area.left + page.ScaleX(screen.key.left - screen.client.left),
                    area.top + page.ScaleY(screen.key.top - screen.client.top),
                    area.left + page.ScaleX(screen.key.right - screen.client.left),
                    area.top + page.ScaleY(screen.key.bottom - screen.client.top)};
  }
  DrawChart(page.dc(), record, geometry, metrics, printer);
  DeleteObject(printer.label);
  DeleteObject(printer.key_heading);
  DeleteObject(printer.title);
  page.set_position(area.bottom);
  return true;
}

}  // namespace

bool PrintChartToProgramDocument(HWND chart, int flags, const ToolRectCodes& area) {
  return PrintTool(chart, {PrintMode::kProgram, flags, area}, DrawChartOnPage);
}

bool PrintChartDocument(HWND chart) { return PrintTool(chart, {PrintMode::kUser, 0, {}}, DrawChartOnPage); }

}  // namespace mvn
