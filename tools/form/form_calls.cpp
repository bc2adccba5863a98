/*
 * Implements the Form built-ins. RegisterFormCalls installs the custom control host, then routes
 * procedure IDs 150 to 156 to FormProcedure and the query range to FormFunction. FormNew creates a
 * Form window and makes it current. Every other procedure works on the current Form through
 * TakeCurrentForm, which has already reported when there is none. FormSetObject checks all its
 * parameters before it touches the Form, then replaces any item with the same ID. FormModifyObject
 * changes one existing item in a fixed order of steps. FormSetColor stores colours on the Form's
 * record. Control, select, query and print are shared tool calls driven by kFormCalls.
 */
#include "tools/form/form_calls.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "core/arguments.h"
#include "core/builtins.h"
#include "core/colors.h"
#include "core/strings.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/controls.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/reporting.h"
#include "tools/form/custom_control_host.h"
#include "tools/form/form_bitmap.h"
#include "tools/form/form_custom.h"
#include "tools/framework/form_tools.h"
#include "tools/form/form_events.h"
#include "tools/form/form_items.h"
#include "tools/form/form_modifiers.h"
#include "tools/form/form_print.h"
#include "tools/form/form_queries.h"
#include "tools/form/form_window.h"
#include "tools/framework/font_table.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

enum Message : int {
  kFontNotFound = 1136,
  kNewSyntax = 1142,
  kCannotCreate = 1143,
  kSelectSyntax = 1144,
  kSetObjectSyntax = 1148,
  kTypeNeither = 1149,
  kOddSizing = 1150,
  kUnknownType = 1151,
  kCannotCreateItem = 1152,
  kModifySyntax = 1157,
  kItemNotFound = 1158,
  kCloseAlone = 1159,
  kCannotClear = 1160,
  kCustomOnly = 1161,
  kUnknownAttribute = 1162,
  kSetColorSyntax = 1163,
  kQuerySyntax = 1164,
};

// RegisterBuiltins takes the range kFormControlId to kFormSetObjectId, so these IDs must stay
// contiguous and each one needs a case in FormProcedure.
enum ProcedureId : int {
  kFormControlId = 150,
  kFormModifyObjectId = 151,
  kFormNewId = 152,
  kFormSelectId = 153,
  kFormSetColorId = 154,
  kFormSetProcId = 155,
  kFormSetObjectId = 156,
};

// Values not listed here, such as 4 and 5, reach the default case in ModifyObject and are reported
// as unknown attributes.
enum Attribute : int {
  kAttribNone = 0,
  kAttribClose = 1,
  kAttribNormal = 2,
  kAttribGray = 3,
  kAttribClear = 6,
  kAttribCustomMessage = 7,
  kAttribSetFocus = 8,
  kAttribSetColor = 9,
};

enum ColorWhich : int { kColorBackground = 1, kColorItemBack = 2, kColorItemText = 3 };

// The upper bound for both Form numbers and item IDs; the lower bound is 1.
constexpr int kLastNumber = 32767;

// Every gsType value of the type table: the item types and the tools that
// can live in a Form.
bool ItemTypeListed(int type) {
  // A type missing from this list is reported as unknown. A listed type that ItemTypeKnown rejects
  // is reported as one that can't be created.
  static constexpr int kListed[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 21, 22, 23, 32, 64, 128, 256};
  return std::find(std::begin(kListed), std::end(kListed), type) != std::end(kListed);
}

const ToolCalls kFormCalls{
    .kind = kKindForm,
    .select_syntax = kSelectSyntax,
    .query_syntax = kQuerySyntax,
    .print = PrintFormToProgramDocument,
};

// FormNew(rsFormNum; asTitle, rsStyle)
bool NewForm(const BuiltinCall& call) {
  // Exactly one parameter, the number; the title and style are optional modifiers.
  if (call.parameters != 1 || call.modifiers > 2) return ReportFailure(kNewSyntax);
  const auto number = GetRangedInt(call.Parameter(0), 1, kLastNumber, "Form number");
  if (!number) return ReportFailure(kNewSyntax);
  std::string title;
  if (const Value* given = call.Modifier(0)) {
    if (!ExpectString(given)) return ReportFailure(kNewSyntax);
    title = std::string(StringText(given->string));
  }
  // An empty title, whether omitted or given as "", becomes a generated one, e.g. Form number 3
  // gets "Form 3".
  if (title.empty()) title = "Form " + std::to_string(*number);
  WORD style = kDefaultFormStyle;
  if (const Value* given = call.Modifier(1)) {
    const auto checked = GetToolStyle(given);
    if (!checked) return ReportFailure(kNewSyntax);
    style = *checked;
  }
  const HWND workspace = ToolWorkspace();
  // A Form with the same number is replaced without a close request.
  if (const HWND old = FindTool(kKindForm, *number, workspace)) SendMessage(workspace, WM_MDIDESTROY, old, 0);
  // Without a workspace no window is attempted and the call fails as a creation failure.
  const HWND form = workspace ? CreateFormWindow(workspace, *number, title, style) : 0;
  if (!form) return ReportFailure(kCannotCreate);
  SetCurrentTool(kKindForm, form);
  return true;
}

