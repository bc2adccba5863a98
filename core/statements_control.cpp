// IF, ELSEIF, ELSE, WHILE, LOOP, END and EXIT.
#include "core/arguments.h"
#include "core/call_frames.h"
#include "core/calls.h"
#include "core/definitions.h"
#include "core/eval_stack.h"
#include "core/executor.h"
#include "core/statements.h"
#include "core/structured_stack.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"

namespace mvn {
namespace {

constexpr int kExpressionRequiredMessage = 1461;
constexpr int kThenMessage = 1477;
constexpr int kElseIfMessage = 1469;
constexpr int kElseMessage = 1470;
constexpr int kExpectingMessage = 1525;     // "Expecting %s."
constexpr int kEndMismatchMessage = 1496;   // "Expecting %s."
constexpr int kLeaveFunctionMessage = 1467;
constexpr int kExitFuncMessage = 1473;
constexpr int kNoActiveMessage = 1529;
constexpr int kUnknownStatementMessage = 1483;

// The start of the current line, saved as a block's position; END WHILE and END LOOP resume
// reading there, so the WHILE condition is evaluated again.
std::uint16_t LineStart() { return static_cast<std::uint16_t>(CurrentFrame().cursor.line_start); }

// Evaluates a condition: a real scalar, true when it is not 0.
bool Condition(ScannerState& state, bool* truth) {
  // The condition value is popped once its truth is taken; only a real scalar is accepted.
  if (!RequireExpression(state, kExpressionRequiredMessage)) return false;
  const Value* value = StackValue(0);
  if (!ExpectRealScalar(value)) return false;
  *truth = value->type == ElementType::kInteger ? value->integer != 0 : value->real != 0.0;
  return PopValues(1);
}

// The condition and THEN of IF and ELSEIF; the line must end after THEN.
bool ConditionThen(ScannerState& state, bool* truth) {
  // Moves past IF or ELSEIF to the condition.
  NextToken(state);
  if (!Condition(state, truth)) return false;
  if (state.token != Token::kThen) return ReportError(kThenMessage) != 0;
  NextToken(state);
  return ExpectEndOfLine(state);
}

// A branch decided: the taken bit or skipping.
void Decide(bool truth) {
  // The taken bit records that a branch of the block has run, so that later ELSEIF and ELSE lines
  // are skipped.
  if (truth) TopBlock().flags |= kBlockTaken;
  SetSkipping(!truth);
}

bool InsideIf(int message) {
  if (OpenBlocks() > 0 && TopBlock().kind == kBlockIf) return true;
  return ReportError(message) != 0;
}

// The block kind an END or EXIT names; 0 for none.
std::uint8_t NamedKind(Token token) {
  switch (token) {
    case Token::kIf: return kBlockIf;
    case Token::kWhile: return kBlockWhile;
    case Token::kSelect: return kBlockSelect;
    case Token::kLoop: return kBlockLoop;
    // Both FOR and NEXT name the FOR block: EXIT FOR and EXIT NEXT leave a FOR loop, while END
    // rejects this kind.
    case Token::kFor:
    case Token::kNext: return kBlockFor;
    case Token::kFunc: return kBlockFunc;
    case Token::kProc: return kBlockProc;
    case Token::kMacro: return kBlockMacro;
    case Token::kProgram: return kBlockProgram;
    default: return 0;
  }
}

// EXIT of a block: every block from the top down to the nearest of that
// kind is skipped, so that execution resumes after its END or NEXT.
bool MarkExit(std::uint8_t kind) {
  // Searches from the top block down; a call's block stops the search, since an EXIT cannot leave
  // through a call. EXIT WHILE inside an IF inside a WHILE marks the IF and then the WHILE.
  for (int i = OpenBlocks() - 1; i >= 0; --i) {
    BlockEntry& entry = BlockAt(i);
    if (entry.Has(kBlockCallEntry)) return ReportError(kNoActiveMessage, BlockName(kind), BlockName(entry.kind)) != 0;
    entry.flags |= kBlockSkipped | kBlockTaken;
    if (entry.kind == kind) return true;
  }
  // No open block of that kind.
  return ReportError(kNoActiveMessage, BlockName(kind), "??") != 0;
}

// END of a procedure, macro or program that is running: the call returns.
bool EndCall(ScannerState& state, std::uint8_t kind) {
  NextToken(state);
  if (!ExpectEndOfLine(state)) return false;
  return PopBlocksTo(kind, false);
}

}  // namespace

bool IfStatement(ScannerState& state) {
  const bool skipping = Skipping();
  if (!PushBlock(kBlockIf, LineStart())) return false;
  // A skipped IF still gets a block so its END matches; the taken bit keeps its ELSEIF and ELSE
  // lines skipped too.
  if (skipping) {
    TopBlock().flags |= kBlockTaken;
    return true;
  }
  bool truth = false;
  if (!ConditionThen(state, &truth)) return false;
  Decide(truth);
  return true;
}

bool ElseIfStatement(ScannerState& state) {
  if (!InsideIf(kElseIfMessage)) return false;
  const BlockEntry& entry = TopBlock();
  if (entry.Has(kBlockElseMet)) return ReportError(kExpectingMessage, ExpectedEnd(kBlockIf)) != 0;
  // An earlier branch ran, so this branch is skipped without evaluating its condition.
  if (entry.Has(kBlockTaken)) {
    SetSkipping(true);
    return true;
  }
  // The skipping left by the untaken branch is cleared before this condition is read.
  SetSkipping(false);
  bool truth = false;
  if (!ConditionThen(state, &truth)) return false;
  Decide(truth);
  return true;
}

bool ElseStatement(ScannerState& state) {
  if (!InsideIf(kElseMessage)) return false;
  BlockEntry& entry = TopBlock();
  if (entry.Has(kBlockElseMet)) return ReportError(kExpectingMessage, ExpectedEnd(kBlockIf)) != 0;
  const bool run = MeetElse();
  NextToken(state);
  // Only an ELSE that runs has the rest of its line checked.
  return !run || ExpectEndOfLine(state);
}

bool WhileStatement(ScannerState& state) {
  const bool skipping = Skipping();
  if (!PushBlock(kBlockWhile, LineStart())) return false;
  if (skipping) return true;
  NextToken(state);
  bool truth = false;
  if (!Condition(state, &truth) || !ExpectEndOfLine(state)) return false;
  // A false condition skips the body; END WHILE then pops the block without going back, since it
  // jumps only when not skipping.
  SetSkipping(!truth);
  return true;
}

bool LoopStatement(ScannerState& state) {
  // LOOP has no condition: its END goes back each time it is reached without skipping, so the loop
  // runs until an EXIT.
  if (!PushBlock(kBlockLoop, LineStart())) return false;
  NextToken(state);
  return true;
}

bool EndStatement(ScannerState& state) {
  const std::uint8_t kind = NamedKind(NextToken(state));
  const BlockEntry& top = TopBlock();
  // END FOR is rejected, as NEXT ends a FOR block; a mismatch reports the end the top block
  // expects.
  if (kind == 0 || kind == kBlockFor || top.kind != kind)
    return ReportError(kEndMismatchMessage, ExpectedEnd(top.kind)) != 0;
  // END of a block entered by a call returns from the call; END FUNC is refused there.
  if (top.Has(kBlockCallEntry)) {
    if (kind == kBlockFunc) return ReportError(kLeaveFunctionMessage) != 0;
    return EndCall(state, kind);
  }
  EndBlock(kind);
  NextToken(state);
  return true;
}

void EndBlock(std::uint8_t kind) {
  const BlockEntry& top = TopBlock();
  switch (kind) {
    case kBlockWhile:
    case kBlockLoop:
      // Run the WHILE (or LOOP) line again.
      if (!Skipping()) CurrentFrame().cursor.read_position = top.position;
      break;
    case kBlockFunc:
    // A definition whose END is reached outside a call is closed.
    case kBlockProc: CloseDefinition(top); break;
    default: break;
  }
  PopTopBlock();
}

bool OpenIf(bool truth) {
  if (!PushBlock(kBlockIf, LineStart())) return false;
  Decide(truth);
  return true;
}

bool MeetElse() {
  BlockEntry& entry = TopBlock();
  // ElseMet is set before deciding, so a second ELSE or a later ELSEIF is reported.
  entry.flags |= kBlockElseMet;
  const bool run = !entry.Has(kBlockTaken);
  Decide(run);
  return run;
}

bool OpenWhile(bool truth) {
  if (!PushBlock(kBlockWhile, LineStart())) return false;
  SetSkipping(!truth);
  return true;
}

bool ExitStatement(ScannerState& state) {
  const Token token = NextToken(state);
  // The token after the named kind is read here, so each case below checks the end of line from
  // it.
  NextToken(state);
  if (token == Token::kSystem || token == Token::kProgram) {
    if (!ExpectEndOfLine(state)) return false;
    // EXIT SYSTEM also asks for closing once the run ends; both it and EXIT PROGRAM end the run
    // now.
    if (token == Token::kSystem) RequestCloseAfterRun();
    EndRunNow();
    return true;
  }
  const std::uint8_t kind = NamedKind(token);
  switch (kind) {
    case 0: return ReportError(kUnknownStatementMessage) != 0;
    case kBlockFunc: return ReportError(kExitFuncMessage) != 0;
    case kBlockProc:
    // EXIT PROC and EXIT MACRO return from the call as END does; other kinds mark blocks to skip.
    case kBlockMacro: return ExpectEndOfLine(state) && PopBlocksTo(kind, false);
    default: return ExpectEndOfLine(state) && MarkExit(kind);
  }
}

}  // namespace mvn
