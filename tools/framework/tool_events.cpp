#include "tools/framework/tool_events.h"

#include <array>
#include <cstdio>
#include <map>
#include <optional>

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

void Bind(HWND tool, Binding binding) {
  DropToolBinding(tool);
  Bindings& table = Table();
  const DWORD id = table.next_id++;
  if (table.next_id == 0) table.next_id = 1;
  table.by_id[id] = std::move(binding);
  SetWindowLong(tool, kToolSetProc, static_cast<LONG>(id));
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

// The procedure or macro name of a SetProc call for a procedure of
// `parameters` parameters; an empty macro name gives an unbound binding.
// Nothing after reporting.
std::optional<Binding> ReadBinding(const BuiltinCall& call, int parameters) {
  const Value* given = call.Parameter(0);
  if (given != nullptr) given = ResolveAlias(const_cast<Value*>(given));
  if (given != nullptr && IsGlobalProcedure(given)) {
    if (given->procedure.parameters != parameters || given->procedure.modifiers != 0) {
      ReportError(WrongDeclarationMessage(parameters), SymbolName(given));
      return std::nullopt;
    }
    return Binding{IndexOf(given), SymbolOf(given).serial, {}};
  }
  if (given != nullptr && given->type == ElementType::kAlpha && given->IsDefined() && !given->IsArray())
    return Binding{0, 0, std::string(StringText(given->string))};
  ReportError(kNotProcedureOrMacro);
  return std::nullopt;
}

bool Unbound(const Binding& binding) { return binding.symbol == 0 && binding.macro.empty(); }

// The runtime's own binding: the global help procedure.
Binding& HelpBinding() {
  static Binding binding;
  return binding;
}

// Calls the binding's procedure (or runs its macro) with a new event
// vector; `extra` is the second argument of Sheets and Boards (empty for
// none). True when the default behaviour applies: a program is running,
// the call could not be made, or the procedure left element 7 non-zero.
bool CallBinding(const Binding& binding, const std::array<double, kVectorSize>& elements, const std::string& extra) {
  std::string callee;
  // A private procedure (of a protected program) is called by a scrambled
  // statement, and its event vector gets a private name too.
  bool private_call = false;
  if (binding.macro.empty()) {
    const Value* procedure = BoundProcedure(binding);
    if (procedure == nullptr) return true;
    callee = SymbolName(procedure);
    private_call = IsPrivateName(SymbolOf(procedure).Name());
  } else {
    callee = "RUN \"" + binding.macro + "\"";
  }
  if (RunFlag()) return true;
  const ProtectedModeScope mode(private_call);
  const std::string name = FreeVectorName();
  if (!MakeVector(name, elements)) return true;
  std::string statement = callee + "(" + name;
  if (!extra.empty()) statement += "," + extra;
  statement += ")";
  if (statement.size() > kMaxEventStatement) {
    if (Value* vector = LookupName(name, LookupMode::kFindOnly)) FreeSymbol(vector);
    return true;
  }
  const bool ran = RunCommand(kSourceEvent, statement, private_call) != 0;
  // The run leaves protected mode as its last frame had it.
  SetProtectedMode(private_call);
  const bool still_bound = binding.macro.empty() ? BoundProcedure(binding) != nullptr : true;
  const auto flag = CloseFlagAfterCall(name);
  if (!ran || !still_bound || !flag || *flag == 0) return false;
  if (Value* vector = LookupName(name, LookupMode::kFindOnly)) FreeSymbol(vector);
  return true;
}

}  // namespace

bool SetProcCall(const BuiltinCall& call, ToolKind kind, int predefined_refusal) {
  const HWND tool = CurrentToolOrReport(kind);
  if (!tool) return false;
  if (predefined_refusal != 0 && ToolNumber(tool) < 0) return ReportFailure(predefined_refusal);
  const auto binding = ReadBinding(call, KindInfo(kind).setproc_parameters);
  if (!binding) return false;
  if (Unbound(*binding)) {
    DropToolBinding(tool);
  } else {
    Bind(tool, *binding);
  }
  return true;
}

bool HelpSetProcCall(const BuiltinCall& call) {
  const auto binding = ReadBinding(call, kHelpProcedureParameters);
  if (!binding) return false;
  HelpBinding() = *binding;
  return true;
}

void DeliverHelpEvent(HWND tool, int item) {
  const auto kind = ToolKindOf(tool);
  // Help on the Scheduler (or on a tool of a kind without events) asks
  // nothing of the program.
  if (kind && !DeliversEvents(*kind)) return;
  Binding& binding = HelpBinding();
  if (Unbound(binding)) return;
  if (binding.macro.empty() && BoundProcedure(binding) == nullptr) {
    binding = {};
    return;
  }
  std::array<double, kVectorSize> elements{kEventHelp};
  if (kind) elements = VectorElements(tool, *kind, {.code = kEventHelp, .item = item});
  CallBinding(binding, elements, "");
}

void DropToolBinding(HWND tool) {
  const auto id = static_cast<DWORD>(GetWindowLong(tool, kToolSetProc));
  if (id == 0) return;
  Table().by_id.erase(id);
  SetWindowLong(tool, kToolSetProc, 0);
}

bool DeliverToolEvent(HWND tool, const ToolEvent& event) {
  const auto kind = ToolKindOf(tool);
  if (!kind || !DeliversEvents(*kind)) return true;
  const auto id = static_cast<DWORD>(GetWindowLong(tool, kToolSetProc));
  const auto found = Table().by_id.find(id);
  if (found == Table().by_id.end()) return true;
  const Binding binding = found->second;
  if (binding.macro.empty() && BoundProcedure(binding) == nullptr) {
    DropToolBinding(tool);
    return true;
  }
  const std::string extra = *kind == kKindSheet || *kind == kKindBoard ? event.extra : std::string();
  return CallBinding(binding, VectorElements(tool, *kind, event), extra);
}

}  // namespace mvn
