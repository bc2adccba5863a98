/*
 * Handles the Form's side of its exchange with custom controls, which runs through private
 * messages. After a control is created, FinishCustomControl reads the control's flags into the
 * item. The control's size answer then either fails the creation, keeps the current placement,
 * fills the Form, or gives a packed width and height for any dimension left at its default.
 * SendCustomValues and SendCustomMessage pass a call's modifiers to the control and report a zero
 * or negative answer as a refusal. CustomStringCount and CustomStrings read the control's strings
 * back, one message per string.
 */
#include "tools/form/form_custom.h"

#include <cstdint>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/arrays.h"
#include "core/strings.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// Message numbers given to the reporting calls.
enum Message : int {
  kCannotCreateItem = 1152,
  kBadModifier = 1155,
  kRefused = 1171,
  kCustomMessageArguments = 1172,
};

// Bits in the control's answer to kCustomQueryFlags.
enum CustomFlag : LRESULT { kNavigable = 1, kGrayed = 2, kStaysEnabled = 4 };
// The special answers to kCustomQuerySize; any other value holds the width in its low word and the
// height in its high word.
enum SizeAnswer : LRESULT { kSizeFailed = -1, kSizeKeep = -2, kSizeWholeForm = -3 };

// Only real-typed data scalars join a run of numbers; any other value ends the run.
bool IsNumber(const Value* v) { return v && v->IsDataScalar() && v->IsRealType(); }

// Reports the refusal and then the modifier's position, counted from 1 after the call's
// parameters: modifier 0 of a call with 2 parameters is reported as 3.
bool Refused(const BuiltinCall& call, int index) {
  ReportError(kRefused);
  return ReportFailure(kBadModifier, call.parameters + index + 1);
}

}  // namespace

bool FinishCustomControl(HWND form, FormItem& item, const ItemCodes& codes) {
  const LRESULT flags = SendMessage(item.window, kCustomQueryFlags, 0, 0);
  if (flags & kNavigable) item.flags |= kItemNavigable;
  // A grayed control loses navigability even when it also sets kNavigable.
  if (flags & kGrayed) item.flags = static_cast<WORD>((item.flags | kItemGrayed) & ~kItemNavigable);
  // kStaysEnabled removes kItemFollowsActivation, so the item is not enabled and disabled along
  // with the Form.
  if (flags & kStaysEnabled) item.flags &= static_cast<WORD>(~kItemFollowsActivation);
  const LRESULT size = SendMessage(item.window, kCustomQuerySize, 0, 0);
  if (size == kSizeFailed) return ReportFailure(kCannotCreateItem);
  if (size == kSizeKeep) return true;
  if (size == kSizeWholeForm) {
    RECT client{};
    GetClientRect(form, &client);
    // The control takes the Form's whole client area, starting at its top-left corner.
    MoveWindow(item.window, 0, 0, client.right, client.bottom, TRUE);
    return true;
  }
  const RECT now = ItemRect(item.window);
  // For example, the answer 0x00280064 with a default width and height gives 100 by 40; a width
  // the program gave keeps the window's current width.
  const int width = codes.width == kPositionDefault ? LOWORD(static_cast<std::uintptr_t>(size)) : now.right - now.left;
  const int height =
      codes.height == kPositionDefault ? HIWORD(static_cast<std::uintptr_t>(size)) : now.bottom - now.top;
  // Placed again with its own size, as the program's position asks.
  ItemCodes sized = codes;
  sized.width = static_cast<std::int16_t>(width);
  sized.height = static_cast<std::int16_t>(height);
  PlaceItem(form, item, sized, false);
  return true;
}

