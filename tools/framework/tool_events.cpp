#include "tools/framework/tool_events.h"

#include <array>
#include <cstdio>
#include <map>

#include "core/arrays.h"
#include "core/source_mask.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_kinds.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

enum Message : int {
  kOneParameter = 1385,
  kTwoParameters = 1386,
  kFourParameters = 1387,
  kNotProcedureOrMacro = 1389,
};

// A binding: a global procedure (its record and serial number) or a macro
// name.
struct Binding {
  SymbolIndex symbol = 0;
  std::uint16_t serial = 0;
  std::string macro;  // not empty for a macro name
};

struct Bindings {
  std::map<DWORD, Binding> by_id;
  DWORD next_id = 1;
};

Bindings& Table() {
  static Bindings table;
  return table;
}

constexpr std::size_t kMaxEventStatement = 255;
constexpr int kVectorSize = 7;
constexpr const char* kVectorName = "_auto_vec";
constexpr int kVectorAlternatives = 3;
constexpr int kHelpProcedureParameters = 1;

void Bind(DWORD* id, Binding binding) {
  DropBinding(id);
  Bindings& table = Table();
  *id = table.next_id++;
  if (table.next_id == 0) table.next_id = 1;
  table.by_id[*id] = std::move(binding);
}

int WrongDeclarationMessage(int parameters) {
  return parameters == 1 ? kOneParameter : parameters == 2 ? kTwoParameters : kFourParameters;
}

bool IsGlobalProcedure(const Value* value) {
  return value->type == ElementType::kProcedure && value->IsDefined() && IsTableValue(value) &&
         SymbolOf(value).level < 0;
}

// The procedure of a binding, or nullptr when it was removed or redefined
// under another serial number.
Value* BoundProcedure(const Binding& binding) {
  Value* value = ValueAt(binding.symbol);
  if (!SymbolAlive(value, binding.serial) || value->type != ElementType::kProcedure) return nullptr;
  return value;
}

// What a statement calls for the binding: the procedure's name or RUN and
// the macro name; nothing when the procedure was removed. A private
// procedure (of a protected program) is called by a scrambled statement.
std::optional<std::string> Callee(const Binding& binding, bool* private_call) {
  *private_call = false;
  if (!binding.macro.empty()) return "RUN \"" + binding.macro + "\"";
  const Value* procedure = BoundProcedure(binding);
  if (procedure == nullptr) return std::nullopt;
  *private_call = IsPrivateName(SymbolOf(procedure).Name());
  return SymbolName(procedure);
}

// The first free name of the event vector; when all four are taken they
// are all removed and the first is used.
std::string FreeVectorName() {
  std::array<std::string, kVectorAlternatives + 1> names;
  names[0] = kVectorName;
  for (int i = 1; i <= kVectorAlternatives; ++i) names[i] = std::string(kVectorName) + "_" + std::to_string(i);
  for (const std::string& name : names) {
    if (LookupName(name, LookupMode::kFindOnly) == nullptr) return name;
  }
  for (const std::string& name : names) {
    if (Value* taken = LookupName(name, LookupMode::kFindOnly)) FreeSymbol(taken);
  }
  return names[0];
}

bool DeliversEvents(ToolKind kind) {
  switch (kind) {
    case kKindLog: case kKindForm: case kKindSheet: case kKindChart: case kKindBoard: case kKindMenu:
      return true;
    default:
      return false;
  }
}

// The seven elements of the event vector.
std::array<double, kVectorSize> VectorElements(HWND tool, ToolKind kind, const ToolEvent& event) {
  std::array<double, kVectorSize> v{};
  v[0] = event.code;
  if (kind == kKindForm || kind == kKindMenu) {
    v[1] = ToolNumber(tool);
    v[2] = event.item;
  } else {
    const HWND form = ToolForm(tool);
    v[1] = form ? ToolNumber(form) : 0;
    v[2] = ToolNumber(tool);
  }
  v[3] = KindInfo(kind).kind_value;
  v[4] = event.datum1;
  v[5] = event.datum2;
  v[6] = event.code == kEventClose ? 1 : 0;
  return v;
}

