#include "tools/print/print_calls.h"

#include <memory>
#include <string>

#include "core/builtins.h"
#include "core/executor_hooks.h"
#include "library/printer_line.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/print/print_job.h"
#include "tools/print/print_text.h"
#include "tools/print/printer_setup.h"

namespace mvn {
namespace {

enum : int {
  kStdPrintConfigId = 141,
  kUnknownModifiers = 1025,
};

// LPRINT output goes in the Print Log's font and tab stops.
TextPrintStyle PrintLogStyle() {
  TextPrintStyle style;
  if (const HWND log = PrintLogWindow()) {
    style.screen_font = static_cast<HFONT>(SendMessage(log, WM_GETFONT, 0, 0));
    style.tab_units = GetWindowWord(log, kToolKindWord1);
  }
  return style;
}

// The lines of one LPRINT statement are drawn by one printer.
std::unique_ptr<TextPrinter>& Output() {
  static std::unique_ptr<TextPrinter> printer;
  return printer;
}

// LPRINT's lines are dropped when the user chose not to restart a
// cancelled document.
bool BeginOutput() {
  bool failed = false;
  PrintPage* page = BeginProgramOutput(&failed);
  if (!page) return !failed;
  // Lines start where a Log's would: at the page's left margin.
  TextPrintStyle style = PrintLogStyle();
  style.left = page->Area(true, {}).left;
  Output() = std::make_unique<TextPrinter>(*page, style);
  return true;
}

void PrintOutputLine(std::string_view line) {
  if (Output()) Output()->PrintLine(line);
}

void EndOutput() {
  Output().reset();
  EndProgramOutput();
}

// LFLUSH: the open line is printed, then the program document ends.
void FlushPrintedOutput() {
  if (!OpenPrinterLine().empty()) {
    const std::string line(OpenPrinterLine());
    ClearPrinterLine();
    if (BeginOutput()) {
      PrintOutputLine(line);
      EndOutput();
    }
  }
  EndProgramDocument(true);
}

bool StdPrintConfig(const BuiltinCall& call) {
  if (call.modifiers > 0) return ReportFailure(kUnknownModifiers);
  if (!RequireInteractive()) return false;
  RunPrinterSetup(GetParent(ToolWorkspace()));
  return true;
}

}  // namespace

void RegisterPrintCalls() {
  PrinterHooks hooks;
  hooks.begin_output = BeginOutput;
  hooks.print_line = PrintOutputLine;
  hooks.end_output = EndOutput;
  SetPrinterHooks(hooks);
  ExecutorStatementHooks().flush_print_log = FlushPrintedOutput;
  RegisterBuiltins(kStdPrintConfigId, kStdPrintConfigId, StdPrintConfig, BuiltinKind::kProcedure);
}

}  // namespace mvn
