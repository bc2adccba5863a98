/*
 * Binds a named data variable to a format and reads a value's format back as a string. SetFormat
 * validates the text against the variable's type and finds or appends it in that type's list. The
 * variable then stores the number of the entry, with 0 when no format is given. QFormat copies the
 * format text of a data value into the result.
 */
#include "library/format_builtins.h"

#include <array>
#include <string>

#include "core/arguments.h"
#include "core/strings.h"
#include "library/format_lists.h"
#include "library/format_validate.h"
#include "runtime/reporting.h"

namespace mvn {

namespace {
constexpr int kSetFormatSyntax = 1773;
constexpr int kNoRoomForFormat = 1774;
constexpr int kNotDataVariable = 1775;
}  // namespace

bool SetFormatProcedure(const BuiltinCall& call) {
  // One or two parameters and no modifiers; anything else is reported as a syntax error.
  if (call.parameters < 1 || call.parameters > 2 || call.modifiers != 0) return ReportError(kSetFormatSyntax);
  Value* variable = call.Parameter(0);
  // Only a named data variable can carry a format. This case reports its own error and then the
  // syntax error.
  if (variable == nullptr || !variable->IsData() || !variable->IsNamed()) {
    ReportError(kNotDataVariable);
    return ReportError(kSetFormatSyntax);
  }
  int number = 0;
  if (Value* format = call.Parameter(1); format != nullptr) {
    if (!ExpectString(format)) return false;
    std::string text(StringText(format->string));
    if (!ValidateFormat(text, variable->type)) return false;
    // A negative number means the type's list had no room for a new format.
    number = FindOrAppendFormat(variable->type, text);
    if (number < 0) return ReportError(kNoRoomForFormat);
  } else if (call.parameters == 2) {
    return ReportError(kSetFormatSyntax);
  }
  // Number 0 is what a call without a format sets.
  SetValueFormatNumber(variable, number);
  return true;
}

bool QFormatFunction(const BuiltinCall& call) {
  Value* value = call.Parameter(0);
  if (!ExpectData(value)) return false;
  std::array<char, kListedFormatLimit + 1> text;
  // A negative length is treated as empty text.
  int length = ValueFormatText(value, text.data(), static_cast<int>(text.size()));
  return SetString(*call.result, text.data(), length < 0 ? 0 : length);
}

}  // namespace mvn
