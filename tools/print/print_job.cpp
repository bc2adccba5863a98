/*
 * Manages printer documents in one static Printing record that is never freed. The program
 * document persists across _Print and LPRINT calls until it is ended, and each user Print command
 * gets a separate document. ActivateDocument opens, reuses or restarts the right document and
 * points `active` at it. PrintPage holds no state and reads every value through that pointer, so
 * it is usable only between activation and the reset of `active`. Pages are started and ended in
 * pairs, with the header and footer drawn at each start, and any failure marks the document failed
 * so later pages and the end are skipped.
 */
#include "tools/print/print_job.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/position_resolve.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/report_host.h"
#include "runtime/reporting.h"
#include "runtime/runtime_state.h"
#include "tools/print/abort_dialog.h"

namespace mvn {
namespace {

constexpr std::size_t kMaxDocumentName = 128;
constexpr std::size_t kMaxFrameTitleInJob = 16;
constexpr std::size_t kMaxJobName = 32;
constexpr int kScreenDpi = 96;

enum Message : int {
  kCannotOpen = 1322,
  kGeneralError = 1323,
  kOutOfDisk = 1324,
  kOutOfMemory = 1325,
  kCannotStart = 1326,
  kCannotContinue = 1327,
  kRestartQuestion = 1330,
  kExitQuestion = 1331,
};

// One printer job; it owns the DC and the scaled header font, both deleted with it. Once `failed`
// is set the job has been aborted or dropped, and page calls on it return false.
struct Document {
  HDC dc = 0;
  HFONT header_font = 0;
  std::string name;
  PrintMode mode = PrintMode::kProgram;
  int flags = 0;
  ToolRectCodes area;
  int page = 0;                // the page being drawn, from 1
  std::optional<int> y;        // below the output so far; none on a fresh page
  int width = 0, height = 0;   // the printable area
  int line_height = 0;         // L: of the header font
  int top_offset = 0;          // T: the header font's ascent
  int band = 0;                // H: the header band's height
  bool failed = false;

