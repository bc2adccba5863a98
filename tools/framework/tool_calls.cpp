/*
 * Implements the Select, Q, QUnique and Control procedures shared by the tool kinds. Each entry
 * point reads its parameters and modifiers through the core argument helpers, then finds the tool
 * by number in the workspace or in a Form. For Q and Control, the action is first offered to the
 * kind's own handler; QueryCommon or ControlCommon runs only when that handler returns nothing.
 * Failures detected here are reported through ReportError or ReportFailure before false is
 * returned.
 */
#include "tools/framework/tool_calls.h"

#include <string>

#include "core/arguments.h"
#include "core/arrays.h"
#include "core/position_resolve.h"
#include "core/strings.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/framework/font_table.h"
#include "tools/framework/tool_kinds.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

enum Message : int {
  kUnknownModifiers = 1025,
  kFontNotFound = 1136,
  kBadStyle = 1390,
  kFrameMix = 1391,
  kNotFound = 1392,
  kNotFoundInForm = 1393,
  kTooManyModifiers = 1394,
  kUnknownControl = 1395,
  kUnrecognizedAction = 1396,
  kSelectedModifiers = 1397,
  kNotForFormItem = 1398,
  kCannotMinimize = 1399,
  kCannotMaximize = 1400,
  kSizeSyntax = 1401,
  kSetFontSyntax = 1402,
  kTabsOnlyOnLogs = 1404,
  kBadPrintFlags = 1405,
  kPrintSyntax = 1406,
  kEveryNumberInUse = 1407,
};

// Where a tool with that Form number lives: the workspace for 0, else the
// Form's window (0 when there is no such Form).
HWND Container(int form) {
  return form == 0 ? ToolWorkspace() : FindTool(kKindForm, form, ToolWorkspace());
}

bool SetText(Value* result, const std::string& text) {
  return SetString(*result, text.data(), static_cast<int>(text.size()));
}

bool QueryCommon(HWND tool, const ToolCalls& kind, int action, const BuiltinCall& call) {
  Value* result = call.result;
  switch (action) {
    case kQueryExists:
      // Exists answers from the lookup alone: tool is 0 when QueryToolCall found no such tool.
      result->SetInteger(tool ? 1 : 0);
      return true;
    case kQuerySelected: {
      // QueryToolCall skips the lookup for Selected even when modifiers are given, so any
      // modifiers are refused here.
      if (call.modifiers > 0) return ReportFailure(kSelectedModifiers);
      const HWND current = CurrentTool(kind.kind);
      if (!current) {
        result->SetInteger(0);
        return true;
      }
      // Kinds that cannot be placed in a Form answer a single number. Placeable kinds answer a
      // two-element array: the tool number, then its Form's number, or 0 when ToolForm gives no
      // Form.
      if (!KindInfo(kind.kind).placeable) {
        result->SetInteger(ToolNumber(current));
        return true;
      }
      const HWND form = ToolForm(current);
      const double selected[] = {static_cast<double>(ToolNumber(current)),
                                 static_cast<double>(form ? ToolNumber(form) : 0)};
      return MakeRealArrayOf(result, selected);
    }
    case kQueryStyle:
      // Only the style bits of the flags word are answered; a missing tool answers 0.
      result->SetInteger(tool ? GetWindowWord(tool, kToolFlags) & kToolStyleMask : 0);
      return true;
    case kQuerySize: {
      // A missing tool gives a zero rectangle, so all four values are converted from 0.
      const RECT r = tool ? ToolRect(tool) : RECT{};
      const double size[] = {PixelsToPositionValue(r.left), PixelsToPositionValue(r.top),
                             PixelsToPositionValue(r.right - r.left), PixelsToPositionValue(r.bottom - r.top)};
      return MakeRealArrayOf(result, size);
    }
    case kQueryTitle:
      return SetText(result, tool ? WindowTextOf(tool) : std::string());
    case kQueryHwnd:
      result->SetInteger(tool);
      return true;
    default:
      // An unknown action reports two messages: first the unrecognized action, then the kind's
      // syntax.
      ReportError(kUnrecognizedAction);
      return ReportFailure(kind.query_syntax);
  }
}

void DestroyTool(HWND tool) {
  // Top-level tools are MDI children and are destroyed through the workspace with WM_MDIDESTROY;
  // tools inside a Form are destroyed as plain child windows.
  if (IsTopLevelTool(tool)) {
    SendMessage(ToolWorkspace(), WM_MDIDESTROY, tool, 0);
  } else {
    DestroyWindow(tool);
  }
}

