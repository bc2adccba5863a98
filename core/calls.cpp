// Calls: entering and leaving frames, binding arguments, returning values.
#include "core/calls.h"

#include <memory>
#include <string>

#include "core/call_frames.h"
#include "core/definitions.h"
#include "core/eval_stack.h"
#include "core/executor.h"
#include "core/external_call.h"
#include "core/line_cache.h"
#include "core/name_cache.h"
#include "core/program_forms.h"
#include "core/source_mask.h"
#include "core/source_table.h"
#include "core/structured_stack.h"
#include "core/symbol_table.h"
#include "resources/name_hash.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kTooManyArgumentsMessage = 1041;  // "Too many parameters and/or modifiers in call."
constexpr int kParameterCountMessage = 1042;
constexpr int kModifierCountMessage = 1043;
constexpr int kNoListFatal = 1317;              // "Internal error F_Os5."
constexpr int kMovedMessage = 1531;
constexpr int kBindingMessage = 1532;
constexpr int kNotActiveMessage = 1526;
constexpr int kReturnWithinMessage = 1527;
constexpr int kExitWithinMessage = 1528;
constexpr int kExpressionRequiredMessage = 1461;
constexpr int kUndefinedReturnMessage = 1476;
constexpr int kMaxArgumentEntries = 33;

// The argument list on top of the evaluation stack.
struct CallArguments {
  int base = -1;  // position of the argument-list marker
  int parameters = 0;
  int modifiers = 0;
};

bool FindCallArguments(CallArguments* list) {
  const int height = StackHeight();
  for (int i = height - 1; i >= 0; --i) {
    if (StackAt(i).kind != StackEntryKind::kArgumentList) continue;
    list->base = i;
    for (int j = i + 1; j < height; ++j) {
      if (StackAt(j).kind == StackEntryKind::kModifiers) {
        list->modifiers = height - j - 1;
        return true;
      }
      ++list->parameters;
    }
    return true;
  }
  return ReportFatal(kNoListFatal) != 0;
}

bool CountMatches(int passed, int declared, bool open) {
  return passed == declared || (open && passed > declared);
}

// The argument at `position` of the evaluation stack bound to a parameter:
// a named value makes the parameter an alias to it; a scratch moves into it;
// a left-out argument leaves it undefined.
void BindArgument(Value* parameter, int position) {
  const StackEntry& entry = StackAt(position);
  if (entry.kind != StackEntryKind::kValue || entry.value == nullptr) return;
  Value* argument = ResolveAlias(entry.value);
  if (argument->IsNamed()) {
    MakeAlias(parameter, argument);
  } else if (argument->IsDefined()) {
    CopyValue(argument, parameter);
  }
}

Value* Declare(const std::string& name) { return DeclareName(name, CallDepth()); }

// Binds the arguments from `first` on (skipping the modifiers marker
// between the two groups) to "__p<n>" and "__m<n>".
bool BindNumbered(const CallFrame& frame, int skip_parameters, int skip_modifiers) {
  const int parameter_start = frame.argument_base + 1;
  for (int i = skip_parameters; i < frame.parameters; ++i) {
    Value* local = Declare("__p" + std::to_string(i - skip_parameters + 1));
    if (local == nullptr) return false;
    BindArgument(local, parameter_start + i);
  }
  const int modifier_start = parameter_start + frame.parameters + 1;
  for (int i = skip_modifiers; i < frame.modifiers; ++i) {
    Value* local = Declare("__m" + std::to_string(i - skip_modifiers + 1));
    if (local == nullptr) return false;
    BindArgument(local, modifier_start + i);
  }
  return true;
}

bool BindNamed(const std::vector<std::string>& names, int start, int count) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    Value* local = Declare(names[i]);
    if (local == nullptr) return false;
    if (static_cast<int>(i) < count) BindArgument(local, start + static_cast<int>(i));
  }
  return true;
}

enum class DefinitionCheck { kBound, kMoved, kBindingFailed };

// The definition line at the start of a FUNC or PROC frame, the frame's
// cursor then after it. A cached line is parsed by the first call that
// enters it; a line of a tokenized source is parsed into `scratch` each time.
const DefinitionLine* ReadDefinitionLine(CallFrame& frame, DefinitionLine& scratch) {
  CachedLine* line = nullptr;
  if (FindStatementLine(frame, line) != LineStatus::kRead) return nullptr;
  if (line == nullptr) {
    scratch = ParseDefinitionLine(frame.scanner);
    return &scratch;
  }
  if (!line->definition) {
    ReplayStatementLine(frame, *line);
    line->definition = std::make_unique<const DefinitionLine>(ParseDefinitionLine(frame.scanner));
  }
  return line->definition.get();
}