bool MakeVector(const std::string& name, const std::array<double, kVectorSize>& elements) {
  Value* vector = LookupName(name, LookupMode::kGlobal);
  return vector != nullptr && MakeRealArrayOf(vector, elements);
}

// Element 7 of the vector after the call, or nothing when the variable is
// no longer a real array of 7 elements.
std::optional<double> CloseFlagAfterCall(const std::string& name) {
  Value* vector = LookupName(name, LookupMode::kFindOnly);
  if (vector == nullptr || !vector->IsArray() || vector->type != ElementType::kReal ||
      vector->array.Count() != kVectorSize)
    return std::nullopt;
  LockedElements<double> data(vector->array);
  if (!data) return std::nullopt;
  return data[kVectorSize - 1];
}

// Sets protected mode for the scope and restores it after.
class ProtectedModeScope {
 public:
  explicit ProtectedModeScope(bool on) : was_(ProtectedMode()) { SetProtectedMode(on); }
  ~ProtectedModeScope() { SetProtectedMode(was_); }
  ProtectedModeScope(const ProtectedModeScope&) = delete;
  ProtectedModeScope& operator=(const ProtectedModeScope&) = delete;

 private:
  bool was_;
};

// What calls a binding: the statement's callee and whether it is private.
struct Caller {
  std::string callee;
  bool private_call = false;
};

// Calls the binding's procedure (or runs its macro) with a new event
// vector; `extra` is the second argument of Sheets and Boards (empty for
// none). True when the default behaviour applies: a program is running,
// the call could not be made, or the procedure left element 7 non-zero.
bool CallWithVector(const Binding& binding, const Caller& caller, const std::array<double, kVectorSize>& elements,
                    const std::string& extra) {
  if (RunFlag()) return true;
  const ProtectedModeScope mode(caller.private_call);
  const std::string name = FreeVectorName();
  if (!MakeVector(name, elements)) return true;
  std::string statement = caller.callee + "(" + name;
  if (!extra.empty()) statement += "," + extra;
  statement += ")";
  if (statement.size() > kMaxEventStatement) {
    if (Value* vector = LookupName(name, LookupMode::kFindOnly)) FreeSymbol(vector);
    return true;
  }
  const bool ran = RunCommand(kSourceEvent, statement, caller.private_call) != 0;
  // The run leaves protected mode as its last frame had it.
  SetProtectedMode(caller.private_call);
  const bool still_bound = binding.macro.empty() ? BoundProcedure(binding) != nullptr : true;
  const auto flag = CloseFlagAfterCall(name);
  if (!ran || !still_bound || !flag || *flag == 0) return false;
  if (Value* vector = LookupName(name, LookupMode::kFindOnly)) FreeSymbol(vector);
  return true;
}

// The runtime's own binding: the global help procedure.
DWORD& HelpBindingId() {
  static DWORD id = 0;
  return id;
}

}  // namespace

bool SetBindingCall(const BuiltinCall& call, int parameters, int modifiers, DWORD* id) {
  const Value* given = call.Parameter(0);
  if (given != nullptr) given = ResolveAlias(const_cast<Value*>(given));
  if (given != nullptr && IsGlobalProcedure(given)) {
    if (given->procedure.parameters != parameters || given->procedure.modifiers != modifiers)
      return ReportFailure(WrongDeclarationMessage(parameters), SymbolName(given));
    Bind(id, {IndexOf(given), SymbolOf(given).serial, {}});
    return true;
  }
  if (given != nullptr && given->type == ElementType::kAlpha && given->IsDefined() && !given->IsArray()) {
    const std::string_view macro = StringText(given->string);
    if (macro.empty()) {
      DropBinding(id);
    } else {
      Bind(id, {0, 0, std::string(macro)});
    }
    return true;
  }
  return ReportFailure(kNotProcedureOrMacro);
}

