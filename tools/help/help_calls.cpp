#include "tools/help/help_calls.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/arguments.h"
#include "core/builtins.h"
#include "core/strings.h"
#include "library/system_values.h"
#include "platform/user/help.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_events.h"

namespace mvn {
namespace {

enum Message : int { kSyntax = 1797 };
enum ProcedureId : int { kHelpId = 165, kHelpSetProcId = 166 };
constexpr int kHelpIndex = -1;

std::function<std::string(std::string_view)>& Finder() {
  static std::function<std::string(std::string_view)> finder;
  return finder;
}

// The anchor of a topic: a keyword as it is, a context number in decimal,
// the index none. Nothing for a topic that is neither.
std::optional<std::string> AnchorOf(const Value* topic) {
  if (topic == nullptr || !topic->IsDataScalar()) return std::nullopt;
  if (topic->type == ElementType::kAlpha) return std::string(StringText(topic->string));
  if (!topic->IsRealType()) return std::nullopt;
  const auto number = GetLong(topic);
  if (!number) return std::nullopt;
  return *number == kHelpIndex ? std::string() : std::to_string(*number);
}

HWND HelpOwner() {
  const SystemWindowHooks& windows = SystemWindows();
  return windows.frame_handle ? static_cast<HWND>(windows.frame_handle()) : 0;
}

// Help(asHelpFile, asTopic | rsTopic)
bool Help(const BuiltinCall& call) {
  const Value* file = call.Parameter(0);
  if (call.modifiers != 0 || file == nullptr || !file->IsDataScalar() || file->type != ElementType::kAlpha)
    return ReportFailure(kSyntax);
  const auto anchor = AnchorOf(call.Parameter(1));
  if (!anchor) return ReportFailure(kSyntax);
  const std::vector<std::string> candidates = HelpFileCandidates(StringText(file->string));
  for (const std::string& candidate : candidates) {
    const std::string host = Finder() ? Finder()(candidate) : std::string();
    if (!host.empty() && ShowHelpFile(HelpOwner(), host, *anchor)) return true;
  }
  // Help that cannot be shown is no reason to stop the program.
  Notify(0, "Unable to find the help file \"" + candidates.front() + "\" or \"" + candidates.back() + "\".");
  return true;
}

bool HelpProcedure(const BuiltinCall& call) {
  switch (call.id) {
    case kHelpId: return Help(call);
    case kHelpSetProcId: return HelpSetProcCall(call);
    default: return false;
  }
}

}  // namespace

void RegisterHelpCalls() { RegisterBuiltins(kHelpId, kHelpSetProcId, HelpProcedure, BuiltinKind::kProcedure); }

void SetHelpFileFinder(std::function<std::string(std::string_view)> finder) { Finder() = std::move(finder); }

std::vector<std::string> HelpFileCandidates(std::string_view help_file) {
  std::string base(help_file);
  // "app.hlp" and "app" name the same help; its HTML goes by the base name.
  const std::size_t component = base.find_last_of("\\/:");
  const std::size_t period = base.find_last_of('.');
  if (period != std::string::npos && (component == std::string::npos || period > component)) base.resize(period);
  return {base + ".html", base + "\\index.html"};
}

}  // namespace mvn
