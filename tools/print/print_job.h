// Printing tools: the program document that `_Print` and LPRINT share until
// LFLUSH, separate documents for the user's Print command, page headers and
// footers, and the page a tool draws itself on.
//
// A document's pages have a header band (the document name, centred, unless
// flag 1) and a footer band ("Page %i", unless flag 2, and not on page 1 of
// the user's Print command), both in the printer equivalent of the Print
// Log's font. Tools draw between the bands, one below the other.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/printer.h"
#include "tools/framework/tool_window.h"

namespace mvn {

enum class PrintMode {
  kProgram = 1,  // XxxControl(_Print): into the program document
  kUser = 2,     // the user's Print command: a separate document
  kOutput = 3,   // LPRINT and LROWPRINT: into the program document
};

// Print flags every kind shares.
enum PrintFlag : int {
  kPrintNoTitle = 1,
  kPrintNoPageNumber = 2,
};

struct PrintRequest {
  PrintMode mode = PrintMode::kProgram;
  int flags = 0;
  ToolRectCodes area;  // nothing: _Default
};

// The page a tool draws on, in the printer's pixels; (0, 0) is the corner
// of the printable area.
class PrintPage {
 public:
  HDC dc() const;
  int width() const;
  int height() const;
  // Where tool output may start and must end on every page.
  int top() const;
  int bottom() const;
  // The current position: below earlier output, or top() on a fresh page.
  int position() const;
  void set_position(int y);
  // Whether earlier output is on this page (a tool with a _Default top then
  // goes below it).
  bool has_output() const;
  int flags() const;
  // Whether the program gave the print area's height (a tool that would
  // run on over pages then prints only what fits in it).
  bool height_given() const;
  // Ends the page and starts the next, with its header and footer; false
  // once the document has failed or was cancelled.
  bool NewPage();
  bool failed() const;

  // Screen pixels as printer pixels.
  int ScaleX(int screen_pixels) const;
  int ScaleY(int screen_pixels) const;
  // The printer font that matches a screen font (the caller deletes it).
  HFONT PrinterFont(HFONT screen_font) const;

  // The print area of the request, resolved on this page. Page-filling
  // tools (Logs, the Scheduler) default to the left edge and the whole
  // page; others are centred at their size (`natural`, screen pixels).
  RECT Area(bool page_filling, SIZE natural) const;
};

// How a tool kind puts one of its tools on the page; false when printing
// must stop (the page has failed).
using ToolPageDrawer = bool (*)(HWND tool, PrintPage& page);

// Prints a tool: starts or continues the document as the mode says, lets
// `draw` put the tool on it, and ends a separate document. False after
// reporting; a document the user cancelled, or chose not to restart, prints
// nothing and is no failure.
bool PrintTool(HWND tool, const PrintRequest& request, ToolPageDrawer draw);

// The program document, for LPRINT: started or continued, and the page to
// draw on; none when nothing is to be printed (`failed` tells whether that
// was reported). EndProgramOutput after each statement's lines.
PrintPage* BeginProgramOutput(bool* failed);
void EndProgramOutput();

// A printer font's line height: the character height and the external
// leading; without external leading 1 more when the font has internal
// leading, else a sixth of the character height more.
int PrinterLineHeight(HDC dc, HFONT font);

// Whether the program document is open.
bool ProgramDocumentOpen();
// Ends the program document: printed, or discarded.
void EndProgramDocument(bool print);
// At exit with the program document open: "LFLUSH before exiting?". Yes
// prints it, No discards it, Cancel (false) keeps the runtime running.
bool ConfirmEndProgramDocument();

// Whether a tool is being put on paper (the runtime holds input back).
bool PrintingNow();

// The Log that takes PRINT output (SetSys _PrintLog): its font and tab
// stops head pages and print LPRINT's lines; 0 when there is none.
HWND PrintLogWindow();

// The printer documents go to: the one chosen in this run's Printer Setup,
// else WIN.INI's.
void ChoosePrinter(const PrinterName& printer);
PrinterName PrinterInUse();

}  // namespace mvn