bool NamesProcedure(const DefinitionLine& line, const Value* procedure) {
  const std::string_view stored = SymbolOf(procedure).Name();
  if (IsPrivateName(stored)) return SameName(line.name, SignificantName(PlainName(stored)));
  return SameName(line.name, SignificantName(stored));
}

// The first line of a FUNC or PROC frame must still be the definition the
// procedure value was made from; its parameter names are bound.
DefinitionCheck BindDefinition(CallFrame& frame) {
  DefinitionLine scratch;
  const DefinitionLine* line = ReadDefinitionLine(frame, scratch);
  if (line == nullptr) return DefinitionCheck::kMoved;
  const ProcedurePayload& procedure = frame.procedure->procedure;
  const Token keyword = frame.kind == kBlockFunc ? Token::kFunc : Token::kProc;
  const ParameterList& list = line->list;
  if (line->keyword != keyword || !NamesProcedure(*line, frame.procedure) ||
      list.parameters.size() != frame.declared_parameters || list.modifiers.size() != frame.declared_modifiers ||
      list.flags != procedure.list_flags)
    return DefinitionCheck::kMoved;
  const int parameter_start = frame.argument_base + 1;
  const int modifier_start = parameter_start + frame.parameters + 1;
  if (!BindNamed(list.parameters, parameter_start, frame.parameters) ||
      !BindNamed(list.modifiers, modifier_start, frame.modifiers) ||
      !BindNumbered(frame, frame.declared_parameters, frame.declared_modifiers))
    return DefinitionCheck::kBindingFailed;
  return DefinitionCheck::kBound;
}

// Leaves a call whose entry failed, so that the error names the caller's line.
void LeaveFailedCall() { PopTopBlock(); }

// Pushes and enters a frame on `source` (one reference to it is handed
// over) and runs it until it returns.
bool RunFrame(const CallArguments& list, int source, std::uint16_t position, std::uint8_t kind, Value* procedure) {
  if (!PushFrame(source, position, kind)) {
    RetainSource(source, -1);
    return false;
  }
  CallFrame& frame = PushedFrame();
  frame.argument_base = list.base;
  frame.procedure = procedure;
  frame.parameters = static_cast<std::uint8_t>(list.parameters);
  frame.modifiers = static_cast<std::uint8_t>(list.modifiers);
  if (procedure != nullptr) {
    frame.declared_parameters = procedure->procedure.parameters;
    frame.declared_modifiers = procedure->procedure.modifiers;
  }
  if (!EnterCall()) return false;
  return RunStatements(CallDepth()) && !RunEndedEarly();
}

bool CallProcedure(Value* procedure, std::uint8_t kind) {
  if (!ErrorStateClear() || RunEndedEarly()) return false;
  CallArguments list;
  if (!FindCallArguments(&list)) return false;
  const ProcedurePayload& payload = procedure->procedure;
  // A negative source index names an EXTERNAL routine: no frame, a call
  // into its library.
  if (payload.source < 0) return CallExternal(procedure, kind == kBlockFunc);
  if (StackHeight() - list.base - 1 > kMaxArgumentEntries) return ReportError(kTooManyArgumentsMessage) != 0;
  if (!CountMatches(list.parameters, payload.parameters, (payload.list_flags & kOpenParameters) != 0))
    return ReportError(kParameterCountMessage, SymbolName(procedure)) != 0;
  if (!CountMatches(list.modifiers, payload.modifiers, (payload.list_flags & kOpenModifiers) != 0))
    return ReportError(kModifierCountMessage, SymbolName(procedure)) != 0;
  RetainSource(payload.source, 1);
  return RunFrame(list, payload.source, payload.position, kind, procedure);
}

}  // namespace

bool CallProgramFunction(Value* procedure) { return CallProcedure(procedure, kBlockFunc); }
bool CallProgramProcedure(Value* procedure) { return CallProcedure(procedure, kBlockProc); }

bool CallMacro(int source) {
  CallArguments list;
  if (!FindCallArguments(&list) || StackHeight() - list.base - 1 > kMaxArgumentEntries) {
    RetainSource(source, -1);
    return list.base < 0 ? false : ReportError(kTooManyArgumentsMessage) != 0;
  }
  return RunFrame(list, source, 0, kBlockMacro, nullptr);
}

int ExtraArgumentCount(bool modifiers) {
  if (CallDepth() < 0) return 0;
  const CallFrame& frame = CurrentFrame();
  const int passed = modifiers ? frame.modifiers : frame.parameters;
  if (frame.kind != kBlockFunc && frame.kind != kBlockProc) return passed;
  const int declared = modifiers ? frame.declared_modifiers : frame.declared_parameters;
  return passed > declared ? passed - declared : 0;
}