// The current Form with its record; nothing after reporting.
struct CurrentForm {
  HWND window = 0;
  FormRecord* record = nullptr;
};
// The record pointer is checked here, so callers can use both fields without checks of their own.
std::optional<CurrentForm> TakeCurrentForm() {
  const HWND form = CurrentToolOrReport(kKindForm);
  if (!form) return std::nullopt;
  FormRecord* record = FormRecordOf(form);
  if (!record) {
    ReportFatal(kFormRecordMissing);
    return std::nullopt;
  }
  return CurrentForm{form, record};
}

bool FormIsActive(HWND form) {
  // A Form is active when it is the workspace's active MDI child; focus changes are applied at
  // once only then.
  return static_cast<HWND>(SendMessage(ToolWorkspace(), WM_MDIGETACTIVE, 0, 0)) == form;
}

// Two or four position values from `first` on; the width and height are
// `_Default` when only two are given.
std::optional<ItemCodes> TakeRect(const BuiltinCall& call, int first, int count) {
  // A count other than 4 leaves width and height at kPositionDefault; callers pass only 2 or 4.
  ItemCodes codes{0, 0, kPositionDefault, kPositionDefault};
  const auto left = GetPosition(call.Parameter(first), Axis::kHorizontal);
  if (!left) return std::nullopt;
  const auto top = GetPosition(call.Parameter(first + 1), Axis::kVertical);
  if (!top) return std::nullopt;
  codes.left = *left;
  codes.top = *top;
  if (count == 4) {
    const auto width = GetSize(call.Parameter(first + 2), Axis::kHorizontal);
    if (!width) return std::nullopt;
    const auto height = GetSize(call.Parameter(first + 3), Axis::kVertical);
    if (!height) return std::nullopt;
    codes.width = *width;
    codes.height = *height;
  }
  return codes;
}

