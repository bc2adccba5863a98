/*
 * Prints a Log's text through PrintTool, either into the program document or as a document of its
 * own. Both paths share DrawLog, which starts at the top of the printable area and uses the Log's
 * screen font and tab width. It then hands PrintTextLines one line of the text per callback.
 */
#include "tools/log/log_print.h"

#include <string>
#include <string_view>

#include "platform/user/message.h"
#include "platform/user/window.h"
#include "tools/framework/tool_record.h"
#include "tools/log/log_window.h"
#include "tools/print/print_job.h"
#include "tools/print/print_text.h"

namespace mvn {
namespace {

// A printed line holds at most this many characters of the Log's line.
constexpr std::size_t kMaxPrintedLine = 255;

bool DrawLog(HWND log, PrintPage& page) {
  const RECT area = page.Area(true, {});
  page.set_position(area.top);
  TextPrintStyle style;
  style.screen_font = static_cast<HFONT>(SendMessage(log, WM_GETFONT, 0, 0));
  style.tab_units = GetWindowWord(log, kToolKindWord1);
  style.left = area.left;
  const std::string text = LogText(log);
  std::size_t start = 0;
  return PrintTextLines(page, style, [&](std::string_view& line) {
    // Stops past the end, or at the end of a non-empty text, so "ab\r\n" prints one line; an empty
    // text still prints one empty line.
    if (start > text.size() || (start == text.size() && start > 0)) return false;
    // With no CR LF left, find gives npos and the last line runs to the text's end.
    const std::size_t end = std::min(text.find("\r\n", start), text.size());
    line = std::string_view(text).substr(start, std::min(end - start, kMaxPrintedLine));
    // Skips the CR LF; after a last line without one, start passes the size and the next call
    // stops.
    start = end + 2;
    return true;
  });
}

}  // namespace

bool PrintLogToProgramDocument(HWND log, int flags, const ToolRectCodes& area) {
  return PrintTool(log, {PrintMode::kProgram, flags, area}, DrawLog);
}

bool PrintLogDocument(HWND log) { return PrintTool(log, {PrintMode::kUser, 0, {}}, DrawLog); }

}  // namespace mvn
