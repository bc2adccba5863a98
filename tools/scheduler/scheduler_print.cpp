/*
 * Prints the Scheduler's list through PrintTool, which supplies the PrintPage. The program
 * document and the user's own document both use DrawScheduler and differ only in PrintMode, flags
 * and area.
 */
#include "tools/scheduler/scheduler_print.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "tools/print/print_job.h"
#include "tools/scheduler/scheduler_paint.h"
#include "tools/scheduler/scheduler_state.h"

namespace mvn {
namespace {

// The rows one below the other, filling the page and going on to the next.
bool DrawScheduler(HWND, PrintPage& page) {
  const RECT area = page.Area(true, {});
  page.set_position(area.top);
  // The fonts and the 20-unit column step are converted to the printer's scale before any row is
  // drawn.
  const RowStyle style{page.PrinterFont(SchedulerSmallFont()), page.PrinterFont(SchedulerBoldFont()), page.ScaleX(20)};
  const HDC dc = page.dc();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const HGDIOBJ old = SelectObject(dc, style.bold);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  // The line height comes from the bold printer font and is at least 1, so the position always
  // advances.
  const int line_height = std::max(1, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
  const SchedulerState& state = Scheduler();
  bool printed = true;
  for (const ScheduleRow& row : state.schedule.Rows()) {
    int y = page.position();
    // A new page starts only when the line would pass the bottom and the page is not still at its
    // top, so a line taller than the page is drawn instead of breaking again and again.
    if (y + line_height > page.bottom() && y > page.top()) {
      if (!page.NewPage()) {
        printed = false;
        break;
      }
      y = page.position();
    }
    const RECT line{area.left, y, area.right, y + line_height};
    // Printed rows never carry the running mark.
    const ScheduledItem* item = row.heading ? nullptr : state.schedule.Find(row.id);
    PaintRow(dc, style, line, row, item, false);
    page.set_position(y + line_height);
  }
  // Both printer fonts are deleted after the loop, also when a page break failed.
  DeleteObject(style.small);
  DeleteObject(style.bold);
  return printed && !page.failed();
}

}  // namespace

bool PrintSchedulerToProgramDocument(HWND scheduler, int flags, const ToolRectCodes& area) {
  return PrintTool(scheduler, {PrintMode::kProgram, flags, area}, DrawScheduler);
}

bool PrintSchedulerDocument(HWND scheduler) { return PrintTool(scheduler, {PrintMode::kUser, 0, {}}, DrawScheduler); }

}  // namespace mvn
