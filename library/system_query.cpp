// QSys: reading a system value.
#include <span>
#include <string>

#include "core/arguments.h"
#include "core/arrays.h"
#include "core/colors.h"
#include "core/language_settings.h"
#include "core/position_resolve.h"
#include "core/strings.h"
#include "library/date_century_split.h"
#include "library/system_builtins.h"
#include "library/system_values.h"
#include "runtime/output_buffer.h"
#include "runtime/report_host.h"
#include "runtime/reporting.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

enum Message : int {
  kUnknownModifiers = 1025,
  kUnknownSystemValue = 1557,
  kColorSyntax = 1558,
};

// Stores the text into the result with an explicit length.
bool SetText(Value* result, std::string_view text) {
  return SetString(*result, text.data(), static_cast<int>(text.size()));
}

// The directory of the running program: an application-file program's is
// the application directory.
std::string ProgramDirectoryText() {
  // A source name beginning "exe:" marks an application-file program. Any other source gives the
  // directory part of its path.
  const std::string source = CurrentReportHost().CurrentLocation().source_name;
  if (source.starts_with("exe:")) return Runtime().app_directory;
  return DirectoryOfPath(source);
}

bool FrameSize(Value* result) {
  const SystemWindowHooks& windows = SystemWindows();
  const int state = windows.frame_state ? windows.frame_state() : kFrameNormal;
  // A maximized or minimized frame is reported as a one-element array holding the state code. A
  // normal frame gives four elements: left, top, width and height, each converted from pixels.
  // Missing hooks count as a normal frame with a zero rectangle.
  if (state == kFrameMaximized || state == kFrameMinimized) {
    const double code = state;
    return MakeRealArrayOf(result, std::span(&code, 1));
  }
  const FrameRect r = windows.frame_rect ? windows.frame_rect() : FrameRect{};
  const double values[] = {PixelsToPositionValue(r.left), PixelsToPositionValue(r.top),
                           PixelsToPositionValue(r.width), PixelsToPositionValue(r.height)};
  return MakeRealArrayOf(result, values);
}

bool ColorComponents(const BuiltinCall& call) {
  // The colour comes from the modifiers, which follow the parameters in the arguments array. Each
  // component is scaled to 0..1, so red 255 gives 1.0.
  const auto rgb = GetColor(std::span(call.arguments + call.parameters, call.modifiers));
  if (!rgb) return ReportFailure(kColorSyntax);
  const double values[] = {rgb->red / 255.0, rgb->green / 255.0, rgb->blue / 255.0};
  return MakeRealArrayOf(call.result, values);
}

bool LogChoiceArray(Value* result, LogChoice log) {
  const double values[] = {static_cast<double>(log.log), static_cast<double>(log.form)};
  return MakeRealArrayOf(result, values);
}

}  // namespace

bool QuerySystemValue(const BuiltinCall& call) {
  const auto which = GetShort(call.Parameter(0));
  if (!which) return false;
  // Checked before the modifier refusal, so _Color is the only selector that takes modifiers.
  if (*which == kSysColor) return ColorComponents(call);
  if (call.modifiers > 0) return ReportFailure(kUnknownModifiers);
  Value* result = call.result;
  const SystemWindowHooks& windows = SystemWindows();
  switch (*which) {
    case kSysLoadDir: return SetText(result, Runtime().search_path);
    case kSysMacroDir: return SetText(result, Runtime().search_path_with_runtime);
    case kSysProgDir: return SetText(result, ProgramDirectoryText());
    case kSysSize: return FrameSize(result);
    case kSysOutputWidth: result->SetInteger(OutputWidth()); return true;
    case kSysVersion: return SetText(result, kVersionText);
    case kSysCenturySplit: result->SetInteger(CenturySplit()); return true;
    // Only the low 16 bits of the handle are returned, and 0 when no handle hook is set.
    case kSysHwnd: result->SetInteger(windows.frame_handle ? windows.frame_handle() & 0xFFFF : 0); return true;
    case kSysFpError: result->SetInteger(ReportMathErrors() ? 1 : 0); return true;
    case kSysCaseSensitive: result->SetInteger(CaseSensitive() ? 1 : 0); return true;
    case kSysPrintBest: result->SetInteger(PrintBest() ? 1 : 0); return true;
    case kSysSeparator: {
      const char c = FieldSeparator();
      return SetText(result, std::string_view(&c, 1));
    }
    case kSysPrintLog: return LogChoiceArray(result, PrintLogChoice());
    case kSysErrorLog: return LogChoiceArray(result, ErrorLogChoice());
    case kSysDateFormat:
    case kSysAlphaFormat:
    case kSysRealFormat: return QueryDefaultFormat(*which, result);
    // Also covers _Icon, which SetSys accepts but QSys cannot read.
    default: return ReportFailure(kUnknownSystemValue);  // _Icon cannot be read either
  }
}

}  // namespace mvn
