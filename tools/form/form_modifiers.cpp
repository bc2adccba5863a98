/*
 * Applies the modifiers that follow an item's parameters in a built-in call. TakeStyleModifier
 * reads an optional leading negative number as style bits, checked against AllowedItemStyles.
 * ApplyValueModifiers hands custom controls and tool items to their own handlers, and otherwise
 * walks the remaining modifiers with a ModifierReader. Check boxes and option buttons take a check
 * state and an option group, captions a text colour, and list and combo boxes a run of list
 * commands and strings. A rejected or unread modifier is reported with its position.
 */
#include "tools/form/form_modifiers.h"

#include <span>
#include <string>
#include <vector>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/colors.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "platform/kernel/find_file.h"
#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/reporting.h"
#include "tools/font/font_lists.h"
#include "tools/framework/form_tools.h"
#include "tools/form/form_custom.h"
#include "tools/form/form_items.h"
#include "tools/framework/form_tools.h"

namespace mvn {
namespace {

enum Message : int { kBadStyle = 1154, kBadModifier = 1155 };

enum ListCommand : int {
  kListFiles = 1,
  kListVars = 2,
  kListFams = 3,
  kListSelect = 4,
  kListInsert = 5,
  kListDelete = 6,
  kListFonts = 7,
  kListFontSizes = 8,
  kListPrinterFonts = 9,
  kListPrinterFontSizes = 10,
};

bool IsRealScalar(const Value* v) { return v && v->IsDataScalar() && v->IsRealType(); }
bool IsAlpha(const Value* v) { return v && v->IsData() && v->type == ElementType::kAlpha; }

// Reads modifiers left to right; `at` is the next one.
class ModifierReader {
 public:
  // Position adds the parameter count so errors count across the whole call: with 2 parameters and
  // the reader at modifier 0, the position is 3.
  ModifierReader(const BuiltinCall& call, int first) : call_(&call), at_(first) {}
  bool Done() const { return at_ >= call_->modifiers; }
  const Value* Peek() const { return call_->Modifier(at_); }
  const Value* Take() { return call_->Modifier(at_++); }
  int Index() const { return at_; }
  // The position among all parameters and modifiers, counted from 1.
  int Position() const { return call_->parameters + at_ + 1; }

