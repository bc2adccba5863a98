/*
 * Implements the string built-ins. Each one reaches StringFunction through the ranges registered
 * by RegisterStringFunctions, and StringFunction refuses any modifier before it switches on the
 * call id. Handlers copy their string arguments with ReadString. They turn the language's
 * one-based positions into zero-based offsets and write their text through SetResultText, which
 * checks the length limit before storing. InStr and SubStr$ share ReadStart, and they search
 * through FindText and ReplaceText, which compare bytes under the mask from CaseMask. Clipboard
 * and SPrint ids are passed on to ClipGet, ClipSet and SPrint.
 */
#include "library/string_functions.h"

#include <algorithm>
#include <optional>

#include "core/arguments.h"
#include "core/builtins.h"
#include "core/language_settings.h"
#include "core/scanner.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "library/clipboard_functions.h"
#include "library/sprint_function.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// Ids handled here. Each is registered as a range of one id in RegisterStringFunctions, and each
// must also appear in StringFunction's switch.
enum StringFunctionId : int {
  kAsc = 120,
  kChr = 121,
  kClipGet = 122,
  kClipSet = 123,
  kInStr = 124,
  kLeft = 125,
  kLen = 126,
  kMid = 127,
  kRight = 129,
  kSPrint = 130,
  kStringOf = 131,
  kStrToNum = 133,
  kSubStr = 134,
};

// Message numbers given to ReportFailure when a call has the wrong shape.
enum Message : int {
  kUnknownModifiers = 1025,
  kStrToNumSyntax = 1251,
  kMidSyntax = 1252,
  kStringOfSyntax = 1253,
  kInStrSyntax = 1256,
  kSubStrSyntax = 1257,
};

// The text of a string argument, copied: building the result may move the
// string heap under a view.
std::optional<std::string> ReadString(const Value* value) {
  if (!ExpectString(value)) return std::nullopt;
  return std::string(StringText(value->string));
}

// Checks the size before storing, so an overlong text from ReplaceText fails here and nothing is
// written. Returns false if either the size check or the store fails.
bool SetResultText(const BuiltinCall& call, std::string_view text) {
  if (!CheckStringSize(static_cast<long>(text.size()))) return false;
  return SetString(*call.result, text.data(), static_cast<int>(text.size()));
}

// An empty string gives 0. The first byte is read as unsigned, so byte 0xE9 gives 233, not -23.
bool Asc(const BuiltinCall& call) {
  const auto s = ReadString(call.Parameter(0));
  if (!s) return false;
  call.result->SetInteger(s->empty() ? 0 : static_cast<unsigned char>((*s)[0]));
  return true;
}

bool Chr(const BuiltinCall& call) {
  // Code 0 gives a one-byte string holding NUL, because the length is passed explicitly rather
  // than found by scanning.
  const auto code = GetRangedInt(call.Parameter(0), 0, 255, "ASCII value");
  if (!code) return false;
  const char c = static_cast<char>(*code);
  return SetResultText(call, std::string_view(&c, 1));
}

bool Len(const BuiltinCall& call) {
  if (!ExpectString(call.Parameter(0))) return false;
  // Reads the stored length directly; nothing is built, so no copy is needed.
  call.result->SetInteger(call.Parameter(0)->string.length);
  return true;
}

// Left$ and Right$: the count is limited to 0..L.
bool LeftOrRight(const BuiltinCall& call, bool left) {
  const auto s = ReadString(call.Parameter(0));
  if (!s) return false;
  const auto n = GetShort(call.Parameter(1));
  if (!n) return false;
  // A negative count becomes 0, and a count beyond the length becomes the length. For "abc" with 5
  // the whole string results; Right$("abc", 2) takes substr(1), giving "bc".
  const std::size_t count = std::min<std::size_t>(s->size(), std::max<int>(*n, 0));
  return SetResultText(call, left ? s->substr(0, count) : s->substr(s->size() - count));
}

bool Mid(const BuiltinCall& call) {
  if (call.parameters < 2 || call.parameters > 3) return ReportFailure(kMidSyntax);
  const auto s = ReadString(call.Parameter(0));
  // The start is read only when the string was read, so a failed string reaches the !start check
  // and reports kMidSyntax.
  const auto start = s ? GetShort(call.Parameter(1)) : std::nullopt;
  std::optional<std::int16_t> count;
  if (start && call.parameters == 3) {
    count = GetShort(call.Parameter(2));
    if (!count) return ReportFailure(kMidSyntax);
  }
  if (!start) return ReportFailure(kMidSyntax);
  const long length = static_cast<long>(s->size());
  // Converts the one-based start to an offset; a start of 0 or below acts as 1.
  const long begin = std::max<long>(*start - 1, 0);
  // With no count the slice runs to the end. For "abcdef", start 3 and count 2: begin 2, end 4,
  // giving "cd". A negative count makes end 0, which is at or below begin.
  long end = count ? std::max<long>(begin + *count, 0) : kMaxStringLength;
  end = std::min(end, length);
  // Also covers a start past the end: end is capped at the length, so begin is then at or beyond
  // end, and substr never gets an offset past the string.
  if (end <= begin) return SetResultText(call, {});
  return SetResultText(call, std::string_view(*s).substr(begin, end - begin));
}

