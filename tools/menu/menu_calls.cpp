/*
 * Implements the Menu builtins. MenuNew creates a Menu tool and makes it current, MenuSelect picks
 * either a tool or a predefined menu, and MenuControl, MenuSetCmd and MenuSetProc act on whichever
 * is selected. The selection lives in two places: g_predefined for a predefined menu, and the
 * framework's current Menu tool otherwise. CurrentMenu reads g_predefined first, so every path
 * that selects a tool resets it to 0. Frame commands for program items and keys return through
 * MenuCommandEvent, which maps each one to a Menu and item and delivers the event.
 */
#include "tools/menu/menu_calls.h"

#include <optional>
#include <string>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/arrays.h"
#include "core/builtins.h"
#include "core/strings.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/menu/menu_bar.h"
#include "tools/menu/menu_items.h"
#include "tools/menu/menu_window.h"

namespace mvn {
namespace {

enum Message : int {
  kNewSyntax = 1286,
  kCannotCreate = 1287,
  kSelectSyntax = 1288,
  kNotFound = 1289,
  kControlSyntax = 1290,
  kClosePredefined = 1291,
  kSetCmdSyntax = 1292,
  kSetCmdPredefined = 1293,
  kSizesDiffer = 1294,
  kSetProcPredefined = 1301,
  kQuerySyntax = 1302,
  kNoneSelected = 1303,
  kNotInBar = 1304,
  kUnknownControl = 1395,
  kUnrecognizedAction = 1396,
};

enum ProcedureId : int {
  kMenuControlId = 160,
  kMenuNewId = 161,
  kMenuSelectId = 162,
  kMenuSetCmdId = 163,
  kMenuSetProcId = 164,
};
enum FunctionId : int { kMenuQId = 160, kMenuQUniqueId = 161 };

// This is the largest number MenuNew accepts. The Menu window reads its number back as a signed
// 16-bit word, and 0 marks a free slot in the item table.
constexpr int kLastMenuNumber = 32767;
constexpr int kMenuEventCode = 2048;

// A predefined menu chosen by MenuSelect (0: the current Menu tool, if any).
int g_predefined = 0;

// The current menu's number; nothing after reporting "No Menu is selected.".
std::optional<int> CurrentMenu() {
  if (g_predefined != 0) return g_predefined;
  if (const HWND tool = CurrentTool(kKindMenu)) return ToolNumber(tool);
  ReportError(kNoneSelected);
  return std::nullopt;
}

bool IsAlphaValue(const Value* value) { return value && value->type == ElementType::kAlpha && value->IsDefined(); }

// MenuNew(rsMenuNum; asTitle)
bool NewMenu(const BuiltinCall& call) {
  if (call.parameters != 1 || call.modifiers != 1) return ReportFailure(kNewSyntax);
  const auto number = GetRangedInt(call.Parameter(0), 1, kLastMenuNumber, "Menu number");
  if (!number) return false;
  const Value* title = call.Modifier(0);
  if (!IsAlphaValue(title) || title->IsArray()) return ReportFailure(kNewSyntax);
  const std::string text(StringText(title->string));
  const HWND workspace = ToolWorkspace();
  // An existing Menu with the same number is destroyed first. Its window procedure drops its
  // items, keys and bar entry before the new Menu is entered.
  if (const HWND old = FindTool(kKindMenu, *number, workspace)) DestroyWindow(old);
  const HWND tool = workspace ? CreateMenuTool(workspace, *number, text) : 0;
  if (!tool) return ReportFailure(kCannotCreate);
  g_predefined = 0;
  SetCurrentTool(kKindMenu, tool);
  return true;
}

// MenuSelect(rsMenuNum): -5..-1 the predefined menus.
bool SelectMenu(const BuiltinCall& call) {
  if (call.parameters != 1 || call.modifiers != 0) return ReportFailure(kSelectSyntax);
  const auto number = GetShort(call.Parameter(0));
  if (!number) return ReportFailure(kSelectSyntax);
  // Predefined numbers -5..-1 need no tool. The current Menu tool is left as it was, but
  // CurrentMenu now answers with the predefined number.
  if (IsPredefinedMenu(*number)) {
    g_predefined = *number;
    return true;
  }
  const HWND tool = FindTool(kKindMenu, *number, ToolWorkspace());
  if (!tool) return ReportFailure(kNotFound, *number);
  g_predefined = 0;
  SetCurrentTool(kKindMenu, tool);
  return true;
}

// MenuControl(_Show [; rsAfter]) | (_Hide) | (_Close)
bool ControlMenu(const BuiltinCall& call) {
  // The action is read before the current menu, so a bad action fails without the "No Menu is
  // selected." report.
  const auto action = GetShort(call.Parameter(0));
  if (!action) return false;
  const auto number = CurrentMenu();
  if (!number) return false;
  switch (*action) {
    case kControlShow: {
      if (call.modifiers > 1) return ReportFailure(kControlSyntax);
      std::optional<int> after;
      if (call.modifiers == 1) {
        const auto given = GetShort(call.Modifier(0));
        if (!given) return ReportFailure(kControlSyntax);
        after = *given;
      }
      // Predefined menus are in the table as well, so _Show and _Hide work on them; only a number
      // missing from the table fails here.
      if (!HasMenuEntry(*number)) return ReportFailure(kNotInBar);
      ShowMenuEntry(*number, after);
      return true;
    }
    case kControlHide:
      if (call.modifiers != 0) return ReportFailure(kControlSyntax);
      if (!HasMenuEntry(*number)) return ReportFailure(kNotInBar);
      HideMenuEntry(*number);
      return true;
    case kControlClose:
      if (call.modifiers != 0) return ReportFailure(kControlSyntax);
      if (IsPredefinedMenu(*number)) return ReportFailure(kClosePredefined);
      // WM_DESTROY in the Menu window procedure does the cleanup. The current tool is the Menu
      // here, because a nonzero g_predefined would have made the number predefined.
      DestroyWindow(CurrentTool(kKindMenu));
      return true;
    default:
      // An unknown action makes two reports: the specific message first, then the syntax message.
      ReportError(kUnknownControl);
      return ReportFailure(kControlSyntax);
  }
}

// One argument of MenuSetCmd, a scalar or an array read element by element.
class ItemArgument {
 public:
  explicit ItemArgument(const Value* value) : value_(value) {}
  bool given() const { return value_ != nullptr; }
  bool array() const { return value_ && value_->IsArray(); }
  const ArrayStorage& storage() const { return value_->array; }

