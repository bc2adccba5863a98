#include "core/scanner_resolve.h"

#include "core/token_cache.h"
#include "resources/name_hash.h"

namespace mvn {

Value* LookUpTokenName(ScannerState& state, LookupMode mode) {
  NameSlot* slot = CurrentNameSlot(state);
  if (slot != nullptr && mode != LookupMode::kDeclare) {
    if (Value* cached = CachedName(*slot, mode)) {
      state.resolved = cached;
      state.flags |= kScanResolved;
      return cached;
    }
  }
  const std::string_view name = SignificantName(state.TokenText());
  // The scanned hash is that of the plain name; while a protected source
  // runs, names are kept in their private form, whose hash differs.
  Value* value = ProtectedMode() ? LookupName(name, mode) : LookupName(name, state.hash, mode);
  if (value != nullptr) {
    state.resolved = value;
    state.flags |= kScanResolved;
    if (slot != nullptr) RememberName(*slot, value, mode, ProtectedMode() ? kAnyChain : SymbolBucket(state.hash));
  }
  return value;
}

Token ResolveProgramCall(ScannerState& state) {
  if (state.token != Token::kName) return state.token;
  const Value* value = ResolveName(state, LookupMode::kFindOnly);
  if (value != nullptr && value->IsDefined() && value->type == ElementType::kProcedure) {
    state.token = value->procedure.kind == 1 ? Token::kFunction : Token::kProcedure;
  }
  return state.token;
}

}  // namespace mvn