bool SetProcCall(const BuiltinCall& call, ToolKind kind, int predefined_refusal, int modifiers) {
  const HWND tool = CurrentToolOrReport(kind);
  if (!tool) return false;
  if (predefined_refusal != 0 && ToolNumber(tool) < 0) return ReportFailure(predefined_refusal);
  auto id = static_cast<DWORD>(GetWindowLong(tool, kToolSetProc));
  const bool set = SetBindingCall(call, KindInfo(kind).setproc_parameters, modifiers, &id);
  SetWindowLong(tool, kToolSetProc, static_cast<LONG>(id));
  return set;
}

void DropBinding(DWORD* id) {
  if (*id == 0) return;
  Table().by_id.erase(*id);
  *id = 0;
}

void DropToolBinding(HWND tool) {
  auto id = static_cast<DWORD>(GetWindowLong(tool, kToolSetProc));
  DropBinding(&id);
  SetWindowLong(tool, kToolSetProc, 0);
}

bool DeliverToolEvent(HWND tool, const ToolEvent& event) {
  const auto kind = ToolKindOf(tool);
  if (!kind || !DeliversEvents(*kind)) return true;
  const auto id = static_cast<DWORD>(GetWindowLong(tool, kToolSetProc));
  const auto found = Table().by_id.find(id);
  if (found == Table().by_id.end()) return true;
  const Binding binding = found->second;
  bool private_call = false;
  const auto callee = Callee(binding, &private_call);
  if (!callee) {
    DropToolBinding(tool);
    return true;
  }
  const std::string extra = *kind == kKindSheet || *kind == kKindBoard ? event.extra : std::string();
  return CallWithVector(binding, {*callee, private_call}, VectorElements(tool, *kind, event), extra);
}

bool HelpSetProcCall(const BuiltinCall& call) {
  return SetBindingCall(call, kHelpProcedureParameters, 0, &HelpBindingId());
}

void DeliverHelpEvent(HWND tool, int item) {
  const auto kind = ToolKindOf(tool);
  // Help on the Scheduler (or on a tool of a kind without events) asks
  // nothing of the program.
  if (kind && !DeliversEvents(*kind)) return;
  const auto found = Table().by_id.find(HelpBindingId());
  if (found == Table().by_id.end()) return;
  const Binding binding = found->second;
  bool private_call = false;
  const auto callee = Callee(binding, &private_call);
  if (!callee) {
    DropBinding(&HelpBindingId());
    return;
  }
  std::array<double, kVectorSize> elements{kEventHelp};
  if (kind) elements = VectorElements(tool, *kind, {.code = kEventHelp, .item = item});
  CallWithVector(binding, {*callee, private_call}, elements, "");
}

bool CloseRequestGranted(HWND tool, const ToolEvent& event) {
  const auto kind = ToolKindOf(tool);
  const int number = ToolNumber(tool);
  const HWND parent = GetParent(tool);
  if (!DeliverToolEvent(tool, event)) return false;
  return ToolKindOf(tool) == kind && ToolNumber(tool) == number && GetParent(tool) == parent;
}

BindingCall CallBinding(DWORD id, std::string_view arguments) {
  const auto found = Table().by_id.find(id);
  if (found == Table().by_id.end()) return BindingCall::kNoBinding;
  bool private_call = false;
  const auto callee = Callee(found->second, &private_call);
  if (!callee) return BindingCall::kNoBinding;
  if (RunFlag()) return BindingCall::kBusy;
  const std::string statement = *callee + "(" + std::string(arguments) + ")";
  if (statement.size() > kMaxEventStatement) return BindingCall::kTooLong;
  const ProtectedModeScope mode(private_call);
  const bool ran = RunCommand(kSourceEvent, statement, private_call) != 0;
  SetProtectedMode(private_call);
  return ran ? BindingCall::kRan : BindingCall::kFailed;
}

}  // namespace mvn
