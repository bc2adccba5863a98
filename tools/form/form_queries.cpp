/*
 * Answers FormQNum, FormQObject and FormQStr for the current Form, and routes FormQUnique and
 * FormWait, through the switch in FormQueryFunction. Each query checks its argument count and
 * modifiers, takes rsID in 1..32767, then finds the Form's record; a Form without one is fatal.
 * Values are read by sending messages to the item's window. An ID with no live item is not an
 * error: the answer becomes -2, a mostly zero array, or empty text.
 */
#include "tools/form/form_queries.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/arguments.h"
#include "core/arrays.h"
#include "core/position_resolve.h"
#include "core/strings.h"
#include "library/numeric_results.h"
#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/form/form_custom.h"
#include "tools/form/form_items.h"
#include "tools/form/form_record.h"
#include "tools/form/form_wait.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

enum Message : int { kQObjectSyntax = 1165, kQStrSyntax = 1166, kStartOnlyForLists = 1167 };

constexpr int kLastId = 32767;
// The highest index an array element can have.
constexpr int kLastIndex = 32767;

FormRecord* CurrentRecord(HWND* form) {
  *form = CurrentToolOrReport(kKindForm);
  if (!*form) return nullptr;
  FormRecord* record = FormRecordOf(*form);
  if (!record) ReportFatal(kFormRecordMissing);
  return record;
}

// Custom controls answer for themselves. A list gives its zero-based selection plus one, for
// example selection 2 gives 3, or 0 when nothing is selected. A check box or option gives 1 or 0,
// and any other item gives -1.
double ItemValue(const FormItem& item) {
  if (item.type == kItemCustom) return static_cast<double>(SendMessage(item.window, kCustomQueryValue, 0, 0));
  if (HasList(item)) {
    const LRESULT selected = SendMessage(item.window, ListMessagesOf(item).selected, 0, 0);
    return selected < 0 ? 0 : static_cast<double>(selected + 1);
  }
  if (item.flags & kItemHasValue) return SendMessage(item.window, BM_GETCHECK, 0, 0) ? 1 : 0;
  return -1;
}

