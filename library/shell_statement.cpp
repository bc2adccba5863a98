#include "library/shell_statement.h"

#include <optional>
#include <string>

#include "core/arguments.h"
#include "core/eval_stack.h"
#include "core/interpreter.h"
#include "core/strings.h"
#include "platform/kernel/process_exec.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int {
  kSyntax = 1268,
  kBadStyle = 1269,
  kCannotStart = 1270,
};

// rsAppStyle as a show state: _Normal 2, _Maximize 3, _Inactive 4,
// _Minimize 16, _DOS -1.
std::optional<UINT> ShowStateOf(int style) {
  switch (style) {
    case 2: return SW_SHOWNORMAL;
    case 3: return SW_SHOWMAXIMIZED;
    case 4: return SW_SHOWMINNOACTIVE;
    case 16: return SW_SHOWMINIMIZED;
    // A command for the DOS command interpreter: there is none here, and
    // no shell is asked in its place, so the command starts as it is.
    case -1: return SW_SHOWMINIMIZED;
    default: return std::nullopt;
  }
}

}  // namespace

bool ShellStatement(ScannerState& state) {
  NextToken(state);
  int count = 0;
  for (;;) {
    switch (EvaluateExpression(state)) {
      case ExpressionResult::kAbsent:
        if (count > 0) PopValues(count);
        return ReportError(kSyntax) != 0;
      case ExpressionResult::kFailed:
        if (count > 0) PopValues(count);
        return false;
      case ExpressionResult::kValue:
        ++count;
        break;
    }
    if (state.token != Token::kComma || count == 2) break;
    NextToken(state);
  }
  if (state.token != Token::kEndOfLine) {
    PopValues(count);
    return ReportError(kSyntax) != 0;
  }
  const Value* command = StackValue(count - 1);
  if (!ExpectString(command)) {
    PopValues(count);
    return false;
  }
  const std::string line(StringText(command->string));
  std::optional<std::int16_t> style = 2;
  if (count == 2) style = GetShort(StackValue(0));
  PopValues(count);
  if (!style) return ReportError(kSyntax) != 0;
  const auto show = ShowStateOf(*style);
  if (!show) return ReportError(kBadStyle) != 0;
  if (WinExec(line.c_str(), *show) < 32) return ReportError(kCannotStart) != 0;
  return true;
}

}  // namespace mvn