// _Size: two or four position values.
bool SizeTool(HWND tool, const BuiltinCall& call) {
  // With two modifiers, only left and top are set, so width and height stay not given for
  // PlaceTool.
  if (call.modifiers != 2 && call.modifiers != 4) return ReportFailure(kSizeSyntax);
  ToolRectCodes codes;
  codes.left = GetPosition(call.Modifier(0), Axis::kHorizontal);
  if (!codes.left) return false;
  codes.top = GetPosition(call.Modifier(1), Axis::kVertical);
  if (!codes.top) return false;
  if (call.modifiers == 4) {
    codes.width = GetSize(call.Modifier(2), Axis::kHorizontal);
    if (!codes.width) return false;
    codes.height = GetSize(call.Modifier(3), Axis::kVertical);
    if (!codes.height) return false;
  }
  PlaceTool(tool, codes);
  return true;
}

// _SetFont: Font number 0 is the default font.
bool SetFont(HWND tool, const ToolCalls& kind, const BuiltinCall& call) {
  if (!kind.set_font) return ReportFailure(kUnknownControl);
  if (call.modifiers != 1) return ReportFailure(kSetFontSyntax);
  // Font number 0 yields the default font through FontOfNumber, so it fails only when no default
  // font exists.
  const auto number = GetShort(call.Modifier(0));
  if (!number) return false;
  const HFONT font = FontOfNumber(*number);
  if (!font) return ReportFailure(kFontNotFound, *number);
  kind.set_font(tool, font);
  return true;
}

// _Print: [rsFlags] [rsLeft, rsTop [, rsWidth, rsHeight]]; an odd count
// of modifiers starts with the flags. Omitted values are _Default.
bool PrintToolCall(HWND tool, const ToolCalls& kind, const BuiltinCall& call) {
  if (call.modifiers > 5) return ReportFailure(kPrintSyntax);
  if (!kind.print) return ReportFailure(kUnknownControl);
  int flags = 0;
  int next = 0;
  // An odd count means the first modifier is the flags. With 3 modifiers, flags is modifier 0 and
  // left and top are modifiers 1 and 2; with 4, there are no flags and all four give the area.
  if (call.modifiers % 2 == 1) {
    const auto given = GetShort(call.Modifier(next++));
    if (!given) return false;
    // _Default as the flags leaves them at 0; any other value must lie in 0 to the kind's
    // max_print_flags.
    if (*given != kPositionDefault) flags = *given;
    if (flags < 0 || flags > KindInfo(kind.kind).max_print_flags) return ReportFailure(kBadPrintFlags);
  }
  ToolRectCodes area;
  // Because next removes the odd modifier, what remains is 0, 2 or 4 values.
  if (call.modifiers - next >= 2) {
    area.left = GetPosition(call.Modifier(next), Axis::kHorizontal);
    if (!area.left) return false;
    area.top = GetPosition(call.Modifier(next + 1), Axis::kVertical);
    if (!area.top) return false;
  }
  if (call.modifiers - next == 4) {
    area.width = GetSize(call.Modifier(next + 2), Axis::kHorizontal);
    if (!area.width) return false;
    area.height = GetSize(call.Modifier(next + 3), Axis::kVertical);
    if (!area.height) return false;
  }
  // _Default stays "not given", so that each kind's default applies.
  for (auto* code : {&area.left, &area.top, &area.width, &area.height}) {
    if (*code == kPositionDefault) code->reset();
  }
  return kind.print(tool, flags, area);
}

bool ControlCommon(HWND tool, const ToolCalls& kind, int action, const BuiltinCall& call) {
  // Maximize, Minimize, Restore and Size apply only to top-level tools; Close, Show, Hide, SetFont
  // and Print also work on Form items.
  const bool top = IsTopLevelTool(tool);
  switch (action) {
    case kControlClose:
      if (!NoModifiers(call)) return false;
      DestroyTool(tool);
      return true;
    case kControlShow:
      if (!NoModifiers(call)) return false;
      ShowTool(tool, kind.place_automatically);
      return true;
    case kControlHide:
      if (!NoModifiers(call)) return false;
      HideTool(tool);
      return true;
    case kControlMaximize:
    case kControlMinimize:
    case kControlRestore:
      if (!NoModifiers(call)) return false;
      if (!top) return ReportFailure(kNotForFormItem);
      if (action == kControlMaximize && !MaximizeTool(tool)) return ReportFailure(kCannotMaximize);
      if (action == kControlMinimize && !MinimizeTool(tool)) return ReportFailure(kCannotMinimize);
      if (action == kControlRestore) RestoreTool(tool);
      return true;
    case kControlSize:
      if (!top) return ReportFailure(kNotForFormItem);
      return SizeTool(tool, call);
    case kControlSetFont:
      return SetFont(tool, kind, call);
    case kControlSetTabs:
      // SetTabs always fails here; reaching the common handling means the kind's own control
      // handler did not take it.
      return ReportFailure(kTabsOnlyOnLogs);
    case kControlPrint:
      return PrintToolCall(tool, kind, call);
    default:
      return ReportFailure(kUnknownControl);
  }
}

}  // namespace

