// The three process-wide format lists (alpha, real, date-time), each an
// alpha array indexed from 0. Entry 0 is the type's default format; the
// entries from 1 on are formats that programs bound to variables. A
// variable's format number, the attribute word of its symbol, selects its
// entry.
//
// Entries are only ever appended (until RESET rebuilds the lists), so a
// format number once given stays valid; a number beyond the list makes its
// variable use entry 0.
#pragma once

#include <string_view>

#include "core/value.h"

namespace mvn {

// A format read from a list is used only while it is shorter than this.
inline constexpr int kListedFormatLimit = 255;

// RESET with _SysVar: with `rebuild` (_Var as well) the lists become as at
// start-up; otherwise only their entries 0 are set back to the defaults.
// False after reporting when memory is short.
bool ResetFormatLists(bool rebuild);

// Copies entry `number` of the list of `type` (integer form uses the real
// list) with a NUL into the buffer and returns its length; -1 when there is
// no such entry or it is `size` characters or longer.
int FormatListEntry(ElementType type, int number, char* buffer, int size);

// Checks the format for the type (reporting the first error) and returns
// the number of an identical entry at 1 or later, or appends it and returns
// its new number; -1 after a reported failure.
int AddFormat(ElementType type, std::string_view text);
// The same without the check, for callers that have checked already; -1
// after a reported memory failure.
int FindOrAppendFormat(ElementType type, std::string_view text);

// Replaces entry 0 of the type's list (SetSys _AlphaFormat, _RealFormat,
// _DateFormat). False after reporting.
bool SetDefaultFormat(ElementType type, std::string_view text);

// A value's format number: its symbol's attribute word for a variable or
// member; 0 for a scratch.
int ValueFormatNumber(const Value* value);
void SetValueFormatNumber(Value* value, int number);

// Copies the format the value is printed with (its bound entry, or entry 0
// when that entry does not exist or does not fit) into the buffer and
// returns its length; -1 when neither fits.
int ValueFormatText(const Value* value, char* buffer, int size);

}  // namespace mvn
