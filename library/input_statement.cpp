/*
 * Runs the INPUT statement. CollectArguments evaluates every argument onto the evaluation stack
 * and notes where the semicolon fell. RunInput splits the arguments into prompt, caption and
 * target variables, and AskForValues shows a modal dialog until the typed text splits into exactly
 * one value per target. The dialog procedure passes the typed text back through the file-wide
 * g_typed, which AskForText clears before each dialog and reads after it. InputStatement records
 * the stack height first and cuts back to it whatever the outcome.
 */
#include "library/input_statement.h"

#include <string>
#include <vector>

#include "core/arguments.h"
#include "core/eval_stack.h"
#include "core/interpreter.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "library/input_text.h"
#include "library/system_values.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

enum Message : int {
  kCountRefused = 1266,
  kSyntax = 1267,
  kTooFew = 1280,
  kTooMany = 1281,
  kScratchTarget = 1432,
  kNonDataTarget = 1433,
};

enum DialogItemId : int { kFieldId = 1110, kPromptId = 1120 };
constexpr int kFieldLimit = 256;

HWND DialogOwner() {
  const SystemWindowHooks& windows = SystemWindows();
  return windows.frame_handle ? static_cast<HWND>(windows.frame_handle()) : 0;
}

// The INPUT dialog: the prompt centred over a field of 256 characters, OK
// as the default button, and a tiny Cancel button outside the dialog so
// that Escape cancels.
DialogTemplate InputTemplate(const std::string& caption, const std::string& prompt) {
  DialogTemplate tpl;
  tpl.caption = caption;
  tpl.cx = 200;
  tpl.cy = 62;
  tpl.items = {
      {kPromptId, "STATIC", prompt, SS_CENTER | SS_NOPREFIX, 6, 6, 188, 16},
      {kFieldId, "EDIT", "", WS_BORDER | WS_TABSTOP | DWORD{ES_AUTOHSCROLL}, 6, 24, 188, 12},
      {IDOK, "BUTTON", "OK", WS_TABSTOP | DWORD{BS_DEFPUSHBUTTON}, 77, 42, 46, 14},
      {IDCANCEL, "BUTTON", "", DWORD{BS_PUSHBUTTON}, 300, 300, 1, 1},
  };
  return tpl;
}

std::string g_typed;

