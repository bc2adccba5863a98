// The string built-ins: Asc, Chr$, Len, Left$, Right$, Mid$, String$,
// InStr, SubStr$, StrToNum, SPrint, and ClipGet and ClipSet.
#pragma once

#include <string>
#include <string_view>

namespace mvn {

void RegisterStringFunctions();

// The searches of InStr and SubStr$ under the _CaseSensitive rule.
// Position of the first match of `find` at or after `start`, or npos.
std::size_t FindText(std::string_view text, std::string_view find, std::size_t start);
// `text` with every match of `find` in text[start, start + length) replaced,
// left to right without overlapping; an empty `find` inserts `replace` once
// at `start`. A result that grows beyond the longest string is returned as
// soon as it does, unfinished.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replace,
                        std::size_t start, std::size_t length);

}  // namespace mvn