bool EnterCall() {
  CallFrame& frame = PushedFrame();
  LockedText locked;
  if (!LockSource(frame.source, &locked)) {
    RetainSource(frame.source, -1);
    DropPushedFrame();
    return false;
  }
  frame.cursor.text = locked.text;
  frame.flags = locked.flags;
  const bool tokenized = (frame.flags & kSourceTokenized) != 0;
  if (tokenized && frame.cursor.read_position == 0 && locked.text.size() >= 4)
    frame.cursor.read_position = static_cast<std::uint8_t>(locked.text[2]) |
                                 static_cast<std::size_t>(static_cast<std::uint8_t>(locked.text[3])) << 8;
  frame.cursor.line_start = frame.cursor.read_position;
  SetCallDepth(CallDepth() + 1);
  PushBlock(frame.kind, 0);
  TopBlock().flags = kBlockCallEntry;
  frame.scanner.flags = static_cast<std::uint8_t>((tokenized ? kScanTokenized : 0) |
                                                  ((frame.flags & kSourceProtected) != 0 && !tokenized ? kScanScrambled : 0));
  SetProtectedMode((frame.flags & kSourceProtected) != 0);

  if (frame.kind != kBlockFunc && frame.kind != kBlockProc) {
    if (frame.argument_base < 0 || BindNumbered(frame, 0, 0)) return true;
    LeaveFailedCall();
    return false;
  }
  switch (BindDefinition(frame)) {
    case DefinitionCheck::kBound: return true;
    case DefinitionCheck::kMoved: {
      // Leaving may release the source, and its name with it.
      const std::string source_name = SourceName(frame.source);
      LeaveFailedCall();
      return ReportError(kMovedMessage, source_name) != 0;
    }
    case DefinitionCheck::kBindingFailed:
      LeaveFailedCall();
      ClearErrorState();
      return ReportError(kBindingMessage) != 0;
  }
  return false;
}

void ReturnFromCall() {
  CallFrame& frame = CurrentFrame();
  UnlockSource(frame.source);
  RetainSource(frame.source, -1);
  if (frame.argument_base >= 0) CutStack(frame.argument_base);
  FreeLocals(CallDepth());
  PopFrame();
  SetProtectedMode(CallDepth() >= 0 && (CurrentFrame().flags & kSourceProtected) != 0);
}

void PopTopBlock() {
  const BlockEntry entry = TopBlock();
  DropTopBlock();
  CutStack(entry.stack_height);
  if (entry.Has(kBlockCallEntry)) ReturnFromCall();
}

bool PopBlocksTo(std::uint8_t kind, bool for_return) {
  int target = OpenBlocks() - 1;
  for (; target >= 0; --target) {
    const BlockEntry& entry = BlockAt(target);
    if (!entry.Has(kBlockCallEntry)) continue;
    if (entry.kind == kind) break;
    if (entry.kind == kBlockProgram) return ReportError(kNotActiveMessage, BlockName(kind)) != 0;
    if (for_return) return ReportError(kReturnWithinMessage, BlockName(entry.kind)) != 0;
    return ReportError(kExitWithinMessage, BlockName(kind), BlockName(entry.kind)) != 0;
  }
  if (target < 0) return ReportError(kNotActiveMessage, BlockName(kind)) != 0;
  while (OpenBlocks() > target) PopTopBlock();
  return true;
}

void DropAllFrames() {
  ClearBlocks();
  CutStack(0);
  while (FrameCount() > CallDepth() + 1) {
    RetainSource(PushedFrame().source, -1);
    DropPushedFrame();
  }
  while (CallDepth() >= 0) ReturnFromCall();
  SetProtectedMode(false);
}

bool ReturnStatement(ScannerState& state) {
  NextToken(state);
  if (!RequireExpression(state, kExpressionRequiredMessage)) return false;
  if (!ExpectEndOfLine(state)) return false;
  Value* value = StackValue(0);
  if (value == nullptr || !value->IsDefined()) return ReportError(kUndefinedReturnMessage) != 0;
  // The result is a value of its own: a variable's value is copied (the
  // call's own variables are freed on return, and any other variable may
  // change before the caller uses the result). A scratch is taken off the
  // stack without being released.
  Value* result = value;
  if (value->IsNamed()) {
    result = CopyValue(value);
    if (result == nullptr) return false;
  } else if (!value->IsNamed()) {
    StackAt(StackHeight() - 1).value = nullptr;
  }
  PopValues(1);
  if (!PopBlocksTo(kBlockFunc, true)) {
    ReleaseValue(result);
    return false;
  }
  return PushValue(result);
}

}  // namespace mvn