bool SendCustomValues(const FormItem& item, const BuiltinCall& call, int first) {
  // The index moves forward either inside a run of numbers or at the end of the loop, so each
  // modifier is sent once.
  for (int at = first; at < call.modifiers;) {
    const Value* value = call.Modifier(at);
    if (IsNumber(value)) {
      // A run of numbers goes in one message.
      std::vector<std::int32_t> numbers;
      const int run = at;
      while (at < call.modifiers && IsNumber(call.Modifier(at))) numbers.push_back(*GetLong(call.Modifier(at++)));
      const LRESULT answer = SendMessage(item.window, kCustomSetNumbers, numbers.size(),
                                         reinterpret_cast<LPARAM>(numbers.data()));
      // A zero or negative answer is a refusal, and minus the answer is the offset inside the run:
      // an answer of -2 for a run that starts at modifier 3 points to modifier 5.
      if (answer <= 0) return Refused(call, run + static_cast<int>(-answer));
      continue;
    }
    // A modifier that is neither a number nor alpha data is a bad modifier.
    if (!value || !value->IsData() || value->type != ElementType::kAlpha) return ReportFailure(kBadModifier, call.parameters + at + 1);
    if (!value->IsArray()) {
      const std::string text(StringText(value->string));
      // A single string goes with wParam 0; a zero answer means the control refused it.
      if (!SendMessage(item.window, kCustomSetString, 0, reinterpret_cast<LPARAM>(text.c_str()))) return Refused(call, at);
    } else {
      // Each element goes with its own index as wParam, from array.first through array.last.
      for (int i = value->array.first; i <= value->array.last; ++i) {
        std::string_view element;
        AlphaElement(*value, i, element);
        // Copying into a std::string gives the control a NUL-terminated text.
        const std::string text(element);
        if (!SendMessage(item.window, kCustomSetString, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str())))
          return Refused(call, at);
      }
    }
    ++at;
  }
  return true;
}

bool SendCustomMessage(const FormItem& item, const BuiltinCall& call) {
  // A message number, a wParam and an lParam are all required.
  if (call.modifiers < 3) return ReportFailure(kCustomMessageArguments);
  // The number is read in the signed 16-bit range and later sent as its unsigned 16-bit pattern,
  // so -1 is sent as message 65535.
  const auto msg = GetRangedInt(call.Modifier(0), -32768, 32767, "rsMsg");
  if (!msg) return false;
  const auto wparam = GetRangedInt(call.Modifier(1), 0, 65535, "rsWParam");
  if (!wparam) return false;
  const Value* given = call.Modifier(2);
  LPARAM lparam = 0;
  std::string text;
  if (given && given->IsArray()) {
    // An array goes as a pointer to its data.
    LockedElements<std::byte> data(given->array);
    // The locked elements stay in scope for the whole synchronous send.
    lparam = reinterpret_cast<LPARAM>(&data[0]);
    const LRESULT answer = SendMessage(item.window, static_cast<UINT>(static_cast<std::uint16_t>(*msg)),
                                       static_cast<WPARAM>(*wparam), lparam);
    return answer != 0 || ReportFailure(kRefused);
  }
  // An alpha scalar goes as a pointer to a NUL-terminated copy; that copy lives outside this
  // branch, so it lasts until after the send.
  if (given && given->IsDataScalar() && given->type == ElementType::kAlpha) {
    text = std::string(StringText(given->string));
    lparam = reinterpret_cast<LPARAM>(text.c_str());
  } else if (given && given->type == ElementType::kInteger) {
    // An integer value goes as it is, with no conversion.
    lparam = given->integer;
  } else {
    // Any other value is converted by GetLong, and a failed conversion ends the call with false.
    const auto number = GetLong(given);
    if (!number) return false;
    lparam = *number;
  }
  const LRESULT answer =
      SendMessage(item.window, static_cast<UINT>(static_cast<std::uint16_t>(*msg)), static_cast<WPARAM>(*wparam), lparam);
  return answer != 0 || ReportFailure(kRefused);
}

int CustomStringCount(const FormItem& item) {
  return static_cast<int>(SendMessage(item.window, kCustomStringCount, 0, 0));
}

std::vector<std::string> CustomStrings(const FormItem& item, int first, int count) {
  std::vector<std::string> strings;
  for (int i = first; i < first + count; ++i) {
    // The length does not count the terminator; a negative answer is treated as 0.
    const LRESULT length = SendMessage(item.window, kCustomStringLength, static_cast<WPARAM>(i), 0);
    // The buffer has one more byte for the terminator and is then cut back to the length: an
    // answer of 5 gives a buffer of 6 and a string of 5.
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendMessage(item.window, kCustomGetString, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    strings.push_back(std::move(text));
  }
  return strings;
}

}  // namespace mvn