  ~Document() {
    if (dc) DeleteDC(dc);  // an open job is dropped with it
    if (header_font) DeleteObject(header_font);
  }
};

// `active` points into `program` or `separate`, or is null; PrintTool and EndProgramOutput point
// it back at `program` after each use.
struct Printing {
  std::unique_ptr<Document> program;
  std::unique_ptr<Document> separate;
  Document* active = nullptr;
  std::optional<PrinterName> chosen;
  int depth = 0;  // tools being put on paper
};

// Never destroyed: an exit in the middle of printing must not delete
// printer objects after the window system has gone.
Printing& State() {
  static Printing& printing = *new Printing;
  return printing;
}

Document& Active() { return *State().active; }

// value x numerator / denominator, rounded.
int Scale(int value, int numerator, int denominator) {
  // A zero denominator returns the value unscaled. Half the denominator is added away from zero
  // before the truncating division, so results round to nearest: Scale(10, 300, 96) is (3000 + 48)
  // / 96 = 31, and Scale(-10, 300, 96) is -31.
  if (denominator == 0) return value;
  const long long product = static_cast<long long>(value) * numerator;
  return static_cast<int>((product + (product >= 0 ? denominator : -denominator) / 2) / denominator);
}

std::string Cut(std::string_view text, std::size_t most) {
  return std::string(text.substr(0, std::min(text.size(), most)));
}

PrinterName CurrentPrinter() {
  const Printing& state = State();
  return state.chosen ? *state.chosen : ProfilePrinter();
}

// The Log whose font heads the pages.
HFONT PrintLogFont() {
  const HWND log = PrintLogWindow();
  const auto font = static_cast<HFONT>(log ? SendMessage(log, WM_GETFONT, 0, 0) : 0);
  return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

HFONT ScaledFont(HDC dc, HFONT screen_font) {
  LOGFONT log{};
  if (!GetObject(screen_font, sizeof log, &log)) return 0;
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  log.lfHeight = Scale(log.lfHeight, dpi, kScreenDpi);
  log.lfWidth = Scale(log.lfWidth, dpi, kScreenDpi);
  return CreateFontIndirect(&log);
}

// Reports only the first failure of a document, so a run of page errors gives one message; the job
// is aborted on every call.
void Fail(Document& document, int message) {
  if (!document.failed) ReportOrBox(message);
  document.failed = true;
  AbortDoc(document.dc);
}

// A job result as its message.
int JobErrorMessage(int result) {
  switch (result) {
    case SP_OUTOFDISK: return kOutOfDisk;
    case SP_OUTOFMEMORY: return kOutOfMemory;
    default: return kGeneralError;
  }
}

void DrawCentred(Document& d, const std::string& text, int top) {
  const HGDIOBJ old = SelectObject(d.dc, d.header_font);
  SetTextColor(d.dc, RGB(0, 0, 0));
  SetBkMode(d.dc, TRANSPARENT);
  RECT band{0, top, d.width, top + d.line_height};
  DrawText(d.dc, text.c_str(), static_cast<int>(text.size()), &band,
           DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(d.dc, old);
}

bool StartDocumentPage(Document& d) {
  ++d.page;
  d.y.reset();
  const int result = StartPage(d.dc);
  if (result <= 0) {
    // A cancel by the abort procedure has dropped the job already.
    if (result == SP_APPABORT) {
      d.failed = true;
    } else {
      // A failure on page 1 reports kCannotContinue; later pages report the message for the
      // spooler's result.
      Fail(d, d.page == 1 ? kCannotContinue : JobErrorMessage(result));
    }
    return false;
  }
  ShowAbortPage(d.page);
  if (!(d.flags & kPrintNoTitle)) DrawCentred(d, d.name, d.top_offset);
  // The footer is skipped with flag 2 and on page 1 of a user Print document; a program document
  // numbers every page.
  const bool numbered = !(d.flags & kPrintNoPageNumber) && !(d.mode == PrintMode::kUser && d.page == 1);
  if (numbered) {
    DrawCentred(d, "Page " + std::to_string(d.page), d.height - d.top_offset - d.line_height);
  }
  return true;
}

bool FinishDocumentPage(Document& d) {
  if (d.failed) return false;
  const int result = EndPage(d.dc);
  if (result > 0) return true;
  if (result == SP_APPABORT) {
    d.failed = true;
  } else {
    Fail(d, JobErrorMessage(result));
  }
  return false;
}

// Opens the printer and starts a document named `name`; nothing after
// reporting.
std::unique_ptr<Document> OpenDocument(std::string_view name, const PrintRequest& request) {
  // On any early return the partly built Document is destroyed, which deletes its DC and font and
  // so drops a started job.
  auto d = std::make_unique<Document>();
  d->mode = request.mode;
  // The user's Print command takes no flags or area.
  if (request.mode != PrintMode::kUser) {
    d->flags = request.flags;
    d->area = request.area;
  }
  d->dc = CreatePrinterDC(CurrentPrinter());
  if (!d->dc) {
    ReportOrBox(kCannotOpen);
    return nullptr;
  }
  d->name = Cut(name, kMaxDocumentName);
  d->width = GetDeviceCaps(d->dc, HORZRES);
  d->height = GetDeviceCaps(d->dc, VERTRES);
  d->header_font = ScaledFont(d->dc, PrintLogFont());
  const HGDIOBJ old = SelectObject(d->dc, d->header_font);
  TEXTMETRIC tm{};
  GetTextMetrics(d->dc, &tm);
  SelectObject(d->dc, old);
  d->line_height = PrinterLineHeight(d->dc, d->header_font);
  d->top_offset = tm.tmAscent;
  const int allowance = GetDeviceCaps(d->dc, PHYSICALHEIGHT) - d->height;
  // The header band is one and a half lines plus the ascent, or half the unprintable height if
  // that is larger: with line height 50, ascent 40 and 200 unprintable pixels, 151 / 2 + 40 = 115
  // beats 100.
  d->band = std::max((3 * d->line_height + 1) / 2 + d->top_offset, allowance / 2);

  ShowAbortDialog(d->name);
  SetAbortProc(d->dc, AbortProcedure);
  // Example: a 20-character frame title is cut to 16, and a 30-character name then makes 47
  // characters, which are cut to 32.
  const std::string job = Cut(Cut(Runtime().frame_title, kMaxFrameTitleInJob) + "-" + d->name, kMaxJobName);
  DOCINFO info;
  info.lpszDocName = job.c_str();
  const int started = StartDoc(d->dc, &info);
  if (started <= 0) {
    HideAbortDialog();
    ReportOrBox(started == SP_OUTOFDISK || started == SP_OUTOFMEMORY ? JobErrorMessage(started)
                                                                        : kCannotStart);
    return nullptr;
  }
  // Page 1 is started here, so a newly opened document already has a page open for drawing.
  if (!StartDocumentPage(*d)) {
    HideAbortDialog();
    return nullptr;
  }
  return d;
}

void EndDocument(std::unique_ptr<Document>& document, bool print) {
  if (!document) return;
  Document& d = *document;
  // FinishDocumentPage sets `failed` on error, so the else branch never aborts a job that was
  // already aborted or dropped. A discarded document is aborted rather than ended, so it prints
  // nothing.
  if (print && !d.failed && FinishDocumentPage(d)) {
    const int ended = EndDoc(d.dc);
    if (ended <= 0) Fail(d, JobErrorMessage(ended));
  } else if (!d.failed) {
    AbortDoc(d.dc);
  }
  // `active` is cleared before the reset so no PrintPage reads the freed document.
  if (State().active == document.get()) State().active = nullptr;
  document.reset();
}

enum class Activation {
  kReady,     // the document is active
  kDeclined,  // the user chose not to restart a cancelled document
  kFailed,    // reported
};

// Makes the document for a request active: the program document (started,
// continued or restarted) or a separate one.
Activation ActivateDocument(std::string_view name, const PrintRequest& request) {
  Printing& state = State();
  // Program and output requests share the program document; a user request always opens a new
  // separate one.
  if (request.mode != PrintMode::kUser && state.program) {
    if (state.program->failed) {
      // A failed program document is restarted only on Yes; the old one is discarded before a
      // fresh one opens under the new name.
      if (!AskYesNo(kAnswerYes, kRestartQuestion, state.program->name))
        return Activation::kDeclined;
      EndDocument(state.program, false);
    } else {
      state.active = state.program.get();
      // The reused document takes this request's flags and area, replacing those of the previous
      // call.
      state.active->flags = request.flags;
      state.active->area = request.area;
      ShowAbortDialog(state.program->name);
      return Activation::kReady;
    }
  }
  std::unique_ptr<Document>& slot = request.mode == PrintMode::kUser ? state.separate : state.program;
  slot = OpenDocument(name, request);
  state.active = slot.get();
  // On failure both the slot and `active` are null.
  return slot ? Activation::kReady : Activation::kFailed;
}

}  // namespace

HDC PrintPage::dc() const { return Active().dc; }
int PrintPage::width() const { return Active().width; }
int PrintPage::height() const { return Active().height; }
int PrintPage::top() const { return Active().band; }
int PrintPage::bottom() const { return Active().height - Active().band; }
// With no output yet on the page, the position is top(), the end of the header band.
int PrintPage::position() const { return Active().y.value_or(top()); }
void PrintPage::set_position(int y) { Active().y = y; }
bool PrintPage::has_output() const { return Active().y.has_value(); }
int PrintPage::flags() const { return Active().flags; }
bool PrintPage::height_given() const { return Active().area.height.has_value(); }
bool PrintPage::failed() const { return Active().failed; }

bool PrintPage::NewPage() {
  Document& d = Active();
  return FinishDocumentPage(d) && StartDocumentPage(d);
}

int PrintPage::ScaleX(int screen_pixels) const {
  return Scale(screen_pixels, GetDeviceCaps(dc(), LOGPIXELSX), kScreenDpi);
}
int PrintPage::ScaleY(int screen_pixels) const {
  return Scale(screen_pixels, GetDeviceCaps(dc(), LOGPIXELSY), kScreenDpi);
}

HFONT PrintPage::PrinterFont(HFONT screen_font) const { return ScaledFont(dc(), screen_font); }

RECT PrintPage::Area(bool page_filling, SIZE natural) const {
  const Document& d = Active();
  const ToolRectCodes& codes = d.area;
  // Position values count screen pixels: the page is resolved at screen
  // scale, then scaled to the printer.
  const int dpi = GetDeviceCaps(dc(), LOGPIXELSX);
  // Page sizes and margins are converted to screen pixels, using the horizontal DPI for both axes,
  // before ResolveSpan works on them.
  const int page_width = Scale(d.width, kScreenDpi, dpi);
  const int page_height = Scale(d.height, kScreenDpi, dpi);
  // The default left and top codes depend on page_filling; only the listed values count as
  // placement codes and get the margins, and any other value is resolved with no margin.
  const std::int16_t left = codes.left.value_or(page_filling ? -1 : -16);
  const std::int16_t top = codes.top.value_or(-4);
  const bool left_code = left == -1 || left == -2 || left == -16;
  const bool top_code = top == -4 || top == -8 || top == -16;
  // Placement codes keep to the margins: half the unprintable width at the
  // sides, the header and footer bands at the top and bottom.
  const int margin = left_code ? Scale((GetDeviceCaps(dc(), PHYSICALWIDTH) - d.width) / 2, kScreenDpi, dpi) : 0;
  const int band = top_code ? Scale(d.band, kScreenDpi, dpi) : 0;
  // A natural size is raised to at least 1 screen pixel; page-filling tools default to 30000 - 1.
  const std::int16_t width = codes.width.value_or(page_filling ? 30000 - 1 : static_cast<std::int16_t>(
                                                                                 std::max<LONG>(1, natural.cx)));
  const std::int16_t height = codes.height.value_or(page_filling ? 30000 - 1 : static_cast<std::int16_t>(
                                                                                   std::max<LONG>(1, natural.cy)));
  const Span x = ResolveSpan(page_width - 2 * margin, left, width, Clamp::kKeepInside);
  const Span y = ResolveSpan(page_height - 2 * band, top, height, Clamp::kKeepInside);
  RECT area{ScaleX(x.position + margin), ScaleY(y.position + band), 0, 0};
  area.right = area.left + ScaleX(x.size);
  area.bottom = area.top + ScaleY(y.size);
  // A tool whose top is left to us goes below what is already on the page.
  if (!codes.top && d.y) {
    area.bottom += *d.y - area.top;
    area.top = *d.y;
  }
  return area;
}

bool PrintTool(HWND tool, const PrintRequest& request, ToolPageDrawer draw) {
  Printing& state = State();
  const Activation activation = ActivateDocument(WindowTextOf(tool), request);
  if (activation != Activation::kReady) {
    // Even on failure, `active` returns to the program document, which may be null.
    state.active = state.program.get();
    // A declined restart prints nothing yet returns true; a failure was already reported and
    // returns false.
    return activation == Activation::kDeclined;
  }
  // depth counts tools being put on paper for PrintingNow and is raised and lowered around the
  // draw call.
  ++state.depth;
  PrintPage page;
  const bool drawn = draw(tool, page);
  --state.depth;
  // A separate document is printed only when draw returned true, and otherwise aborted; the
  // program document stays open.
  if (request.mode == PrintMode::kUser) EndDocument(state.separate, drawn);
  HideAbortDialog();
  // The program document, if any, goes on where it was.
  state.active = state.program.get();
  // A document the user cancelled is no error of the program.
  return drawn || ErrorStateClear();
}

PrintPage* BeginProgramOutput(bool* failed) {
  Printing& state = State();
  const HWND log = PrintLogWindow();
  const std::string title = log ? WindowTextOf(log) : "Print Log";
  // Printed output takes no flags or area of an earlier _Print.
  const Activation activation = ActivateDocument(title, {PrintMode::kOutput, 0, {}});
  *failed = activation == Activation::kFailed;
  if (activation != Activation::kReady) return nullptr;
  ++state.depth;
  // PrintPage has no data of its own, so one static instance serves every call.
  static PrintPage page;
  return &page;
}

void EndProgramOutput() {
  Printing& state = State();
  // The guard keeps an unmatched call from pushing depth below zero.
  if (state.depth > 0) --state.depth;
  HideAbortDialog();
  state.active = state.program.get();
}

bool ProgramDocumentOpen() { return State().program != nullptr; }

void EndProgramDocument(bool print) { EndDocument(State().program, print); }

bool ConfirmEndProgramDocument() {
  if (!State().program) return true;
  // Any answer other than Yes or No, such as Cancel, keeps the document open and returns false.
  switch (AskYesNoCancel(kAnswerYes, kExitQuestion)) {
    case kAnswerYes: EndProgramDocument(true); return true;
    case kAnswerNo: EndProgramDocument(false); return true;
    default: return false;
  }
}

bool PrintingNow() { return State().depth > 0; }

HWND PrintLogWindow() {
  const auto log = static_cast<HWND>(CurrentReportHost().PrintLog());
  return IsWindow(log) ? log : 0;
}

void ChoosePrinter(const PrinterName& printer) { State().chosen = printer; }
PrinterName PrinterInUse() { return CurrentPrinter(); }

int PrinterLineHeight(HDC dc, HFONT font) {
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  // Example: a height of 60 with no external leading gives 61 if the font has internal leading,
  // else 60 + 10 = 70.
  const int leading = tm.tmExternalLeading > 0   ? tm.tmExternalLeading
                      : tm.tmInternalLeading > 0 ? 1
                                                 : tm.tmHeight / 6;
  return tm.tmHeight + leading;
}

}  // namespace mvn
