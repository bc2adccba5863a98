// The text printing loop of Logs, the Scheduler and LPRINT: lines one below
// the other from the current position, a new page whenever the next line
// would run into the footer band, tabs expanded to the tool's tab stops.
#pragma once

#include <string_view>

#include "tools/print/print_job.h"

namespace mvn {

struct TextPrintStyle {
  HFONT screen_font = 0;  // the tool's font; printed in its printer equivalent
  int tab_units = 16;     // tab stops every so many dialog units
  int left = 0;           // printer pixels from the printable area's left
};

// Prints lines (without line ends; "\f" starts a new page) until `next`
// gives none; false once the page failed. `next` returns false at the end.
template <typename NextLine>
bool PrintTextLines(PrintPage& page, const TextPrintStyle& style, NextLine next);

// One line at the page's position, then the position advances; false when
// the document failed.
class TextPrinter {
 public:
  TextPrinter(PrintPage& page, const TextPrintStyle& style);
  ~TextPrinter();
  TextPrinter(const TextPrinter&) = delete;
  TextPrinter& operator=(const TextPrinter&) = delete;

  bool PrintLine(std::string_view line);

 private:
  PrintPage& page_;
  int left_;
  HFONT font_ = 0;
  int line_height_ = 0;
  int tab_width_ = 0;
};

template <typename NextLine>
bool PrintTextLines(PrintPage& page, const TextPrintStyle& style, NextLine next) {
  TextPrinter printer(page, style);
  std::string_view line;
  while (next(line)) {
    if (!printer.PrintLine(line)) return false;
  }
  return true;
}

}  // namespace mvn