bool StringOf(const BuiltinCall& call) {
  const auto n = GetRangedInt(call.Parameter(0), 0, kMaxStringLength, "String size");
  if (!n) return ReportFailure(kStringOfSyntax);
  const Value* fill = ResolveAlias(call.Parameter(1));
  // The fill must be a scalar that is neither undefined nor a date. ExpectScalar supplies its own
  // message, and the String$ syntax message follows it.
  if (fill == nullptr || !fill->IsDataScalar() || fill->type == ElementType::kDateTime) {
    ExpectScalar(fill);
    return ReportFailure(kStringOfSyntax);
  }
  std::string pattern;
  // A numeric fill is a byte code from 0 to 255, repeated n times.
  if (fill->IsRealType()) {
    const auto code = GetRangedInt(fill, 0, 255, "ASCII value");
    if (!code) return false;  // the byte code's own message alone
    pattern.assign(1, static_cast<char>(*code));
  } else {
    pattern = std::string(StringText(fill->string));
    // An empty string becomes a single NUL, so the modulo below never divides by zero. Longer
    // strings repeat whole: n 5 with "ab" gives "ababa".
    if (pattern.size() < 2) pattern.assign(1, pattern.empty() ? '\0' : pattern[0]);
  }
  std::string text(static_cast<std::size_t>(*n), '\0');
  for (std::size_t k = 0; k < text.size(); ++k) text[k] = pattern[k % pattern.size()];
  return SetResultText(call, text);
}

// The start position of InStr and SubStr$: start - 1, limited to 0..L.
std::optional<std::size_t> ReadStart(const Value* value, std::size_t length) {
  const auto start = GetShort(value);
  if (!start) return std::nullopt;
  // Start 0 gives 0; start 5 on a 3-byte text gives 3. An empty search text still matches at that
  // offset, so InStr then returns 4.
  return std::min<std::size_t>(std::max<int>(*start - 1, 0), length);
}

bool InStr(const BuiltinCall& call) {
  if (call.parameters < 2 || call.parameters > 3) return ReportFailure(kInStrSyntax);
  const auto text = ReadString(call.Parameter(0));
  // The search text is read only after the text, so either failure reports kInStrSyntax.
  const auto find = text ? ReadString(call.Parameter(1)) : std::nullopt;
  if (!find) return ReportFailure(kInStrSyntax);
  std::size_t start = 0;
  if (call.parameters == 3) {
    const auto b = ReadStart(call.Parameter(2), text->size());
    if (!b) return ReportFailure(kInStrSyntax);
    start = *b;
  }
  const std::size_t at = FindText(*text, *find, start);
  // Converts the offset to a one-based position, with 0 for no match. Searching "hello" for "l"
  // finds offset 2 and returns 3.
  call.result->SetInteger(at == std::string::npos ? 0 : static_cast<std::int32_t>(at + 1));
  return true;
}

bool SubStr(const BuiltinCall& call) {
  // Takes the source, the find text and the replacement, then an optional start and an optional
  // count.
  if (call.parameters < 3 || call.parameters > 5) return ReportFailure(kSubStrSyntax);
  std::optional<std::string> parts[3];
  for (int i = 0; i < 3; ++i) {
    parts[i] = ReadString(call.Parameter(i));
    if (!parts[i]) return ReportFailure(kSubStrSyntax);
  }
  const std::string& source = *parts[0];
  std::size_t start = 0;
  std::size_t length = source.size();
  if (call.parameters >= 4) {
    const auto b = ReadStart(call.Parameter(3), source.size());
    if (!b) return ReportFailure(kSubStrSyntax);
    start = *b;
    // With a start given, the region runs from the start to the end of the source.
    length = source.size() - start;
  }
  if (call.parameters == 5) {
    const auto n = GetShort(call.Parameter(4));
    if (!n) return ReportFailure(kSubStrSyntax);
    // A negative count gives an empty region. For "aXbXc", "X", "-", start 3, count 2, the region
    // is "bX", giving "aXb-c".
    length = std::min<std::size_t>(length, std::max<int>(*n, 0));
  }
  return SetResultText(call, ReplaceText(source, *parts[1], *parts[2], start, length));
}

// Bytes 1..32 and 128..255: signed bytes not above 32.
bool IsNumberSpace(char c) { return static_cast<signed char>(c) <= 32 && c != '\0'; }

