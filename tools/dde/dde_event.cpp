/*
 * Runs the bound DDE procedure for one event. It stores the event's two texts in global string
 * variables, named by event code, and calls the binding with "number,code,item-name,data-name",
 * adding ";format" for _AllFormats sessions. It then frees each variable the procedure left
 * unchanged and maps the call outcome to a DdeEventResult. RefusalText turns the results that are
 * refusals into warning text, and DdeAtomText reads an atom's name.
 */
#include "tools/dde/dde_event.h"

#include "core/strings.h"
#include "core/symbol_table.h"
#include "platform/kernel/atom.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "tools/framework/tool_events.h"

namespace mvn {
namespace {

struct VariableNames {
  const char* item;
  const char* data;
};

// INITIATE passes application and topic, EXECUTE passes commands, and every other event passes an
// item and its data.
VariableNames NamesFor(int code) {
  switch (code) {
    case kDdeInitiate: return {"_dde_app", "_dde_topic"};
    case kDdeExecute: return {"_dde_cmds", "_dde_data"};
    default: return {"_dde_item", "_dde_data"};
  }
}

bool MakeVariable(const char* name, const std::string& text) {
  Value* variable = LookupName(name, LookupMode::kGlobal);
  // Fails when the global name cannot be found or created, or when the string cannot be stored.
  return variable != nullptr && SetString(*variable, text.data(), static_cast<int>(text.size()));
}

// The variables go after the call unless the procedure changed them.
void DropVariable(const char* name, const std::string& text) {
  Value* variable = LookupName(name, LookupMode::kFindOnly);
  // A variable is freed only while it is still a defined, non-array alpha value holding the text
  // put there, so anything the procedure reassigned survives the call.
  if (variable == nullptr || variable->type != ElementType::kAlpha || variable->IsArray() || !variable->IsDefined())
    return;
  if (StringText(variable->string) == text) FreeSymbol(variable);
}

}  // namespace

DdeEventResult CallDdeEvent(DWORD binding, const DdeEvent& event) {
  if (binding == 0) return DdeEventResult::kNoSetProc;
  // While the program is running, no event is delivered and no variables are created.
  if (RunFlag()) return DdeEventResult::kBusy;
  const VariableNames names = NamesFor(event.code);
  if (!MakeVariable(names.item, event.item) || !MakeVariable(names.data, event.data)) {
    // Clears the error that the failed variable creation left behind.
    ClearErrorState();
    return DdeEventResult::kInvokeProblem;
  }
  // Example: session 3 with DATA (code 2) gives "3,2,_dde_item,_dde_data", and with format 1 that
  // becomes "3,2,_dde_item,_dde_data;1".
  std::string arguments = std::to_string(event.number) + "," + std::to_string(event.code) + "," + names.item +
                          "," + names.data;
  if (event.format) arguments += ";" + std::to_string(*event.format);
  const BindingCall call = CallBinding(binding, arguments);
  DropVariable(names.item, event.item);
  DropVariable(names.data, event.data);
  switch (call) {
    case BindingCall::kRan: return DdeEventResult::kSucceeded;
    case BindingCall::kFailed: return DdeEventResult::kFailed;
    case BindingCall::kNoBinding: return DdeEventResult::kNoSetProc;
    case BindingCall::kBusy: return DdeEventResult::kBusy;
    case BindingCall::kTooLong: return DdeEventResult::kInvokeProblem;
  }
  // Catches any BindingCall value not listed above.
  return DdeEventResult::kInvokeProblem;
}

const char* RefusalText(DdeEventResult result) {
  switch (result) {
    case DdeEventResult::kBusy: return "Busy";
    case DdeEventResult::kNoSetProc: return "No DDESetProc";
    case DdeEventResult::kInvokeProblem: return "Invoke problem";
    // Succeeded and failed are not refusals, so no warning is given.
    default: return nullptr;
  }
}

std::string DdeAtomText(ATOM atom) {
  // Atom 0 reads as empty text.
  if (atom == 0) return {};
  char name[kDdeNameLimit + 1] = {};
  GlobalGetAtomName(atom, name, sizeof name);
  return name;
}

}  // namespace mvn
