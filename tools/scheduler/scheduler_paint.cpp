/*
 * Measures and draws the Scheduler's parts with GDI. MeasureScheduler derives the button and row
 * sizes from the two cached fonts, PaintClock places the date and time beside the button, and
 * PaintRow draws either a bold date heading or an item's time, command and interval. The window
 * paints with ScreenRowStyle, while printing passes printer fonts and a scaled column step, so
 * PaintRow uses only the fonts it is given. Each helper restores the object it replaced before
 * returning.
 */
#include "tools/scheduler/scheduler_paint.h"

#include <algorithm>

#include "library/date_clock.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "tools/framework/font_table.h"
#include "tools/scheduler/scheduler_formats.h"

namespace mvn {
namespace {

constexpr int kRowInset = 2;

// Returns 0 when the name does not parse or no font matches; otherwise the font is passed to
// TakeFont before it is returned.
HFONT MakeFont(const char* name) {
  const auto description = ParseFontName(name);
  const auto made = description ? CreateMatchingFont(*description) : std::nullopt;
  if (!made) return 0;
  TakeFont(made->font);
  return made->font;
}

SIZE TextSize(HDC dc, HFONT font, const std::string& text) {
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  return size;
}

void DrawTextAt(HDC dc, HFONT font, int x, int y, const std::string& text) {
  const HGDIOBJ old = SelectObject(dc, font);
  TextOut(dc, x, y, text.data(), static_cast<int>(text.size()));
  SelectObject(dc, old);
}

// Control characters of a command are shown as spaces.
std::string Printable(const std::string& command) {
  std::string shown = command;
  // Bytes below 32, such as tab or newline, become spaces; the unsigned cast keeps bytes of 128
  // and above, which are negative as char, from being replaced.
  std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  return shown;
}

// The running mark: a green square with a black frame.
void PaintRunningMark(HDC dc, const RECT& square) {
  const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  const HGDIOBJ old_brush = SelectObject(dc, green);
  const HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, square.left, square.top, square.right, square.bottom);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  // The brush is deselected before it is deleted.
  DeleteObject(green);
}

}  // namespace

HFONT SchedulerSmallFont() {
  // The function-local static makes each font once, on first use.
  static const HFONT font = MakeFont("Helv-8");
  return font;
}

HFONT SchedulerBoldFont() {
  static const HFONT font = MakeFont("Helv-8/B");
  return font;
}

SchedulerLayout MeasureScheduler(HDC dc) {
  SchedulerLayout layout;
  const HGDIOBJ old = SelectObject(dc, SchedulerBoldFont());
  TEXTMETRIC bold{};
  GetTextMetrics(dc, &bold);
  SelectObject(dc, SchedulerSmallFont());
  TEXTMETRIC small{};
  GetTextMetrics(dc, &small);
  SelectObject(dc, old);
  // The button is as wide as "Start" in the bold font plus 20 pixels.
  layout.button_width = TextSize(dc, SchedulerBoldFont(), "Start").cx + 20;
  // As tall as a Form button with this text: the text and its margins.
  const int text_height = bold.tmHeight;
  // For a 16-pixel bold font this gives 16 + 2*4 + 3 = 27.
  layout.button_height = text_height + 2 * (text_height / 4) + 3;
  layout.row_height = small.tmHeight + small.tmExternalLeading + 1;
  layout.list_top = layout.button_height;
  return layout;
}

ClockText CurrentClockText() {
  DateTimePayload now = CurrentDateTime();
  // Without seconds, the time is rounded to the nearest minute: 10:29:30 becomes 10:30:00 and
  // 10:29:29 becomes 10:29:00; AddSeconds carries 23:59:30 into the next day.
  if (!ClockShowsSeconds()) now = AddSeconds({now.day, now.second - now.second % 60}, now.second % 60 >= 30 ? 60 : 0);
  return {SchedulerText(kClockDateFormat, now), SchedulerText(kClockTimeFormat, now)};
}

void PaintClock(HDC dc, const SchedulerLayout& layout, const ClockText& clock) {
  const int space = TextSize(dc, SchedulerSmallFont(), " ").cx;
  const SIZE date = TextSize(dc, SchedulerBoldFont(), clock.date);
  const SIZE time = TextSize(dc, SchedulerSmallFont(), clock.time);
  // One space width separates the button, the date and the time, and each text is centred
  // vertically in the button's height.
  const int date_x = layout.button_width + space;
  DrawTextAt(dc, SchedulerBoldFont(), date_x, (layout.button_height - date.cy) / 2, clock.date);
  DrawTextAt(dc, SchedulerSmallFont(), date_x + date.cx + space, (layout.button_height - time.cy) / 2, clock.time);
}

RowStyle ScreenRowStyle() { return {SchedulerSmallFont(), SchedulerBoldFont(), 20}; }

void PaintRow(HDC dc, const RowStyle& style, const RECT& row, const ScheduleRow& entry, const ScheduledItem* item,
              bool running) {
  const int height = row.bottom - row.top;
  if (entry.heading) {
    DrawTextAt(dc, style.bold, row.left + kRowInset, row.top, SchedulerText(kHeadingFormat, {entry.day, 0}));
    return;
  }
  if (!item) return;
  // The square is as wide as the row is high and sits after the inset; it holds the running mark
  // and is otherwise left blank.
  const RECT square{row.left + kRowInset, row.top, row.left + kRowInset + height, row.bottom};
  if (running) PaintRunningMark(dc, square);
  // Only the time of day is shown, because the date is in the heading.
  const std::string time = SchedulerText(kItemTimeFormat, {0, item->next.second});
  DrawTextAt(dc, style.small, square.right, row.top, time);
  const int time_end = square.right + TextSize(dc, style.small, time).cx;
  // The command starts at the next multiple of column_step strictly past the time: a time ending
  // at 47 with step 20 gives 60, and one ending at 60 gives 80.
  const int command_x = (time_end / style.column_step + 1) * style.column_step;
  int command_end = row.right - kRowInset;
  if (item->interval != 0) {
    const std::string interval =
        SchedulerText(kIntervalFormat, {item->interval / kSecondsPerDay, item->interval % kSecondsPerDay});
    const int width = TextSize(dc, style.small, interval).cx;
    command_end -= width;
    DrawTextAt(dc, style.small, command_end, row.top, interval);
  }
  // The command is cut before the interval.
  const HGDIOBJ old = SelectObject(dc, style.small);
  // max keeps the clip rectangle from turning inside out when the interval reaches the command
  // column; the command then draws nothing.
  const RECT clip{command_x, row.top, std::max(command_x, command_end - kRowInset), row.bottom};
  const std::string command = Printable(item->command);
  ExtTextOut(dc, command_x, row.top, ETO_CLIPPED, &clip, command.data(), static_cast<UINT>(command.size()), nullptr);
  SelectObject(dc, old);
}

}  // namespace mvn
