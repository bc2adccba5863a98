// LOCAL, CLEAR and EXPORT: lists of names.
#include "core/call_frames.h"
#include "core/executor.h"
#include "core/name_cache.h"
#include "core/scanner_resolve.h"
#include "core/statements.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kLocalSyntaxMessage = 1474;   // "Syntax: LOCAL name1 [, ... nameN]"
constexpr int kClearNameMessage = 1487;     // "Expecting a name to CLEAR."
constexpr int kExportSyntaxMessage = 1511;  // "Syntax: EXPORT name1 [, ... nameN]"

// Calls `each` for every name of "name [, name ...]" up to the end of the
// line; anything else reports `syntax`.
template <typename Each>
bool ForEachName(ScannerState& state, int syntax, Each each) {
  NextToken(state);
  for (;;) {
    if (state.token != Token::kName) return ReportError(syntax) != 0;
    if (!each(state)) return false;
    if (state.token == Token::kEndOfLine) return true;
    if (state.token != Token::kComma) return ReportError(syntax) != 0;
    NextToken(state);
  }
}

}  // namespace

bool LocalStatement(ScannerState& state) {
  return ForEachName(state, kLocalSyntaxMessage, [](ScannerState& s) {
    if (DeclareName(s.TokenText(), CallDepth()) == nullptr) return false;
    NextToken(s);
    return true;
  });
}

bool ClearStatement(ScannerState& state) {
  return ForEachName(state, kClearNameMessage, [](ScannerState& s) {
    Value* value = ResolveName(s, LookupMode::kFindOnly);
    if (NextToken(s) == Token::kPeriod) {
      if (NextToken(s) != Token::kName) return ReportError(kClearNameMessage) != 0;
      value = value != nullptr ? LookupMember(ResolveAlias(value), s.TokenText(), false) : nullptr;
      NextToken(s);
    }
    if (value != nullptr) FreeSymbol(value);
    return ErrorStateClear();
  });
}

bool ExportStatement(ScannerState& state) {
  return ForEachName(state, kExportSyntaxMessage, [](ScannerState& s) {
    if (ProtectedMode()) {
      Value* value = ResolveName(s, LookupMode::kFindOrCreateGlobal);
      if (value == nullptr || !ExportSymbol(value)) return false;
    }
    NextToken(s);
    return true;
  });
}

}  // namespace mvn
