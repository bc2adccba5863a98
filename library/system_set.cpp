// SetSys: changing a system value. A failed SetSys leaves the value as it
// was.
#include <optional>
#include <string>

#include "core/arguments.h"
#include "core/arrays.h"
#include "core/language_settings.h"
#include "core/position_resolve.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "library/date_century_split.h"
#include "library/path_list.h"
#include "library/system_builtins.h"
#include "library/system_values.h"
#include "runtime/math_errors.h"
#include "runtime/output_buffer.h"
#include "runtime/reporting.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

enum Message : int {
  kSeparatorLength = 1547,
  kSeparatorInvalid = 1548,
  kLogNotFound = 1551,
  kLogSyntax = 1552,
  kSizeElements = 1553,
  kSizeState = 1554,
  kSizeSyntax = 1555,
  kIconSyntax = 1556,
  kSetSysSyntax = 1561,
  kUnrecognizedWhich = 1562,
  kOnlyOneValue = 1563,
};

// A message of its own followed by the syntax message of what failed.
bool FailWithSyntax(int message, int syntax = kSetSysSyntax) {
  ReportError(message);
  return ReportFailure(syntax);
}

// These selectors take exactly one value after the selector. _PrintLog, _ErrorLog, _Size and _Icon
// read further parameters themselves.
bool TakesOneValue(int which) {
  switch (which) {
    case kSysLoadDir: case kSysMacroDir: case kSysOutputWidth: case kSysCenturySplit:
    case kSysFpError: case kSysDateFormat: case kSysAlphaFormat: case kSysRealFormat:
    case kSysCaseSensitive: case kSysPrintBest: case kSysSeparator:
      return true;
    default:
      return false;
  }
}

std::optional<int> SettingValue(const Value* value, int low, int high) {
  return GetRangedInt(value, low, high, "SetSys value");
}

bool SetPathList(int which, const Value* value) {
  if (!ExpectString(value)) return false;
  // The list is normalized before being stored. _LoadDir sets the plain search path; _MacroDir
  // sets the path that includes the runtime.
  const std::string list = NormalizePathList(StringText(value->string));
  RuntimeState& state = Runtime();
  if (which == kSysLoadDir) {
    state.search_path = list;
  } else {
    state.search_path_with_runtime = list;
  }
  return true;
}

bool SetSeparator(const Value* value) {
  if (!ExpectString(value)) return false;
  const std::string_view text = StringText(value->string);
  // The separator must be exactly one byte, and it may not be NUL, CR, LF or a double quote.
  if (text.size() != 1) return ReportFailure(kSeparatorLength);
  if (text[0] == '\0' || text[0] == '\r' || text[0] == '\n' || text[0] == '"') return ReportFailure(kSeparatorInvalid);
  SetFieldSeparator(text[0]);
  return true;
}

bool SetNumber(int which, const Value* value) {
  // Output width is limited to kMinOutputWidth..kMaxOutputWidth and the century split to 0..100.
  // The flags take 0 or 1.
  const int high = which == kSysOutputWidth ? kMaxOutputWidth : which == kSysCenturySplit ? 100 : 1;
  const int low = which == kSysOutputWidth ? kMinOutputWidth : 0;
  const auto n = SettingValue(value, low, high);
  if (!n) return false;
  switch (which) {
    case kSysOutputWidth:
      FlushOutput();
      SetOutputWidth(*n);
      break;
    case kSysCenturySplit: SetCenturySplit(*n); break;
    case kSysFpError:
      SetReportMathErrors(*n != 0);
      // _FpError sets two things: the flag QSys reads back and the reporting of math errors.
      SetMathErrorReporting(*n != 0);
      break;
    case kSysCaseSensitive: SetCaseSensitive(*n != 0); break;
    // Only _PrintBest reaches this branch, because SetSystemValue routes just five selectors here.
    default: SetPrintBest(*n != 0); break;
  }
  return true;
}

// _PrintLog and _ErrorLog: a Log number and an optional Form number, as
// scalars or as the elements of a real array.
bool SetLog(const BuiltinCall& call, int which) {
  // At most the selector, a Log number and a Form number.
  if (call.parameters > 3) return ReportFailure(kLogSyntax);
  const Value* value = ResolveAlias(call.Parameter(1));
  if (!ExpectReal(value)) return ReportFailure(kLogSyntax);
  // The Log number and the Form number, if any, as values either way.
  const Value* parts[2] = {value, call.parameters == 3 ? call.Parameter(2) : nullptr};
  Value elements[2];
  // Array form: the array must be the only value. Its first two elements are used; with one
  // element there is no Form, and an empty array leaves the Log missing and reports kLogSyntax.
  if (value->IsArray()) {
    if (call.parameters != 2) return ReportFailure(kLogSyntax);
    LockedElements<double> data(value->array);
    if (!data) return false;
    for (int i = 0; i < 2; ++i) {
      // Elements are copied into local Values so that GetShort reads them just as it reads
      // scalars.
      parts[i] = i < value->ElementCount() ? &elements[i] : nullptr;
      if (parts[i] != nullptr) elements[i].SetReal(data[i]);
    }
  }
  LogChoice log;
  const auto log_number = parts[0] != nullptr ? GetShort(parts[0]) : std::nullopt;
  if (!log_number) return ReportFailure(kLogSyntax);
  log.log = *log_number;
  if (parts[1] != nullptr) {
    const auto form = GetShort(parts[1]);
    if (!form) return ReportFailure(kLogSyntax);
    log.form = *form;
  }
  const SystemWindowHooks& windows = SystemWindows();
  // The chosen log must exist according to the hook. Without a log_exists hook every choice is
  // reported as not found.
  if (!windows.log_exists || !windows.log_exists(log)) return ReportFailure(kLogNotFound);
  ChooseLog(which, log);
  return true;
}

