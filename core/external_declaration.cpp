/*
 * Parses an EXTERNAL statement into a Declaration before anything is loaded. The statement then
 * either opens a library of custom controls and hands it to the host hook, or declares a routine.
 * Declaring checks the target name first, then opens the library and looks up the entry by alias
 * or name and ordinal. It stores the encoded entry in the EXTERNAL table and turns the name into a
 * procedure value holding the negated table position. Each parse helper advances the shared
 * ScannerState past what it consumed. WithExpression evaluates one expression and always pops what
 * it pushed.
 */
#include "core/external_declaration.h"

#include <optional>
#include <string>

#include "core/arguments.h"
#include "core/dll_table.h"
#include "core/eval_stack.h"
#include "core/external_declaration_table.h"
#include "core/interpreter.h"
#include "core/symbol_table.h"
#include "resources/name_hash.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kSyntaxMessage = 1489;
constexpr int kTypeMessage = 1493;
constexpr int kAliasMessage = 1515;

// What the statement says, before anything is loaded or declared.
struct Declaration {
  std::string library;
  bool custom_controls = false;
  bool function = false;
  std::string name;
  ExternalEntry entry;
  std::string alias;  // the entry's name when given by ALIAS
  // Stays 0 unless ALIAS gives a number.
  int ordinal = 0;    // the entry's ordinal when given by ALIAS
};

// Evaluates the expression at the current token and hands its value to
// `use` before popping it. An absent expression reports `absent_message`.
template <typename Use>
bool WithExpression(ScannerState& state, int absent_message, Use use) {
  // A failed evaluation returns false with no further report here. Only an absent expression
  // reports `absent_message`.
  switch (EvaluateExpression(state)) {
    case ExpressionResult::kFailed:
      return false;
    case ExpressionResult::kAbsent:
      return ReportError(absent_message);
    case ExpressionResult::kValue:
      break;
  }
  // The result of `use` is taken before popping, so the value is popped even when `use` fails. The
  // call succeeds only if both steps do.
  const bool used = use(StackValue(0));
  return PopValues(1) && used;
}

bool IsString(const Value* value) {
  return value != nullptr && value->IsDataScalar() && value->type == ElementType::kAlpha;
}

bool ParseType(ScannerState& state, ExternalParameter& type) {
  // The type keywords form one contiguous token range, and the token code is stored as the type
  // code itself.
  if (state.token < Token::kRealType || state.token > Token::kStructure) return ReportError(kTypeMessage);
  type.type = static_cast<std::uint8_t>(state.token);
  // Kept because NextToken moves past the keyword before the optional size or mask is parsed.
  const Token token = state.token;
  NextToken(state);
  // Builds a consumer that range-checks the value with GetRangedInt and, only on success, stores
  // it as the parameter's word.
  const auto take_word = [&type](int low, int high, const char* what) {
    return [&type, low, high, what](Value* value) -> bool {
      std::optional<int> n = GetRangedInt(value, low, high, what);
      if (n) type.word = static_cast<std::uint16_t>(*n);
      return n.has_value();
    };
  };
  // STRUCTURE must be followed by a size from 1 to 256, as in STRUCTURE 12. A missing size reports
  // kTypeMessage.
  if (token == Token::kStructure) return WithExpression(state, kTypeMessage, take_word(1, 256, "rsSize"));
  // Only POINTER takes an optional parenthesised kinds mask, from 0 to 62. Every other type is
  // complete after its keyword.
  if (token != Token::kPointer || state.token != Token::kLeftParen) return true;
  NextToken(state);
  if (!WithExpression(state, kTypeMessage, take_word(0, 62, "rsMask"))) return false;
  if (state.token != Token::kRightParen) return ReportError(kTypeMessage);
  NextToken(state);
  return true;
}

// ( [type {, type}] ) after the name.
bool ParseParameterTypes(ScannerState& state, std::vector<ExternalParameter>& types) {
  // Skips '('. An empty list "()" leaves no parameters.
  NextToken(state);
  if (state.token == Token::kRightParen) {
    NextToken(state);
    return true;
  }
  while (true) {
    // Checked before each type is parsed. A 32nd type therefore reports 1490 with 32, before it is
    // read.
    if (types.size() == kMaxExternalParameters) return ReportError(1490, kMaxExternalParameters + 1);
    ExternalParameter type;
    if (!ParseType(state, type)) return false;
    types.push_back(type);
    if (state.token == Token::kRightParen) break;
    if (state.token != Token::kComma) return ReportError(kSyntaxMessage);
    NextToken(state);
  }
  // Skips the closing ')'.
  NextToken(state);
  return true;
}

bool ParseAlias(ScannerState& state, Declaration& declaration) {
  NextToken(state);
  return WithExpression(state, kAliasMessage, [&declaration](Value* value) -> bool {
    // A string names the entry. A real-typed scalar is taken as an ordinal. Anything else reports
    // 1515.
    if (IsString(value)) {
      declaration.alias = StringText(value->string);
      return true;
    }
    if (value == nullptr || !value->IsDataScalar() || !value->IsRealType()) return ReportError(kAliasMessage);
    std::optional<std::int32_t> ordinal = GetLong(value);
    // When GetLong gives nothing, the ordinal stays 0 and the alias fails.
    declaration.ordinal = ordinal.value_or(0);
    return ordinal.has_value();
  });
}