 private:
  const BuiltinCall* call_;
  int at_;
};

// The modifier is consumed only when it is a real scalar; otherwise the reader stays put.
std::optional<int> TakeNumber(ModifierReader& reader) {
  if (!IsRealScalar(reader.Peek())) return std::nullopt;
  return GetLong(reader.Take());
}

// Adds every string of a scalar or of an alpha array's valid range; at
// `insert_at` (from 0) or at the end when it is below 0.
bool AddStrings(const FormItem& item, const Value* strings, int insert_at) {
  // insert_at advances after each insert, so an array's strings keep their order. A negative
  // message result counts as failure; strings already added stay.
  const ListMessages& list = ListMessagesOf(item);
  auto add = [&](std::string_view text) {
    const std::string entry(text);
    const auto pointer = reinterpret_cast<LPARAM>(entry.c_str());
    const LRESULT done = insert_at < 0 ? SendMessage(item.window, list.add, 0, pointer)
                                       : SendMessage(item.window, list.insert, insert_at++, pointer);
    return done >= 0;
  };
  if (!strings->IsArray()) return add(StringText(strings->string));
  for (int i = strings->array.first; i <= strings->array.last; ++i) {
    std::string_view text;
    if (!AlphaElement(*strings, i, text) || !add(text)) return false;
  }
  return true;
}

bool AddEntries(const FormItem& item, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries)
    if (SendMessage(item.window, ListMessagesOf(item).add, 0, reinterpret_cast<LPARAM>(entry.c_str())) < 0)
      return false;
  return true;
}

// The names of the files that match a DOS pattern, with those attributes.
std::vector<std::string> MatchingFiles(const std::string& pattern, unsigned attributes) {
  std::vector<std::string> names;
  DosFindData find;
  // The loop ends at the first nonzero status from DosFindFirst or DosFindNext.
  for (unsigned status = DosFindFirst(pattern.c_str(), attributes, &find); status == 0; status = DosFindNext(&find))
    names.push_back(find.found.name);
  return names;
}

// The names of the program's global variables (private names stay
// hidden): the data variables of an element type (integer form counts as
// real), or the families (variables with members).
std::vector<std::string> VariableNames(std::optional<int> element_type) {
  std::vector<std::string> names;
  for (SymbolIndex i = 1; i <= kSymbolCapacity; ++i) {
    const Symbol& symbol = SymbolAt(i);
    // Only global variables (level -1) are listed, scanning symbol indexes 1 to kSymbolCapacity
    // inclusive.
    if (symbol.kind != SymbolKind::kVariable || symbol.level != -1 || symbol.Name().starts_with("-")) continue;
    const Value* value = ValueAt(i);
    if (element_type) {
      if (!value->IsData()) continue;
      // Integer data counts as real, so asking for the real type lists integer variables too.
      const int type = value->type == ElementType::kInteger ? static_cast<int>(ElementType::kReal)
                                                             : static_cast<int>(value->type);
      if (type != *element_type) continue;
    } else if (symbol.first_member == 0) {
      continue;
    }
    names.emplace_back(symbol.Name());
  }
  return names;
}

std::optional<std::string> TakeString(ModifierReader& reader) {
  const Value* value = reader.Peek();
  if (!value || !value->IsDataScalar() || value->type != ElementType::kAlpha) return std::nullopt;
  reader.Take();
  return std::string(StringText(value->string));
}

std::vector<std::string> SizeTexts(const std::string& face, FontDevice device) {
  std::vector<std::string> sizes;
  for (int size : FontSizes(face, device)) sizes.push_back(std::to_string(size));
  return sizes;
}

// One list command (or a run of strings); false when it cannot be used.
bool ListCommandStep(const FormItem& item, ModifierReader& reader) {
  // A bare string or alpha array is appended at the end without any command number.
  if (IsAlpha(reader.Peek())) return AddStrings(item, reader.Take(), -1);
  const auto command = TakeNumber(reader);
  if (!command) return false;
  const ListMessages& list = ListMessagesOf(item);
  // The count taken before the command bounds select and delete; entries are counted from 1 in
  // modifiers and from 0 in messages.
  const auto count = static_cast<int>(SendMessage(item.window, list.count, 0, 0));
  switch (*command) {
    case kListSelect: {
      const auto entry = TakeNumber(reader);
      if (!entry || *entry < 1 || *entry > count) return false;
      SendMessage(item.window, list.select, *entry - 1, 0);
      return true;
    }
    case kListInsert: {
      const auto entry = TakeNumber(reader);
      if (!entry || *entry < 0 || *entry > 32767 || !IsAlpha(reader.Peek())) return false;
      // 0 or a number past the count appends: with 3 entries, 2 inserts at index 1 and 5 goes to
      // the end.
      const int at = *entry == 0 || *entry > count ? -1 : *entry - 1;
      return AddStrings(item, reader.Take(), at);
    }
    case kListDelete: {
      const auto entry = TakeNumber(reader);
      if (!entry || *entry < 1 || *entry > count) return false;
      SendMessage(item.window, list.remove, *entry - 1, 0);
      return true;
    }
    case kListFiles: {
      const auto attributes = TakeNumber(reader);
      if (!attributes || *attributes < 0 || *attributes > 0xFFFF) return false;
      const auto pattern = TakeString(reader);
      return pattern && AddEntries(item, MatchingFiles(*pattern, static_cast<unsigned>(*attributes)));
    }
    case kListVars: {
      const auto type = TakeNumber(reader);
      if (!type || *type < 0 || *type > 2) return false;
      return AddEntries(item, VariableNames(*type));
    }
    case kListFams:
      return AddEntries(item, VariableNames(std::nullopt));
    case kListFonts:
    case kListPrinterFonts:
      return AddEntries(item, FontFaceNames(*command == kListFonts ? FontDevice::kScreen : FontDevice::kPrinter));
    case kListFontSizes:
    case kListPrinterFontSizes: {
      const auto face = TakeString(reader);
      const FontDevice device = *command == kListFontSizes ? FontDevice::kScreen : FontDevice::kPrinter;
      return face && AddEntries(item, SizeTexts(*face, device));
    }
    default:
      return false;
  }
}

bool ApplyCheck(FormRecord& record, FormItem& item, ModifierReader& reader) {
  if (const Value* state = reader.Peek()) {
    if (!IsRealScalar(state)) return false;
    // Any nonzero value checks the button.
    const bool checked = *GetReal(reader.Take()) != 0;
    SendMessage(item.window, BM_SETCHECK, checked, 0);
    if (item.type == kItemOption && !reader.Done()) {
      const Value* group = reader.Peek();
      if (!IsRealScalar(group)) return false;
      const double g = *GetReal(group);
      // The group is rounded to the nearest integer and must be at least 1: 2.4 gives 2, 0.4 is
      // rejected. It is taken only when valid, so an error points at it.
      if (!(g >= 0.5 && g < 32767.5)) return false;
      reader.Take();
      item.group = static_cast<int>(g + 0.5);
    }
    // A checked option button is the only checked one of its group.
    if (item.type == kItemOption && checked) {
      for (const FormItem& other : record.items)
        if (other.window && other.window != item.window && other.type == kItemOption && other.group == item.group)
          SendMessage(other.window, BM_SETCHECK, 0, 0);
    }
  }
  return true;
}

// A caption's text colour in one of the three colour forms.
bool ApplyCaptionColor(FormItem& item, ModifierReader& reader, const BuiltinCall& call) {
  if (reader.Done()) return true;
  // Three colour modifiers are used when at least three remain, otherwise one; they are consumed
  // only when GetColor accepts them, and the background colour is kept.
  const int left = call.modifiers - reader.Index();
  const int take = left >= 3 ? 3 : 1;
  const std::span<Value* const> arguments(call.arguments + call.parameters + reader.Index(),
                                          static_cast<std::size_t>(take));
  const auto rgb = GetColor(arguments);
  if (!rgb) return false;
  for (int i = 0; i < take; ++i) reader.Take();
  ApplyItemColors(item, RGB(rgb->red, rgb->green, rgb->blue), item.back_color);
  return true;
}

}  // namespace

