// The printer line: where LPRINT and LROWPRINT collect their characters on
// the way to the printer.
//
// The printing part owns the print job; it installs PrinterHooks to take
// finished lines. A carriage return (with an optional line feed after it)
// ends the line and hands it over; a form feed ends the current line and is
// then handed over as a line of its own ("\f"); characters beyond the
// line's capacity are dropped. A line left open at the end of a statement
// (LPRINT x;) stays for the next one.
#pragma once

#include <string>
#include <string_view>

namespace mvn {

struct PrinterHooks {
  // Starts or continues the program document; false after reporting.
  bool (*begin_output)() = nullptr;
  // Prints one finished line, or "\f" for a page break.
  void (*print_line)(std::string_view line) = nullptr;
  // The end of one LPRINT or LROWPRINT statement.
  void (*end_output)() = nullptr;
  // Characters a line holds.
  int line_capacity = 255;
};

// Installs the hooks (all empty: printing is not available).
void SetPrinterHooks(const PrinterHooks& hooks);

// Before an LPRINT: false after reporting when no document can be had
// (without hooks: "Unable to start print job.", 1326).
bool BeginPrinterOutput();
// Appends text to the printer line.
void PrinterWrite(std::string_view text);
// After an LPRINT.
void EndPrinterOutput();

// The characters of the open line (LFLUSH prints them), and forgetting them.
std::string_view OpenPrinterLine();
void ClearPrinterLine();

}  // namespace mvn