BOOL InputDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SendDlgItemMessage(dialog, kFieldId, EM_LIMITTEXT, kFieldLimit, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // This is one byte more than the edit control's limit, so the longest text still fits with
        // its NUL.
        char text[kFieldLimit + 1] = {};
        GetDlgItemText(dialog, kFieldId, text, sizeof text);
        g_typed = text;
        EndDialog(dialog, IDOK);
      } else if (LOWORD(wParam) == IDCANCEL) {
        // Cancel is OK with nothing typed.
        g_typed.clear();
        EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

// The text typed, or nothing after reporting (the user stopped the program,
// or the dialog could not be shown).
std::optional<std::string> AskForText(const std::string& caption, const std::string& prompt) {
  if (!PersonCanAnswer("INPUT waits for values to be typed, and no answer is left to give it")) return std::nullopt;
  RegisterStandardControls();
  g_typed.clear();
  const int result = DialogBox(0, InputTemplate(caption, prompt), DialogOwner(), InputDialogProc);
  // DialogBox gives -1 when the dialog could not be shown; that beeps and is handled as a stop.
  if (result == -1) {
    MessageBeep(0);
    ReportStopped();
    return std::nullopt;
  }
  // Cancel only stops the program when Yield returns true. Otherwise the cleared g_typed makes it
  // an empty answer, which the count check then judges.
  if (result == IDCANCEL && Yield()) {
    ReportStopped();
    return std::nullopt;
  }
  return g_typed;
}

void Assign(Value* target, const InputValue& value) {
  // Clears the target's old data before it takes a real or a string.
  ClearValue(target);
  if (value.is_number) {
    target->SetReal(value.number);
  } else {
    SetString(*target, value.text.data(), static_cast<int>(value.text.size()));
  }
}

// Asks until the text holds one value for each target, which then get
// them; the targets keep their old values until then.
bool AskForValues(const std::string& caption, const std::string& prompt, const std::vector<Value*>& targets) {
  const int count = static_cast<int>(targets.size());
  std::vector<InputValue> values;
  for (;;) {
    const auto text = AskForText(caption, prompt);
    if (!text) return false;
    const InputCount read = SplitInputText(*text, targets.size(), values);
    if (read == InputCount::kRight) break;
    // The message depends on whether too few or too many values came, with the target count as its
    // parameter. A yes answer shows the dialog again.
    if (AskYesNo(kAnswerYes, read == InputCount::kTooFew ? kTooFew : kTooMany, count)) continue;
    // A refusal while the break flag is set reports a stop instead of the count error.
    if (BreakFlag()) return ReportStopped() != 0;
    return ReportFailure(kCountRefused);
  }
  for (std::size_t n = 0; n < targets.size(); ++n) Assign(targets[n], values[n]);
  return true;
}

// Every argument up to the end of the line; `prompt_count` is how many came
// before the semicolon (-1 without one). False after reporting.
bool CollectArguments(ScannerState& state, int& count, int& prompt_count) {
  count = 0;
  prompt_count = -1;
  for (;;) {
    switch (EvaluateExpression(state)) {
      case ExpressionResult::kAbsent:
        // An empty expression is accepted only at the end of the line, either right after the
        // semicolon (INPUT "p";) or with no arguments at all. For example, INPUT "a", ends in a
        // comma and reports a syntax error.
        if (state.token == Token::kEndOfLine && count == prompt_count) return true;
        if (state.token == Token::kEndOfLine && count == 0) return true;
        return ReportFailure(kSyntax);
      case ExpressionResult::kFailed:
        return false;
      case ExpressionResult::kValue:
        ++count;
        break;
    }
    // Only the first semicolon, and only after one or two arguments, marks the prompt part. A
    // second semicolon, or one after three arguments, falls to the syntax check below.
    if (state.token == Token::kSemicolon && prompt_count < 0 && count <= 2) {
      prompt_count = count;
    } else if (state.token != Token::kComma) {
      // Any token other than a comma ends the list: this is fine at the end of the line and a
      // syntax error anywhere else.
      return state.token == Token::kEndOfLine || ReportFailure(kSyntax);
    }
    NextToken(state);
  }
}

bool RunInput(int count, int prompt_count) {
  // Arguments were pushed in order, so argument 0 is the deepest. With count 3, argument 0 is
  // StackValue(2) and argument 2 is StackValue(0).
  auto argument = [count](int n) { return StackValue(count - 1 - n); };
  // Without a semicolon every argument is a target. With one, the arguments before it are the
  // prompt and then the caption.
  const int first_target = prompt_count < 0 ? 0 : prompt_count;
  std::string prompt, caption;
  for (int n = 0; n < first_target; ++n) {
    // The prompt and the caption must both be strings.
    if (!ExpectString(argument(n))) return ReportFailure(kSyntax);
    (n == 0 ? prompt : caption) = std::string(StringText(argument(n)->string));
  }
  std::vector<Value*> targets;
  for (int n = first_target; n < count; ++n) {
    Value* target = argument(n);
    // Only a variable's data can be replaced by what is typed.
    if (!target || !target->IsNamed() || (target->IsDefined() && !target->IsData())) {
      // A named value that is defined but not data gets kNonDataTarget. A null or unnamed value
      // gets kScratchTarget.
      return ReportFailure(target && target->IsNamed() ? kNonDataTarget : kScratchTarget, DescribeValue(target));
    }
    targets.push_back(target);
  }
  // Unless a caption was given, the frame title is used, with " Input" added only when values are
  // asked for.
  if (first_target < 2) caption = Runtime().frame_title + (targets.empty() ? "" : " Input");
  // With no targets, INPUT only shows the prompt (or the press-Enter text) in a message box and
  // succeeds.
  if (targets.empty()) {
    MessageBox(DialogOwner(), prompt.empty() ? std::string(kPressEnterText).c_str() : prompt.c_str(), caption.c_str(),
               MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  // For example, with two targets the default prompt is "Expecting 2 values."
  if (prompt.empty()) prompt = "Expecting " + std::to_string(targets.size()) + " values.";
  return AskForValues(caption, prompt, targets);
}

}  // namespace

bool InputStatement(ScannerState& state) {
  if (!RequireInteractive()) return false;
  // Moves past the INPUT keyword to the first argument.
  NextToken(state);
  const int height = StackHeight();
  int count = 0;
  int prompt_count = -1;
  const bool collected = CollectArguments(state, count, prompt_count);
  // RunInput reads as many arguments as the stack grew by since the height was recorded.
  const bool done = collected && RunInput(StackHeight() - height, prompt_count);
  // The stack is cut back whether collection or input failed, so no argument is left on it.
  CutStack(height);
  return done;
}

}  // namespace mvn