std::optional<int> TakeStyleModifier(const BuiltinCall& call, int type, int& next) {
  next = 0;
  const int allowed = AllowedItemStyles(type);
  const Value* first = call.Modifier(0);
  // A missing, non-real or non-negative first modifier, or a type without styles, gives style 0
  // and leaves next at 0, so the modifier is not consumed.
  if (allowed == 0 || !IsRealScalar(first)) return 0;
  double value = *GetReal(first);
  if (value >= 0) return 0;
  next = 1;
  // Values at or below -64 are shifted up by 64 and then rounded: -65 gives bits 1, -4.4 gives
  // bits 4. For an edit field, -3 asks for multi-line without a border.
  if (value <= -64) value += 64;
  const long bits = -static_cast<long>(value >= 0 ? value + 0.5 : value - 0.5);
  if (bits < 0 || (bits & ~static_cast<long>(allowed)) != 0) {
    ReportError(kBadStyle);
    return std::nullopt;
  }
  return static_cast<int>(bits);
}

bool ApplyValueModifiers(FormRecord& record, FormItem& item, const BuiltinCall& call, int first) {
  // Custom controls and tools return their handler's result without this function's failure
  // report.
  if (item.type == kItemCustom) return SendCustomValues(item, call, first);
  if (const FormToolMaker* tool = FormToolOfType(item.type); tool && tool->take_modifiers)
    return tool->take_modifiers(item.window, call, first);
  ModifierReader reader(call, first);
  bool ok = true;
  switch (item.type) {
    case kItemCheckBox:
    case kItemOption:
      ok = ApplyCheck(record, item, reader);
      break;
    case kItemCaptionLeft:
    case kItemCaptionRight:
    case kItemCaptionCenter:
      ok = ApplyCaptionColor(item, reader, call);
      break;
    case kItemListBox:
    case kItemComboBox:
    case kItemDropDownCombo:
    case kItemDropDownList: {
      const UINT count = ListMessagesOf(item).count;
      const LRESULT before = SendMessage(item.window, count, 0, 0);
      while (ok && !reader.Done()) {
        const int step = reader.Index();
        ok = ListCommandStep(item, reader);
        // A failed step rewinds the reader to where that command began, so the reported position
        // is the failing command's; commands already applied stay.
        if (!ok) reader = ModifierReader(call, step);
      }
      // The box is redrawn only when the number of entries changed.
      if (SendMessage(item.window, count, 0, 0) != before) InvalidateRect(item.window, nullptr, TRUE);
      break;
    }
    default:
      break;
  }
  // Success needs every modifier consumed; leftover modifiers on other types, such as buttons or
  // edit fields, fail at the first unread one.
  if (ok && reader.Done()) return true;
  return ReportFailure(kBadModifier, reader.Position());
}

}  // namespace mvn
