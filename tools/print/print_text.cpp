/*
 * Draws lines of text on the active PrintPage in the printer equivalent of a screen font. The
 * constructor selects that font into the page's DC and measures the line height and tab width
 * once. The destructor selects the system font back in before deleting the printer font, so the
 * font is never deleted while still selected.
 */
#include "tools/print/print_text.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/system_metrics.h"

namespace mvn {

TextPrinter::TextPrinter(PrintPage& page, const TextPrintStyle& style)
    : page_(page), left_(style.left) {
  font_ = page.PrinterFont(style.screen_font);
  const HDC dc = page.dc();
  SelectObject(dc, font_);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // Line height is the character height plus external leading, and at least 1.
  line_height_ = std::max(1, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
  // Tab stops as the Log shows them: dialog units of the system for a
  // proportional font, of the font itself for a fixed-pitch one.
  const bool fixed_pitch = !(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
  const int units = std::max(1, style.tab_units);
  tab_width_ = fixed_pitch ? units * tm.tmAveCharWidth / 4
                           : page.ScaleX(units * LOWORD(GetDialogBaseUnits()) / 4);
  // At least 1, because the tab arithmetic divides by it.
  tab_width_ = std::max(1, tab_width_);
}

TextPrinter::~TextPrinter() {
  SelectObject(page_.dc(), GetStockObject(SYSTEM_FONT));
  if (font_) DeleteObject(font_);
}

bool TextPrinter::PrintLine(std::string_view line) {
  if (page_.failed()) return false;
  if (line == "\f") return page_.NewPage();
  int y = page_.position();
  // A new page is taken only if the line would cross bottom() and output already lies below top().
  // A line too tall for an empty page is therefore printed there, rather than starting new pages
  // without end.
  if (y + line_height_ > page_.bottom() && y > page_.top()) {
    if (!page_.NewPage()) return false;
    y = page_.position();
  }
  // Each tab moves to the next stop after the text before it.
  const HDC dc = page_.dc();
  int x = left_;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    const std::string_view piece = line.substr(start, tab == std::string_view::npos ? line.npos : tab - start);
    if (!piece.empty()) {
      TextOut(dc, x, y, piece.data(), static_cast<int>(piece.size()));
      SIZE size{};
      GetTextExtentPoint(dc, piece.data(), static_cast<int>(piece.size()), &size);
      x += size.cx;
    }
    if (tab == std::string_view::npos) break;
    // Example: with stops every 100 from left_, a tab at x 250 goes to 300, and one at exactly 300
    // goes to 400.
    x = left_ + ((x - left_) / tab_width_ + 1) * tab_width_;
    start = tab + 1;
  }
  page_.set_position(y + line_height_);
  return true;
}

}  // namespace mvn
