// Names: the built-in names table decides what a name is; any other name is
// left for the symbol table.
#include "core/arguments.h"
#include "core/scanner.h"
#include "core/scanner_chars.h"
#include "core/scanner_internal.h"
#include "resources/name_hash.h"
#include "resources/names_table.h"

namespace mvn {

namespace {

// The fixed value of kSystemCCStyle.
constexpr std::int32_t kCCStyleValue = 65536;

}  // namespace

// Any number other than the three system values gives 0.
std::int32_t SystemValue(int which) {
  switch (which) {
    case kSystemHPxlPerInch: return ScreenPixelsPerInch(Axis::kHorizontal);
    case kSystemVPxlPerInch: return ScreenPixelsPerInch(Axis::kVertical);
    case kSystemCCStyle: return kCCStyleValue;
    default: return 0;
  }
}

void ScanName(ScannerState& state, std::size_t position) {
  const std::string_view line = state.Line();
  std::size_t end = position;
  while (end < line.size() && ClassOf(line[end]) == CharClass::kName) ++end;
  const std::string_view name = line.substr(position, end - position);
  // One hash of the significant part of the name serves both the built-in lookup here and the
  // later symbol lookup.
  const std::uint16_t hash = NameHash(SignificantName(name));

  state.start = static_cast<std::uint16_t>(position);
  state.length = static_cast<std::uint16_t>(name.size());
  // The bucketed hash is what LookUpTokenName passes to LookupName and SymbolBucket.
  state.hash = static_cast<std::uint16_t>(NamesTableBucket(hash));

  const NameEntry* entry = FindBuiltinName(name, hash);
  if (entry == nullptr) {
    state.token = Token::kName;
    return;
  }
  switch (entry->class_code) {
    case kClassConstant:
      state.token = Token::kInteger;
      state.integer = entry->value;  // sign-extended from 16 bits
      break;
    case kClassSystemValue:
      // While tokenizing, a system value stays symbolic, so its number is taken when the statement
      // runs; otherwise the current value is substituted now.
      if ((state.flags & kScanTokenizing) != 0) {
        state.token = Token::kSystemValue;
        state.integer = entry->value;
      } else {
        state.token = Token::kInteger;
        state.integer = SystemValue(entry->value);
      }
      break;
    // A built-in name whose class is the end-of-line token makes the rest of the line a comment.
    case static_cast<std::uint16_t>(Token::kEndOfLine):
      EndLine(state);  // REM
      break;
    default:
      // Keywords, built-in functions and procedures, SetProc procedures.
      state.token = static_cast<Token>(entry->class_code);
      state.builtin_value = entry->value;
      break;
  }
}

}  // namespace mvn