// FormSetObject(rsID, gsType, asText, [rsFont,] rsLeft, rsTop [, rsWidth, rsHeight][; mods])
bool SetObject(const BuiltinCall& call) {
  if (call.parameters < 5 || call.parameters > 8) return ReportFailure(kSetObjectSyntax);
  const auto id = GetRangedInt(call.Parameter(0), 1, kLastNumber, "Item ID");
  if (!id) return false;
  const Value* type_value = call.Parameter(1);
  // An alpha type names a custom control class; a numeric type must be a listed item or tool type.
  if (!type_value || !type_value->IsDataScalar() ||
      !(type_value->IsRealType() || type_value->type == ElementType::kAlpha)) {
    ReportError(kTypeNeither);
    return ReportFailure(kSetObjectSyntax);
  }
  if (!ExpectString(call.Parameter(2))) return false;
  ItemSpec spec;
  spec.id = *id;
  spec.text = std::string(StringText(call.Parameter(2)->string));
  // The optional font shifts the position values. With 6 parameters the font is parameter 3 and
  // positions start at 4, leaving 2 of them. With 7, the positions start at 3 and there are 4 of
  // them.
  const bool has_font = call.parameters == 6 || call.parameters == 8;
  if (has_font) {
    const auto number = GetShort(call.Parameter(3));
    if (!number) return false;
    // Font number 0 means the item keeps its default font, so it is not looked up.
    if (*number != 0) {
      spec.font = FontOfNumber(*number);
      if (!spec.font) {
        ReportError(kFontNotFound, *number);
        return ReportFailure(kOddSizing);
      }
    }
  }
  const int rect_first = has_font ? 4 : 3;
  const auto codes = TakeRect(call, rect_first, call.parameters - rect_first);
  if (!codes) return false;
  spec.codes = *codes;
  if (type_value->type == ElementType::kAlpha) {
    spec.type = kItemCustom;
    spec.class_name = std::string(StringText(type_value->string));
  } else {
    const auto type = GetLong(type_value);
    if (!type) return false;
    if (!ItemTypeListed(*type)) return ReportFailure(kUnknownType, *type);
    if (!ItemTypeKnown(*type)) return ReportFailure(kCannotCreateItem);
    spec.type = *type;
  }
  // The Form is fetched only after every parameter has been checked.
  const auto form = TakeCurrentForm();
  if (!form) return false;
  // Any item with this ID is destroyed and the item list compacted before the new item is built. A
  // failure from here on therefore leaves the ID without an item.
  DestroyItem(form->window, *form->record, spec.id);
  CompactItems(*form->record);
  int first_value = 0;
  // Also sets first_value, the modifier index that ApplyValueModifiers starts from.
  const auto style = TakeStyleModifier(call, spec.type, first_value);
  if (!style) return false;
  spec.style = *style;
  if (spec.type == kItemBitmap || spec.type == kItemBitmapButton) {
    // For bitmap items the text parameter is the bitmap file name; LoadBitmapFile has already
    // reported when it yields nothing.
    spec.bitmap = LoadBitmapFile(spec.text);
    if (!spec.bitmap) return false;
  }
  FormItem* item = CreateItem(form->window, *form->record, spec);
  if (!item) return ReportFailure(kCannotCreateItem);
  // The new item is destroyed again when its value modifiers or its custom control setup fail, so
  // no half-built item stays on the Form.
  if (!ApplyValueModifiers(*form->record, *item, call, first_value) ||
      (spec.type == kItemCustom && !FinishCustomControl(form->window, *item, spec.codes))) {
    DestroyItem(form->window, *form->record, spec.id);
    return false;
  }
  // A tool that knows its own size (a Board, once it has its template)
  // takes it for a `_Default` width or height.
  if (const FormToolMaker* tool = FormToolOfType(spec.type); tool && tool->natural_size &&
      (spec.codes.width == kPositionDefault || spec.codes.height == kPositionDefault)) {
    PlaceItem(form->window, *item, spec.codes, false);
  }
  ShowNewItem(form->window, *form->record, *item);
  // Focus goes to the first navigable item only when the Form is active and nothing in it has
  // focus yet.
  if (FormIsActive(form->window) && !form->record->focus_item) {
    FocusItem(form->window, FirstNavigableItem(*form->record));
  }
  return true;
}

// Edits lose their text, lists are reset through their own reset message and custom controls get
// kCustomClear. Any other item type is reported and returns false.
bool ClearItem(FormItem& item) {
  if (item.flags & kItemIsEdit) {
    SetWindowText(item.window, "");
  } else if (HasList(item)) {
    SendMessage(item.window, ListMessagesOf(item).reset, 0, 0);
  } else if (item.type == kItemCustom) {
    SendMessage(item.window, kCustomClear, 0, 0);
  } else {
    return ReportFailure(kCannotClear);
  }
  return true;
}

// FormModifyObject(rsID [, rsAttrib [, asText][, rsLeft, rsTop [, rsWidth, rsHeight]]][; mods])
bool ModifyObject(const BuiltinCall& call) {
  if (call.parameters < 1 || call.parameters > 7) return ReportFailure(kModifySyntax);
  const auto id = GetRangedInt(call.Parameter(0), 1, kLastNumber, "Item ID");
  if (!id) return false;
  int attribute = kAttribNone;
  if (call.parameters >= 2) {
    const auto given = GetShort(call.Parameter(1));
    if (!given) return false;
    attribute = *given;
  }
  // After the attribute: an odd count starts with the text; then 0, 2 or 4
  // position values.
  const int rest = std::max(call.parameters - 2, 0);
  // Worked example: 5 parameters leave rest = 3, so parameter 2 is the text followed by 2 position
  // values. With 1 parameter, rest is clamped to 0.
  const bool has_text = rest % 2 == 1;
  const int rect_count = rest - (has_text ? 1 : 0);
  if (rect_count == 6) return ReportFailure(kModifySyntax);
  if (has_text && !ExpectString(call.Parameter(2))) return false;
  std::optional<ItemCodes> codes;
  if (rect_count > 0) {
    codes = TakeRect(call, has_text ? 3 : 2, rect_count);
    if (!codes) return false;
  }
  const auto form = TakeCurrentForm();
  if (!form) return false;
  FormItem* item = FindItem(*form->record, *id);
  if (!item) return ReportFailure(kItemNotFound, *id);
  // A dropped-down list is closed before anything changes.
  if (item->flags & kItemIsCombo) SendMessage(item->window, CB_SHOWDROPDOWN, FALSE, 0);
  switch (attribute) {
    case kAttribNone:
    case kAttribNormal:
    case kAttribGray:
    case kAttribClear:
    case kAttribSetFocus:
    case kAttribSetColor:
      break;
    case kAttribClose:
      // Closing accepts only the ID and attribute: any further parameter or modifier is a syntax
      // error, and nothing else is applied.
      if (call.parameters > 2 || call.modifiers > 0) return ReportFailure(kCloseAlone);
      DestroyItem(form->window, *form->record, *id);
      return true;
    case kAttribCustomMessage:
      if (item->type != kItemCustom) return ReportFailure(kCustomOnly);
      // The whole call goes on to the custom control, which reads the rest of the parameters
      // itself.
      return SendCustomMessage(*item, call);
    default:
      return ReportFailure(kUnknownAttribute);
  }
  // The steps run in a fixed order: gray or enable, clear, colours, text, position, modifiers,
  // then focus. A failed clear stops the call before the text or position changes.
  if (attribute == kAttribNormal || attribute == kAttribGray) GrayItem(*form->record, *item, attribute == kAttribGray);
  if (attribute == kAttribClear && !ClearItem(*item)) return false;
  // The colours are the ones FormSetColor stored on the record for item background and item text.
  if (attribute == kAttribSetColor) ApplyItemColors(*item, form->record->item_text, form->record->item_back);
  if (has_text) SetWindowText(item->window, std::string(StringText(call.Parameter(2)->string)).c_str());
  if (codes) PlaceItem(form->window, *item, *codes, true);
  if (!ApplyValueModifiers(*form->record, *item, call, 0)) return false;
  if (attribute == kAttribSetFocus) {
    if (FormIsActive(form->window)) {
      FocusItem(form->window, item->window);
    } else {
      // On an inactive Form the item is only remembered, to receive focus when the Form becomes
      // active.
      form->record->focus_item = item->window;
    }
  }
  return true;
}

