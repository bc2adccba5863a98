/*
 * Collects the characters of LPRINT into one shared line and hands each finished line to the
 * installed hooks. The line and the pending carriage-return flag persist between statements.
 * BeginPrinterOutput must succeed before writing, and EndPrinterOutput follows each statement.
 */
#include "library/printer_line.h"

#include "runtime/reporting.h"

namespace mvn {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kFormFeed = '\f';
// "Unable to start print job."
constexpr int kCannotStartPrintJob = 1326;

struct PrinterLine {
  PrinterHooks hooks;
  std::string line;
  // The line just ended with a carriage return: a line feed right after it
  // belongs to that line end.
  bool after_return = false;
};

PrinterLine& Line() {
  static PrinterLine state;
  return state;
}

void HandOver(std::string_view text) {
  if (Line().hooks.print_line != nullptr) Line().hooks.print_line(text);
}

void EndLine() {
  HandOver(Line().line);
  Line().line.clear();
}

}  // namespace

void SetPrinterHooks(const PrinterHooks& hooks) { Line().hooks = hooks; }

bool BeginPrinterOutput() {
  if (Line().hooks.begin_output == nullptr) return ReportError(kCannotStartPrintJob) != 0;
  return Line().hooks.begin_output();
}

void PrinterWrite(std::string_view text) {
  PrinterLine& state = Line();
  for (char c : text) {
    // The flag covers only the very next character: in "\r\n" the line feed is swallowed, while a
    // lone line feed is kept as an ordinary character.
    bool after_return = state.after_return;
    state.after_return = false;
    switch (c) {
      case kCarriageReturn:
        EndLine();
        state.after_return = true;
        break;
      case kFormFeed:
        EndLine();
        HandOver("\f");
        break;
      default:
        if (c == kLineFeed && after_return) break;
        // Characters past line_capacity are dropped, not wrapped; with the default 255, the 256th
        // character onward is lost.
        if (static_cast<int>(state.line.size()) < state.hooks.line_capacity) state.line += c;
        break;
    }
  }
}

void EndPrinterOutput() {
  if (Line().hooks.end_output != nullptr) Line().hooks.end_output();
}

std::string_view OpenPrinterLine() { return Line().line; }

void ClearPrinterLine() {
  Line().line.clear();
  Line().after_return = false;
}

}  // namespace mvn