// One element of the rvSize array as a position code.
std::optional<std::int16_t> SizeElement(double x, Axis axis, bool size) {
  // Wraps the real in a Value so the ordinary position and size readers can convert it.
  Value element;
  element.SetReal(x);
  return size ? GetSize(&element, axis) : GetPosition(&element, axis);
}

bool MoveFrame(const double* values, int count) {
  const SystemWindowHooks& windows = SystemWindows();
  const int state = windows.frame_state ? windows.frame_state() : kFrameNormal;
  // A maximized or minimized frame is restored first, so the rectangle read next is the normal
  // one.
  if (state != kFrameNormal && windows.show_frame) windows.show_frame(kFrameRestore);
  const FrameRect current = windows.frame_rect ? windows.frame_rect() : FrameRect{};
  const FrameRect screen = windows.screen_rect ? windows.screen_rect() : FrameRect{};
  int fields[4] = {current.left, current.top, current.width, current.height};
  std::int16_t codes[4] = {static_cast<std::int16_t>(current.left), static_cast<std::int16_t>(current.top),
                           static_cast<std::int16_t>(current.width), static_cast<std::int16_t>(current.height)};
  bool keep[4] = {true, true, true, true};
  for (int i = 0; i < count; ++i) {
    // Even indices are horizontal and odd ones vertical. Elements 0 and 1 are positions, 2 and 3
    // are sizes. With two elements only left and top change.
    const auto code = SizeElement(values[i], i % 2 == 0 ? Axis::kHorizontal : Axis::kVertical, i >= 2);
    if (!code) return ReportFailure(kSizeSyntax);
    // An element equal to kPositionDefault leaves that field at its current pixel value.
    keep[i] = *code == kPositionDefault;
    if (!keep[i]) codes[i] = *code;
  }
  const Span horizontal = ResolveSpan(screen.width, codes[0], codes[2], Clamp::kNone);
  const Span vertical = ResolveSpan(screen.height, codes[1], codes[3], Clamp::kNone);
  // Reordered to match fields: left, top, width, height.
  const int resolved[4] = {horizontal.position, vertical.position, horizontal.size, vertical.size};
  for (int i = 0; i < 4; ++i) {
    if (!keep[i]) fields[i] = resolved[i];
  }
  if (windows.move_frame) windows.move_frame({fields[0], fields[1], fields[2], fields[3]});
  return true;
}

bool SetSize(const BuiltinCall& call) {
  const Value* value = ResolveAlias(call.Parameter(1));
  if (call.parameters != 2 || !ExpectRealArray(value)) return ReportFailure(kSizeSyntax);
  const int count = value->ElementCount();
  // One element sets the frame state; two or four move the frame; any other count, such as 3, is
  // refused.
  if (count != 1 && count != 2 && count != 4) return FailWithSyntax(kSizeElements, kSizeSyntax);
  double values[4] = {};
  {
    // The braces end the element lock before any window hook runs.
    LockedElements<double> data(value->array);
    if (!data) return false;
    for (int i = 0; i < count; ++i) values[i] = data[i];
  }
  if (count > 1) return MoveFrame(values, count);
  Value element;
  element.SetReal(values[0]);
  const auto state = GetLong(&element);
  // A single value must be the maximized, minimized or restore code.
  if (!state || (*state != kFrameMaximized && *state != kFrameMinimized && *state != kFrameRestore))
    return FailWithSyntax(kSizeState, kSizeSyntax);
  if (SystemWindows().show_frame) SystemWindows().show_frame(*state);
  return true;
}

bool SetIcon(const BuiltinCall& call) {
  if (call.parameters != 2) return ReportFailure(kIconSyntax);
  // The icon is read as a word and passed to the hook when one is set.
  const auto icon = GetWord(call.Parameter(1));
  if (!icon) return ReportFailure(kIconSyntax);
  if (SystemWindows().set_frame_icon) SystemWindows().set_frame_icon(*icon);
  return true;
}

}  // namespace

bool SetSystemValue(const BuiltinCall& call) {
  // Needs at least the selector and one value.
  if (call.parameters < 2) return ReportFailure(kSetSysSyntax);
  const auto which = GetShort(call.Parameter(0));
  if (!which) return false;
  // Extra values are refused before dispatch for the one-value selectors.
  if (TakesOneValue(*which) && call.parameters > 2) return FailWithSyntax(kOnlyOneValue);
  // Resolved once for the scalar setters; SetLog, SetSize and SetIcon read their parameters from
  // call themselves.
  const Value* value = ResolveAlias(call.Parameter(1));
  switch (*which) {
    case kSysLoadDir:
    case kSysMacroDir: return SetPathList(*which, value);
    case kSysOutputWidth:
    case kSysCenturySplit:
    case kSysFpError:
    case kSysCaseSensitive:
    case kSysPrintBest: return SetNumber(*which, value);
    case kSysDateFormat:
    case kSysAlphaFormat:
    case kSysRealFormat: return SetDefaultFormatValue(*which, value);
    case kSysSeparator: return SetSeparator(value);
    case kSysPrintLog:
    case kSysErrorLog: return SetLog(call, *which);
    case kSysSize: return SetSize(call);
    case kSysIcon: return SetIcon(call);
    default: return FailWithSyntax(kUnrecognizedWhich);
  }
}

}  // namespace mvn