// A negative length (no such entry) gives empty text. The buffer has one extra byte for the
// terminator, which the final resize drops.
std::string EntryText(const FormItem& item, int index) {
  const ListMessages& list = ListMessagesOf(item);
  const LRESULT length = SendMessage(item.window, list.text_length, index, 0);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(item.window, list.text, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::optional<int> TakeId(const BuiltinCall& call) {
  return GetRangedInt(call.Parameter(0), 1, kLastId, "Item ID");
}

// The item that rsID names in the current Form (nullptr when it has none);
// nothing after reporting.
std::optional<const FormItem*> TakeItem(const BuiltinCall& call) {
  const auto id = TakeId(call);
  if (!id) return std::nullopt;
  HWND form = 0;
  FormRecord* record = CurrentRecord(&form);
  if (!record) return std::nullopt;
  return FindItem(*record, *id);
}

// FormQNum(rsID)
bool QueryNumber(const BuiltinCall& call) {
  if (!NoModifiers(call)) return false;
  const auto item = TakeItem(call);
  if (!item) return false;
  call.result->SetReal(*item ? ItemValue(**item) : -2);
  return true;
}

// FormQObject([rsID])
bool QueryObject(const BuiltinCall& call) {
  if (call.parameters > 1) return ReportFailure(kQObjectSyntax);
  if (!NoModifiers(call)) return false;
  std::optional<int> id;
  if (call.parameters == 1) {
    id = TakeId(call);
    if (!id) return false;
  }
  HWND form = 0;
  FormRecord* record = CurrentRecord(&form);
  if (!record) return false;
  const FormItem* item = nullptr;
  if (id) {
    item = FindItem(*record, *id);
  } else {
    // With no ID, the focus is first pulled onto the Form if it lies outside. Then the walk climbs
    // from the focus window through its parents until it meets an item's window or the Form, so a
    // window inside an item counts as that item.
    if (!IsChild(form, GetFocus()) && GetFocus() != form) SetFocus(form);
    for (HWND h = GetFocus(); h && h != form && !item; h = GetParent(h)) item = ItemOfWindow(*record, h);
  }
  // Element 7 keeps -2 when there is no item, the same as FormQNum; element 6 is 3 for a grayed
  // item, else 2.
  double described[9] = {0, 0, 0, 0, 0, 0, 0, -2, 0};
  if (item) {
    const RECT r = ItemRect(item->window);
    described[0] = item->id;
    described[1] = item->type;
    described[2] = PixelsToPositionValue(r.left);
    described[3] = PixelsToPositionValue(r.top);
    described[4] = PixelsToPositionValue(r.right - r.left);
    described[5] = PixelsToPositionValue(r.bottom - r.top);
    described[6] = (item->flags & kItemGrayed) ? 3 : 2;
    described[7] = ItemValue(*item);
    described[8] = item->window;
  }
  return MakeRealArrayOf(call.result, described);
}

// The entries rsStart.. of a list as an alpha array whose valid range
// starts at rsStart; past the end, one empty element.
bool ListEntries(const BuiltinCall& call, const FormItem& item) {
  const bool custom = item.type == kItemCustom;
  const int count =
      custom ? CustomStringCount(item) : static_cast<int>(SendMessage(item.window, ListMessagesOf(item).count, 0, 0));
  const auto start = GetLong(call.Parameter(1));
  if (!start) return false;
  // For example, with 5 entries and rsStart 2, first is 2 and wanted is 4, and an rsCount of 2
  // lowers wanted to 2. An rsCount of 0 or less, or one above what is left, changes nothing. An
  // rsStart of 0 or 7 makes first 6 and wanted 0, so only the empty element at index 6 is
  // returned.
  int first = *start <= 0 || *start > count ? count + 1 : static_cast<int>(*start);
  int wanted = count - first + 1;
  if (const Value* given = call.Parameter(2)) {
    const auto n = GetLong(given);
    if (!n) return false;
    if (*n > 0 && *n < wanted) wanted = static_cast<int>(*n);
  }
  std::vector<std::string> texts;
  if (custom) {
    texts = CustomStrings(item, first - 1, wanted);
  } else {
    for (int i = 0; i < wanted; ++i) texts.push_back(EntryText(item, first - 1 + i));
  }
  if (texts.empty()) {
    texts.emplace_back();
    // One past the end of a list of 32767 entries is no element index; the
    // empty element stays at the last index there is.
    first = std::min(first, kLastIndex);
  }
  if (!CheckElementCount(static_cast<long>(texts.size()))) return false;
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  const BlockHandle block = AlphaBlockOf(views);
  if (!block) return false;
  SetArrayBlock(call.result, ElementType::kAlpha, block, first, first + static_cast<int>(texts.size()) - 1);
  return true;
}

// FormQStr(rsID [, rsStart [, rsCount]])
bool QueryString(const BuiltinCall& call) {
  if (call.parameters < 1 || call.parameters > 3) return ReportFailure(kQStrSyntax);
  if (!NoModifiers(call)) return false;
  const auto taken = TakeItem(call);
  if (!taken) return false;
  const FormItem* item = *taken;
  std::string text;
  if (call.parameters >= 2) {
    // rsStart is refused for an unknown ID as well as for an item that is neither a list nor a
    // custom control.
    if (!item || !(HasList(*item) || item->type == kItemCustom)) return ReportFailure(kStartOnlyForLists);
    return ListEntries(call, *item);
  }
  // List boxes and drop-down lists give their selected entry's text, or empty text when nothing is
  // selected. Combo boxes and drop-down combos, like every other item, give their window text.
  if (item && HasList(*item) && item->type != kItemComboBox && item->type != kItemDropDownCombo) {
    const LRESULT selected = SendMessage(item->window, ListMessagesOf(*item).selected, 0, 0);
    if (selected >= 0) text = EntryText(*item, static_cast<int>(selected));
  } else if (item) {
    text = WindowTextOf(item->window);
  }
  return SetString(*call.result, text.data(), static_cast<int>(text.size()));
}

}  // namespace

bool FormQueryFunction(const BuiltinCall& call) {
  switch (call.id) {
    case kFormQNumId: return QueryNumber(call);
    case kFormQObjectId: return QueryObject(call);
    case kFormQStrId: return QueryString(call);
    case kFormQUniqueId:
      if (!NoModifiers(call)) return false;
      return UniqueToolNumberCall(call, kKindForm);
    case kFormWaitId: return FormWaitCall(call);
    // An unknown function ID fails here without a report.
    default: return false;
  }
}

}  // namespace mvn
