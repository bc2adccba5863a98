/*
 * Runs a PRINT family statement: it scans the statement into a request, sets up an output context
 * for the Log or the printer, and writes the rows. For PRINT # the numbered Log is found through a
 * finder that can be replaced, and is current only while writing before the previous Log is
 * restored. The evaluation stack is cut back to its height from before scanning, whatever the
 * outcome.
 */
#include "library/print_statement.h"

#include "core/eval_stack.h"
#include "library/output_context.h"
#include "library/print_items.h"
#include "library/print_rows.h"
#include "library/printer_line.h"
#include "runtime/output_buffer.h"
#include "runtime/reporting.h"

namespace mvn {

namespace {

constexpr int kLogNotFound = 1336;
constexpr int kPrintLogNumber = -1;
constexpr int kErrorLogNumber = -2;

LogId FindPredefinedLog(int log_number, int form_number) {
  // Only the two predefined Logs are known here, and neither lies inside a Form.
  if (form_number != 0) return 0;
  switch (log_number) {
    case kPrintLogNumber: return CurrentReportHost().PrintLog();
    case kErrorLogNumber: return CurrentReportHost().ErrorLog();
    default: return 0;
  }
}

PrintLogFinder& Finder() {
  static PrintLogFinder finder = FindPredefinedLog;
  return finder;
}

// Writes the rows into the context and ends the output; false after
// reporting.
bool WriteRequest(const PrintRequest& request, OutputContext& context) {
  WriteRows(request, context);
  if (request.printer) {
    EndPrinterOutput();
  } else if (FinishOutput(context) && !FlushOutput()) {
    context.error = kFormatLogFull;
  }
  return ResolveOutputError(context);
}

bool Print(const PrintRequest& request) {
  if (request.printer && !BeginPrinterOutput()) return false;
  std::optional<std::string_view> format;
  if (request.format) format = *request.format;
  OutputContext context = NewOutputContext(0, nullptr, 0, format, true);
  context.printer_mode = request.printer;
  // A # clause is ignored for LPRINT and LROWPRINT, since printer output never goes to a Log.
  if (!request.has_log || request.printer) return WriteRequest(request, context);
  LogId log = Finder()(request.log_number, request.form_number);
  if (log == 0) return ReportError(kLogNotFound);
  LogId previous = SetCurrentLog(log);
  bool written = WriteRequest(request, context);
  SetCurrentLog(previous);
  return written;
}

}  // namespace

bool PrintStatement(ScannerState& state) {
  PrintRequest request;
  request.rowwise = state.token == Token::kRowprint || state.token == Token::kLrowprint;
  request.printer = state.token == Token::kLprint || state.token == Token::kLrowprint;
  int height = StackHeight();
  bool printed = ScanPrintStatement(state, request) && Print(request);
  CutStack(height);
  return printed;
}

void SetPrintLogFinder(PrintLogFinder finder) { Finder() = finder != nullptr ? finder : FindPredefinedLog; }

}  // namespace mvn