bool NoModifiers(const BuiltinCall& call) {
  // Yields true when there are no modifiers; otherwise it reports and returns ReportFailure's
  // result.
  return call.modifiers == 0 || ReportFailure(kUnknownModifiers);
}

HWND CurrentToolOrReport(ToolKind kind) {
  const HWND tool = CurrentTool(kind);
  // The caller still has to check for 0; the report itself is made here with the kind's
  // none_selected message.
  if (!tool) ReportError(KindInfo(kind).none_selected);
  return tool;
}

std::optional<WORD> GetToolStyle(const Value* value) {
  const auto number = GetReal(value);
  if (!number) return std::nullopt;
  // The negated range test also rejects NaN, and because it is checked first, the int cast only
  // sees values in 0..127. A value such as 3.5 then fails the whole-number test.
  if (!(*number >= 0 && *number <= 127) || *number != static_cast<int>(*number)) {
    ReportError(kBadStyle);
    return std::nullopt;
  }
  const auto style = static_cast<WORD>(*number);
  // Example: a style with both _Frame and _Title set is refused, as is _Frame with _Size.
  if ((style & kToolFrame) && (style & (kToolTitle | kToolSize))) {
    ReportError(kFrameMix);
    return std::nullopt;
  }
  return style;
}

bool SelectToolCall(const BuiltinCall& call, const ToolCalls& kind) {
  // Placeable kinds take an optional second parameter, the Form number; other kinds take only the
  // tool number.
  const int most = KindInfo(kind.kind).placeable ? 2 : 1;
  if (call.parameters < 1 || call.parameters > most) return ReportFailure(kind.select_syntax);
  if (!NoModifiers(call)) return false;
  const auto number = GetShort(call.Parameter(0));
  if (!number) return false;
  std::int16_t form = 0;
  if (call.parameters == 2) {
    const auto given = GetShort(call.Parameter(1));
    if (!given) return false;
    form = *given;
  }
  const HWND tool = FindTool(kind.kind, *number, Container(form));
  if (!tool) {
    const std::string name = ToolName(kind.kind, *number);
    // The report differs by whether a Form number was given; the Form version also names the Form.
    return form == 0 ? ReportFailure(kNotFound, name) : ReportFailure(kNotFoundInForm, name, form);
  }
  SetCurrentTool(kind.kind, tool);
  return true;
}

bool QueryToolCall(const BuiltinCall& call, const ToolCalls& kind) {
  // Scheduler queries take no modifiers; placeable kinds take a tool number and a Form number,
  // other kinds the tool number alone.
  const int most = kind.kind == kKindScheduler ? 0 : KindInfo(kind.kind).placeable ? 2 : 1;
  if (call.modifiers > most) {
    ReportError(kTooManyModifiers);
    return ReportFailure(kind.query_syntax);
  }
  const auto action = GetShort(call.Parameter(0));
  if (!action) return false;
  // Without modifiers, and always for Selected, the query is about the current tool, which may be
  // 0.
  HWND tool = CurrentTool(kind.kind);
  if (call.modifiers > 0 && *action != kQuerySelected) {
    const auto number = GetShort(call.Modifier(0));
    if (!number) return false;
    std::int16_t form = 0;
    if (call.modifiers == 2) {
      const auto given = GetShort(call.Modifier(1));
      if (!given) return false;
      form = *given;
    }
    // tool may be 0 here, and the kind handler and QueryCommon receive that 0, which _Exists
    // relies on.
    tool = FindTool(kind.kind, *number, Container(form));
  }
  if (kind.query) {
    // A handler that returns nothing falls through to the common actions; any value it returns,
    // true or false, is final.
    if (const auto done = kind.query(tool, *action, call.result)) return *done;
  }
  return QueryCommon(tool, kind, *action, call);
}

bool UniqueToolNumberCall(const BuiltinCall& call, ToolKind kind) {
  const auto number = NextFreeToolNumber(kind);
  // Nothing from NextFreeToolNumber means no free number is left; the kind's name goes into the
  // report.
  if (!number) return ReportFailure(kEveryNumberInUse, KindInfo(kind).name);
  call.result->SetInteger(*number);
  return true;
}

bool ControlToolCall(const BuiltinCall& call, const ToolCalls& kind) {
  // Control always acts on the current tool; with none selected, the kind's none-selected message
  // is reported and no action runs.
  const HWND tool = CurrentToolOrReport(kind.kind);
  if (!tool) return false;
  const auto action = GetShort(call.Parameter(0));
  if (!action) return false;
  if (kind.control) {
    if (const auto done = kind.control(tool, *action, call)) return *done;
  }
  return ControlCommon(tool, kind, *action, call);
}

}  // namespace mvn