// FormSetColor(rsColor | rvRGB | rsR, rsG, rsB [; rsWhich])
bool SetColor(const BuiltinCall& call) {
  // One parameter gives a colour number or RGB value; three give red, green and blue.
  if (call.modifiers > 1 || (call.parameters != 1 && call.parameters != 3)) return ReportFailure(kSetColorSyntax);
  int which = kColorBackground;
  if (const Value* given = call.Modifier(0)) {
    const auto number = GetLong(given);
    if (!number) return false;
    if (*number < kColorBackground || *number > kColorItemText) return ReportFailure(kSetColorSyntax);
    which = *number;
  }
  const auto rgb = GetColor(std::span<Value* const>(call.arguments, static_cast<std::size_t>(call.parameters)));
  if (!rgb) return false;
  const auto form = TakeCurrentForm();
  if (!form) return false;
  const COLORREF color = RGB(rgb->red, rgb->green, rgb->blue);
  switch (which) {
    case kColorBackground:
      // The record owns its background brush, so the old one is deleted before it is replaced.
      if (form->record->background) DeleteObject(form->record->background);
      form->record->background = CreateSolidBrush(color);
      InvalidateRect(form->window, nullptr, TRUE);
      break;
    // Item colours are only stored here; nothing is repainted, and items take them when
    // FormModifyObject applies kAttribSetColor.
    case kColorItemBack: form->record->item_back = color; break;
    default: form->record->item_text = color; break;
  }
  return true;
}

bool FormProcedure(const BuiltinCall& call) {
  // An ID outside the registered range falls to the default and fails without a report.
  switch (call.id) {
    case kFormControlId: return ControlToolCall(call, kFormCalls);
    case kFormModifyObjectId: return ModifyObject(call);
    case kFormNewId: return NewForm(call);
    case kFormSelectId: return SelectToolCall(call, kFormCalls);
    case kFormSetColorId: return SetColor(call);
    case kFormSetProcId:
      // FormSetProc accepts no modifiers; NoModifiers reports otherwise.
      if (!NoModifiers(call)) return false;
      return SetProcCall(call, kKindForm, 0);
    case kFormSetObjectId: return SetObject(call);
    default: return false;
  }
}

bool FormFunction(const BuiltinCall& call) {
  if (call.id == kFormQueryId) return QueryToolCall(call, kFormCalls);
  return FormQueryFunction(call);
}

}  // namespace

void RegisterFormCalls() {
  // The host is installed before the built-ins are registered, so a FormSetObject naming a custom
  // control class already finds the hooks in place.
  InstallCustomControlHost();
  RegisterBuiltins(kFormControlId, kFormSetObjectId, FormProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kFormQueryId, kFormWaitId, FormFunction, BuiltinKind::kFunction);
}

}  // namespace mvn
