// How values are named and described in messages, and the QVar function.
#include <string>

#include "core/arguments.h"
#include "core/source_mask.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {

namespace {

inline constexpr int kQueryName = 16384;  // _Name
inline constexpr int kQueryLevel = 128;
inline constexpr int kQueryPrivate = 129;
inline constexpr int kQueryExported = 130;

inline constexpr std::string_view kPrivateNameText = "PRIVATE NAME";

SymbolKind KindOf(const Value* value) {
  // A value outside the table is a temporary of the caller: a scratch.
  return IndexOf(value) != 0 ? SymbolOf(value).kind : SymbolKind::kScratch;
}

std::string TypeName(const Value* value) {
  switch (value->type) {
    case ElementType::kAlpha:
      return "alpha";
    case ElementType::kReal:
    case ElementType::kInteger:
      return "real";
    case ElementType::kDateTime:
      return "date-time";
    case ElementType::kPointer:
      return "pointer";
    default:
      return "et(" + std::to_string(static_cast<int>(value->type)) + ")";
  }
}

// A global or a member of a global family that holds nothing, has no members
// and belongs to nobody else: what looking a new name up leaves behind.
// Removing such a member also removes a family that was made only for it.
bool JustCreated(const Value* value) {
  if (IndexOf(value) == 0) return false;
  const Symbol& s = SymbolOf(value);
  return (s.kind == SymbolKind::kVariable || s.kind == SymbolKind::kMember) && s.level == -1 &&
         s.first_member == 0 &&
         value->type == ElementType::kUndefined && !value->IsDefined() && !value->IsExported();
}

Value* IntegerScratch(int number) {
  Value* result = NewScratch();
  if (result == nullptr) return nullptr;
  result->type = ElementType::kInteger;
  result->flags |= kValueDefined;
  result->integer = number;
  return result;
}

}  // namespace

std::string SymbolName(const Value* value) {
  const SymbolIndex index = IndexOf(value);
  if (index == 0) return {};
  const Symbol& s = SymbolAt(index);
  switch (s.kind) {
    case SymbolKind::kVariable:
      return PlainName(s.Name());
    case SymbolKind::kMember:
      return PlainName(SymbolAt(s.family).Name()) + "." + std::string(s.Name());
    default:
      return {};
  }
}

std::string DescribeValue(const Value* value) {
  if (value == nullptr) return "NULL";
  if (value->IsPrivate()) return std::string(kPrivateNameText);
  switch (KindOf(value)) {
    case SymbolKind::kScratch:
      if (!value->IsDefined()) return "undefined scratch??";
      if (!value->IsData()) return TypeName(value);
      return TypeName(value) + (value->IsArray() ? " array" : " scalar");
    case SymbolKind::kVariable:
    case SymbolKind::kMember: {
      const int level = SymbolOf(value).level;
      return SymbolName(value) + (level >= 0 ? "(" + std::to_string(level) + ")" : "");
    }
    case SymbolKind::kFree:
      return "free??";
  }
  return "nada??";
}

Value* QVar(Value* value, int query) {
  if (query == 0) query = kKindDefined;
  if (query >= 1 && query <= 63) {
    const bool matches = MatchesKinds(value, static_cast<unsigned>(query));
    // Asking whether a name is defined never defines it.
    if ((query & kKindDefined) && JustCreated(value)) FreeSymbol(value);
    return IntegerScratch(matches ? 1 : 0);
  }
  const bool named = value != nullptr && IndexOf(value) != 0;
  switch (query) {
    case kQueryLevel:
      return IntegerScratch(named ? SymbolOf(value).level : -1);
    case kQueryPrivate:
      return IntegerScratch(value != nullptr && value->IsPrivate() ? 1 : 0);
    case kQueryExported:
      return IntegerScratch(value != nullptr && value->IsExported() ? 1 : 0);
    case kQueryName: {
      Value* result = NewScratch();
      if (result == nullptr) return nullptr;
      const std::string name = value != nullptr && value->IsPrivate() && !ProtectedMode()
                                   ? std::string(kPrivateNameText)
                                   : SymbolName(value);
      if (!SetString(*result, name.c_str(), static_cast<int>(name.size()))) {
        ReleaseValue(result);
        return nullptr;
      }
      return result;
    }
    default:
      ReportError(1437, query);
      return nullptr;
  }
}

}  // namespace mvn