// PROC name [(types)] [AS type] [ALIAS entry], at PROC or FUNC.
bool ParseRoutine(ScannerState& state, Declaration& declaration) {
  declaration.function = state.token == Token::kFunc;
  if (NextToken(state) != Token::kName) return ReportError(kSyntaxMessage);
  declaration.name = state.TokenText();
  NextToken(state);
  // The parameter list is optional. When it is present, ParseParameterTypes leaves the scanner
  // after ')'.
  if (state.token == Token::kLeftParen && !ParseParameterTypes(state, declaration.entry.parameters)) return false;
  if (state.token == Token::kAs) {
    if (!declaration.function) return ReportError(kSyntaxMessage);
    // AS is accepted only after FUNC, and a POINTER result is rejected with 1492.
    if (NextToken(state) == Token::kPointer) return ReportError(1492);
    ExternalParameter result;
    if (!ParseType(state, result)) return false;
    declaration.entry.result_type = result.type;
    declaration.entry.result_size = result.word;
  } else if (declaration.function) {
    // A FUNC without AS has no result type, so 1491 is reported.
    return ReportError(1491);
  }
  if (state.token == Token::kAlias && !ParseAlias(state, declaration)) return false;
  // Anything left on the line after the declaration is a syntax error.
  return state.token == Token::kEndOfLine || ReportError(kSyntaxMessage);
}

bool Parse(ScannerState& state, Declaration& declaration) {
  NextToken(state);
  // The library expression must be a string scalar. Its text is kept and the value is popped.
  const bool named = WithExpression(state, kSyntaxMessage, [&declaration](Value* value) -> bool {
    if (!IsString(value)) return ReportError(kSyntaxMessage);
    declaration.library = StringText(value->string);
    return true;
  });
  if (!named) return false;
  switch (state.token) {
    case Token::kCustomControls:
      declaration.custom_controls = true;
      return NextToken(state) == Token::kEndOfLine || ReportError(kSyntaxMessage);
    case Token::kProc:
    case Token::kFunc:
      return ParseRoutine(state, declaration);
    default:
      return ReportError(kSyntaxMessage);
  }
}

// The variable that is to hold the routine: a global that is free for a
// procedure value, as a definition's name must be.
Value* DeclaredName(const Declaration& declaration) {
  Value* value = LookupName(SignificantName(declaration.name), LookupMode::kGlobal);
  if (value == nullptr) return nullptr;
  // A name that already has members cannot take a procedure value, so 1512 is reported.
  if (SymbolOf(value).first_member != 0) {
    ReportError(1512);
    return nullptr;
  }
  // A name defined as anything other than a procedure is refused. An existing procedure, including
  // an earlier EXTERNAL one, may be redefined.
  if (value->IsDefined() && value->type != ElementType::kProcedure) {
    ReportError(1413, declaration.name);
    return nullptr;
  }
  return value;
}

bool Declare(const Declaration& declaration) {
  Value* target = DeclaredName(declaration);
  if (target == nullptr) return false;
  // The library is opened only after the target name has passed its checks.
  const LibraryRef library = OpenLibrary(declaration.library);
  if (!library.IsOpen()) return false;
  // ALIAS text, when given, replaces the declared name as the entry looked up. The ordinal is
  // passed either way.
  const std::string& entry_name = declaration.alias.empty() ? declaration.name : declaration.alias;
  ExternalEntry entry = declaration.entry;
  entry.address = FindLibraryEntry(library, entry_name, declaration.ordinal);
  if (entry.address == nullptr) return ReportError(1517);
  const int position = AddExternalEntry(entry);
  // Position 0 means AddExternalEntry has already reported the failure.
  if (position == 0) return false;
  ClearValue(target);
  target->type = ElementType::kProcedure;
  target->flags |= kValueDefined;
  // The source index is the negated position. The remaining fields are the FUNC flag and the
  // parameter count, which fits a byte because declarations are capped at 31.
  target->procedure = ProcedurePayload{static_cast<std::int16_t>(-position), 0,
                                       static_cast<std::uint8_t>(declaration.function ? 1 : 0),
                                       static_cast<std::uint8_t>(entry.parameters.size()), 0, 0};
  return true;
}

}  // namespace

bool ExternalStatement(ScannerState& state) {
  Declaration declaration;
  if (!Parse(state, declaration)) return false;
  if (declaration.custom_controls) {
    const LibraryRef library = OpenLibrary(declaration.library);
    if (!library.IsOpen()) return false;
    const auto loaded = CurrentLibraryHooks().custom_controls_loaded;
    // Succeeds after opening when the library is a system one or no hook is installed. Otherwise
    // the hook decides.
    return library.system || !loaded || loaded(library, declaration.library);
  }
  return Declare(declaration);
}

void RegisterExternalStatement() { RegisterStatement(Token::kExternal, ExternalStatement); }

void DropExternalProcedure(const Value& value) {
  // A negative source index is what marks a procedure value as EXTERNAL.
  if (value.type == ElementType::kProcedure && value.procedure.source < 0) {
    FreeExternalEntry(-value.procedure.source);
  }
}

}  // namespace mvn
