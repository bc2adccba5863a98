// PROC and FUNC definitions: the procedure value, its parameter list, and
// the source reference it holds once defined.
#include "core/definitions.h"

#include "core/call_frames.h"
#include "core/executor.h"
#include "core/external_declaration.h"
#include "core/name_cache.h"
#include "core/source_table.h"
#include "core/symbol_table.h"
#include "resources/name_hash.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kSyntaxMessage = 1513;    // "Syntax: {PROC | FUNC} name [([paramNames][;modNames])]"
constexpr int kDeclaredMessage = 1413;  // "%s is already declared at this level."
constexpr int kFamilyMessage = 1512;    // "Family names may not be used for procedures or functions."

// One list of names separated by commas, optionally ending with "..", or
// ".." alone; the list ends at ";" or ")".
bool ParseNames(ScannerState& state, std::vector<std::string>* names, bool* open) {
  // An empty group, as in "()" or "(;m)", is accepted with no names.
  if (state.token == Token::kSemicolon || state.token == Token::kRightParen) return true;
  for (;;) {
    // Two periods mark the group as open: CountMatches then lets callers pass more arguments than
    // the names listed.
    if (state.token == Token::kTwoPeriods) {
      *open = true;
      NextToken(state);
      return true;
    }
    if (state.token != Token::kName) return false;
    names->emplace_back(state.TokenText());
    // "a, .." and "a.." both end a list with "..".
    if (NextToken(state) == Token::kTwoPeriods) continue;
    // A name followed by anything other than a comma or ".." ends the group; the caller then
    // expects ";" or ")".
    if (state.token != Token::kComma) return true;
    NextToken(state);
  }
}

// The name a definition gives, first reported duplicate included.
bool CheckDuplicates(const ParameterList& list) {
  // Parameters and modifiers share one namespace, so a modifier spelled like a parameter is also a
  // duplicate. Names compare by SignificantName, and 1413 reports the later of the two spellings.
  std::vector<std::string_view> seen;
  for (const auto* group : {&list.parameters, &list.modifiers}) {
    for (const std::string& name : *group) {
      for (std::string_view other : seen)
        if (SameName(SignificantName(name), SignificantName(other))) return ReportError(kDeclaredMessage, name) != 0;
      seen.push_back(name);
    }
  }
  return true;
}

// The value a definition of `name` goes into: a local of the running call
// inside a procedure, otherwise a global.
Value* DefinitionTarget(ScannerState& state, bool function) {
  const std::string_view name = state.TokenText();
  const int depth = CallDepth();
  const std::uint8_t kind = CurrentFrame().kind;
  Value* value = nullptr;
  // Inside a FUNC or PROC the definition is local: an existing name is reused only when it is
  // already at this call's level, otherwise a new name is declared at the current depth.
  if (kind == kBlockFunc || kind == kBlockProc) {
    value = LookupName(name, LookupMode::kFindOnly);
    if (value == nullptr || SymbolOf(value).level != depth) value = DeclareName(name, depth);
    return value;
  }
  value = LookupName(name, LookupMode::kGlobal);
  if (value == nullptr) return nullptr;
  // A name that heads a family cannot hold a procedure, which gives 1512.
  if (SymbolOf(value).first_member != 0) return ReportError(kFamilyMessage), nullptr;
  // A defined global may be redefined only as the same kind, a procedure of kind 1 for FUNC or
  // kind 0 for PROC; any other defined value gives 1413.
  const bool other_kind = value->IsDefined() &&
                          (value->type != ElementType::kProcedure || (value->procedure.kind == 1) != function);
  if (other_kind) return ReportError(kDeclaredMessage, std::string(name)), nullptr;
  return value;
}

}  // namespace

bool ParseParameterList(ScannerState& state, ParameterList* list) {
  if (state.token == Token::kEndOfLine) return true;
  if (state.token != Token::kLeftParen) return false;
  NextToken(state);
  bool open = false;
  if (!ParseNames(state, &list->parameters, &open)) return false;
  if (open) list->flags |= kOpenParameters;
  if (state.token == Token::kSemicolon) {
    NextToken(state);
    open = false;
    if (!ParseNames(state, &list->modifiers, &open)) return false;
    if (open) list->flags |= kOpenModifiers;
  }
  if (state.token != Token::kRightParen) return false;
  // Nothing may follow the closing parenthesis on the line.
  return NextToken(state) == Token::kEndOfLine;
}

DefinitionLine ParseDefinitionLine(ScannerState& state) {
  DefinitionLine line;
  const Token keyword = state.token;
  // On any failure the line keeps its default keyword; only a fully parsed line gets FUNC or PROC
  // copied into it.
  if ((keyword != Token::kFunc && keyword != Token::kProc) || NextToken(state) != Token::kName) return line;
  line.name = SignificantName(state.TokenText());
  NextToken(state);
  if (ParseParameterList(state, &line.list)) line.keyword = keyword;
  return line;
}

bool DefinitionStatement(ScannerState& state) {
  const bool function = state.token == Token::kFunc;
  const std::uint16_t line = static_cast<std::uint16_t>(CurrentFrame().cursor.line_start);
  // While skipping, a nested definition is only tracked as a block, and it is marked taken so
  // CloseDefinition leaves it alone.
  if (Skipping()) {
    if (!PushBlock(function ? kBlockFunc : kBlockProc, line)) return false;
    TopBlock().flags |= kBlockTaken;
    return true;
  }
  if (NextToken(state) != Token::kName) return ReportError(kSyntaxMessage) != 0;
  // A copy of the scanner at the name token, which DefinitionTarget reads after the list has been
  // parsed.
  ScannerState name_token = state;
  NextToken(state);
  ParameterList list;
  if (!ParseParameterList(state, &list)) return ReportError(kSyntaxMessage) != 0;
  if (!CheckDuplicates(list)) return false;
  Value* value = DefinitionTarget(name_token, function);
  if (value == nullptr) return false;
  // Only the payload is written here; the procedure type and the defined flag are set by
  // CloseDefinition when the body's block closes.
  ClearValue(value);
  value->procedure = {static_cast<std::int16_t>(CurrentFrame().source), line, static_cast<std::uint8_t>(function ? 1 : 0),
                      static_cast<std::uint8_t>(list.parameters.size()), static_cast<std::uint8_t>(list.modifiers.size()),
                      list.flags};
  if (!PushBlock(function ? kBlockFunc : kBlockProc, line)) return false;
  TopBlock().definition = value;
  // The body is skipped now and runs only when the procedure is called.
  SetSkipping(true);
  return true;
}

void CloseDefinition(const BlockEntry& entry) {
  Value* value = entry.definition;
  // A taken entry, or a value that became defined meanwhile, gets no type and no extra source
  // reference.
  if (entry.Has(kBlockTaken) || value == nullptr || value->IsDefined()) return;
  value->type = ElementType::kProcedure;
  value->flags |= kValueDefined;
  // The procedure holds one reference to its source, which DropProcedure releases.
  RetainSource(value->procedure.source, 1);
}

void DropProcedure(Value& value) {
  if (!value.IsDefined()) return;
  // A negative source marks an EXTERNAL routine, which holds no source reference.
  if (value.procedure.source < 0) {
    DropExternalProcedure(value);
  } else {
    RetainSource(value.procedure.source, -1);
  }
}

}  // namespace mvn
