// Drawing the Scheduler: where its parts go and how a row looks.
#pragma once

#include <string>

#include "platform/gdi/gdi_types.h"
#include "tools/scheduler/schedule.h"

namespace mvn {

// The Scheduler's two fonts, "Helv-8" and "Helv-8/B", made once.
HFONT SchedulerSmallFont();
HFONT SchedulerBoldFont();

struct SchedulerLayout {
  int button_width = 0;
  int button_height = 0;
  int row_height = 0;  // a line of the small font, plus 1
  int list_top = 0;
};
SchedulerLayout MeasureScheduler(HDC dc);

// The clock line's text as shown: the date, then the time (rounded to the
// minute when it shows no seconds).
struct ClockText {
  std::string date;
  std::string time;
};
ClockText CurrentClockText();

// Draws the clock line to the right of the button.
void PaintClock(HDC dc, const SchedulerLayout& layout, const ClockText& clock);
// The fonts of the rows and the step of the command column: the screen's,
// or their printer equivalents.
struct RowStyle {
  HFONT small = 0;
  HFONT bold = 0;
  int column_step = 20;
};
RowStyle ScreenRowStyle();

// Draws one row of the list in `row` (whole width); `running` marks the
// item whose command runs now.
void PaintRow(HDC dc, const RowStyle& style, const RECT& row, const ScheduleRow& entry, const ScheduledItem* item,
              bool running);

}  // namespace mvn