bool StrToNum(const BuiltinCall& call) {
  if (call.parameters < 1 || call.parameters > 2) return ReportFailure(kStrToNumSyntax);
  const auto text = ReadString(call.Parameter(0));
  if (!text) return ReportFailure(kStrToNumSyntax);
  Value* fallback = call.Parameter(1);
  if (call.parameters == 2 && !ExpectScalar(fallback)) return ReportFailure(kStrToNumSyntax);

  std::string_view rest(*text);
  while (!rest.empty() && IsNumberSpace(rest.front())) rest.remove_prefix(1);
  // Only the first 255 bytes after the leading spaces are scanned, so text beyond them is never
  // checked.
  rest = rest.substr(0, 255);
  const std::size_t end = NumberEnd(rest, true);
  const bool only_space =
      std::all_of(rest.begin() + static_cast<long>(end), rest.end(), IsNumberSpace);
  // Accepted only when a number was found and only number spaces follow it. " 12.5 " gives 12.5;
  // "12x" falls back.
  if (end > 0 && only_space) {
    std::string_view number = rest.substr(0, end);
    const bool negative = number.front() == '-';
    // The sign is removed and reapplied afterwards, so DecimalToReal receives unsigned text.
    if (number.front() == '-' || number.front() == '+') number.remove_prefix(1);
    const double x = DecimalToReal(number);
    call.result->SetReal(negative ? -x : x);
    return true;
  }
  // Copies the fallback's resolved value into the result. A failed copy returns false.
  if (fallback != nullptr) return CopyValue(ResolveAlias(fallback), call.result) != nullptr;
  return true;  // the preset real 0 in integer form
}

bool StringFunction(const BuiltinCall& call) {
  // Applies to every id, including ClipGet, ClipSet and SPrint.
  if (call.modifiers > 0) return ReportFailure(kUnknownModifiers);
  switch (call.id) {
    case kAsc: return Asc(call);
    case kChr: return Chr(call);
    case kClipGet: return ClipGet(call);
    case kClipSet: return ClipSet(call);
    case kInStr: return InStr(call);
    case kLeft: return LeftOrRight(call, true);
    case kLen: return Len(call);
    case kMid: return Mid(call);
    case kRight: return LeftOrRight(call, false);
    case kSPrint: return SPrint(call);
    case kStringOf: return StringOf(call);
    case kStrToNum: return StrToNum(call);
    case kSubStr: return SubStr(call);
    // Reached only by an id that is registered but has no case in this switch.
    default: return ReportFailure(1026);
  }
}

// Only the bits in the mask are compared: with 0xFF, 'a' and 'A' differ; with a mask lacking 0x20,
// they compare equal.
bool SameByte(char a, char b, unsigned char mask) {
  return ((static_cast<unsigned char>(a) ^ static_cast<unsigned char>(b)) & mask) == 0;
}

// Does no bounds check, so callers must keep at + find.size() within text.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view find, unsigned char mask) {
  for (std::size_t i = 0; i < find.size(); ++i) {
    if (!SameByte(text[at + i], find[i], mask)) return false;
  }
  return true;
}

}  // namespace

std::size_t FindText(std::string_view text, std::string_view find, std::size_t start) {
  if (find.size() > text.size()) return std::string::npos;
  const unsigned char mask = CaseMask();
  // A start beyond the last possible match position runs no loop and returns npos.
  for (std::size_t at = start; at + find.size() <= text.size(); ++at) {
    if (MatchesAt(text, at, find, mask)) return at;
  }
  return std::string::npos;
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replace,
                        std::size_t start, std::size_t length) {
  // The text before start is copied unchanged. start must not exceed text.size(), which ReadStart
  // guarantees.
  std::string result(text.substr(0, start));
  if (find.empty()) {
    // An empty find inserts replace once at start and ignores length.
    result += replace;
    result += text.substr(start);
    return result;
  }
  const std::string_view region = text.substr(start, length);
  const unsigned char mask = CaseMask();
  std::size_t at = 0;
  // Scanning resumes after each match, so matches never overlap. In "aaa", finding "aa" replaces
  // once, giving "-a".
  while (at + find.size() <= region.size()) {
    if (MatchesAt(region, at, find, mask)) {
      result += replace;
      at += find.size();
      // Too long already: the caller refuses it, so stop before many
      // replacements make it huge.
      if (result.size() > static_cast<std::size_t>(kMaxStringLength)) return result;
    } else {
      // A byte that does not begin a match is copied, and the scan moves on by one byte.
      result += region[at++];
    }
  }
  // Appends the region's tail, which is shorter than find, and then the text after the region.
  result += region.substr(at);
  result += text.substr(start + region.size());
  return result;
}

void RegisterStringFunctions() {
  // Registers each id as a range of one, all handled by StringFunction.
  for (int id : {kAsc, kChr, kClipGet, kClipSet, kInStr, kLeft, kLen, kMid, kRight, kSPrint, kStringOf, kStrToNum, kSubStr})
    RegisterBuiltins(id, id, StringFunction, BuiltinKind::kFunction);
}

}  // namespace mvn