  // An absent argument reads as 0, meaning no key change. A scalar real is truncated toward zero.
  // An array element is read at index minus the array's first index, so index runs over
  // first..last.
  std::optional<int> Number(int index) const {
    if (!value_) return 0;
    if (!value_->IsArray()) {
      const auto number = GetReal(value_);
      if (!number) return std::nullopt;
      return static_cast<int>(*number);
    }
    if (!value_->IsRealType()) return std::nullopt;
    LockedElements<double> data(value_->array);
    if (!data) return std::nullopt;
    return static_cast<int>(data[index - value_->array.first]);
  }
  std::string Text(int index) const {
    if (!value_) return {};
    if (!value_->IsArray()) return std::string(StringText(value_->string));
    return std::string(AlphaBlockElement(value_->array.block, index - value_->array.first));
  }

 private:
  const Value* value_;
};

// MenuSetCmd(rgID [, agText] [, rgKey] [; rgStyle])
bool SetCommands(const BuiltinCall& call) {
  const auto number = CurrentMenu();
  if (!number) return false;
  if (IsPredefinedMenu(*number)) return ReportFailure(kSetCmdPredefined);
  if (call.parameters < 1 || call.parameters > 3 || call.modifiers > 1) return ReportFailure(kSetCmdSyntax);
  const ItemArgument ids(call.Parameter(0));
  const Value* second = call.parameters >= 2 ? call.Parameter(1) : nullptr;
  // The second parameter's type decides its role: an alpha value is the text and anything else is
  // the key. Example: MenuSetCmd(ids, keys) with numeric keys sets keys and no text. With three
  // parameters the second must be text.
  const bool second_is_text = IsAlphaValue(second);
  if (call.parameters == 3 && !second_is_text) return ReportFailure(kSetCmdSyntax);
  const ItemArgument texts(second_is_text ? second : nullptr);
  const ItemArgument keys(call.parameters == 3 ? call.Parameter(2) : second_is_text ? nullptr : second);
  const ItemArgument styles(call.modifiers == 1 ? call.Modifier(0) : nullptr);
  if (!ids.given()) return ReportFailure(kSetCmdSyntax);
  // Arrays go together, element by element over one valid range.
  for (const ItemArgument* other : {&texts, &keys, &styles}) {
    if (!other->given()) continue;
    // Either every given argument is a scalar, or every one is an array with the same first and
    // last index. A scalar next to an array is refused.
    if (other->array() != ids.array()) return ReportFailure(kSizesDiffer);
    if (ids.array() && (other->storage().first != ids.storage().first || other->storage().last != ids.storage().last))
      return ReportFailure(kSizesDiffer);
  }
  const HMENU popup = MenuPopup(CurrentTool(kKindMenu));
  // Scalars run the loop once with index 0, which Number and Text ignore for values that are not
  // arrays.
  const int first = ids.array() ? ids.storage().first : 0;
  const int last = ids.array() ? ids.storage().last : 0;
  for (int index = first; index <= last; ++index) {
    const auto id = ids.Number(index);
    const auto key = keys.Number(index);
    // Without a style argument each item gets style 2, normal.
    const auto style = styles.given() ? styles.Number(index) : std::optional<int>(2);
    if (!id || !key || !style) return ReportFailure(kSetCmdSyntax);
    // Items are set one at a time, so a failure leaves the earlier elements already applied.
    if (!SetMenuItem(*number, popup, *id, texts.Text(index), *key, *style)) return false;
  }
  return true;
}

// MenuQ: the common queries; _Style and _Size mean nothing for a Menu.
std::optional<bool> QueryMenu(HWND, int action, Value*) {
  if (action == kQueryStyle || action == kQuerySize) return ReportFailure(kUnrecognizedAction);
  return std::nullopt;
}

const ToolCalls kMenuCalls{
    .kind = kKindMenu,
    .select_syntax = kSelectSyntax,
    .query_syntax = kQuerySyntax,
    .query = QueryMenu,
};

bool MenuProcedure(const BuiltinCall& call) {
  switch (call.id) {
    case kMenuControlId: return ControlMenu(call);
    case kMenuNewId: return NewMenu(call);
    case kMenuSelectId: return SelectMenu(call);
    case kMenuSetCmdId: return SetCommands(call);
    case kMenuSetProcId:
      // MenuSetProc is refused while a predefined menu is selected, and the same message is passed
      // on to the framework call.
      if (g_predefined != 0) return ReportFailure(kSetProcPredefined);
      return SetProcCall(call, kKindMenu, kSetProcPredefined);
    default: return false;
  }
}

bool MenuFunction(const BuiltinCall& call) {
  switch (call.id) {
    case kMenuQId: return QueryToolCall(call, kMenuCalls);
    case kMenuQUniqueId:
      if (!NoModifiers(call)) return false;
      return UniqueToolNumberCall(call, kKindMenu);
    default: return false;
  }
}

}  // namespace

void RegisterMenuCalls() {
  // Procedure ids 160..164 and function ids 160..161 are registered as ranges, and each is
  // dispatched by its switch on call.id.
  RegisterBuiltins(kMenuControlId, kMenuSetProcId, MenuProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kMenuQId, kMenuQUniqueId, MenuFunction, BuiltinKind::kFunction);
}

void MenuCommandEvent(unsigned command, bool help) {
  // A command outside the item table and the key range, a free slot, or an unbound key gives no
  // item.
  const auto item = ItemOfCommand(command);
  if (!item) return;
  const HWND tool = FindTool(kKindMenu, item->menu, ToolWorkspace());
  if (!tool) return;
  // A key does nothing for an item its menu shows grayed.
  if (command < kFirstItemCommand && ItemGrayed(MenuPopup(tool), *item)) return;
  // Help on an item is for the HelpSetProc procedure: with none registered,
  // nothing happens.
  if (help) {
    DeliverHelpEvent(tool, item->item);
    return;
  }
  // Any other choice reaches the tool as event 2048, carrying the item id.
  DeliverToolEvent(tool, {.code = kMenuEventCode, .item = item->item});
}

void ResetMenus() {
  // The predefined selection is cleared too, so CurrentMenu falls back to the current Menu tool.
  g_predefined = 0;
  ForgetAllMenuItems();
  // The Menus go with RESET's tools; the bar starts over now.
  ResetMenuBar();
}

}  // namespace mvn
