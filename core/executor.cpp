// The executor loop: reads the current frame's lines and dispatches each
// statement by its first token.
#include "core/executor.h"

#include "core/call_frames.h"
#include "core/calls.h"
#include "core/definitions.h"
#include "core/expression.h"
#include "core/line_cache.h"
#include "core/quick_statement.h"
#include "core/scanner_resolve.h"
#include "core/statements.h"
#include "core/structured_stack.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"

namespace mvn {
namespace {

constexpr int kEndOfLineMessage = 1494;
constexpr int kUnknownStatementMessage = 1483;
constexpr int kFunctionStatementMessage = 1475;
constexpr int kUnspecifiedMessage = 1500;
constexpr int kEofInBlockMessage = 1497;
constexpr int kSelectFollowerMessage = 1478;
// Yield looks at the clock itself (every 50 ms); asking it only every few
// statements keeps the clock out of the inner loop.
constexpr unsigned kYieldEvery = 64;

bool g_run_ended = false;

// A failed statement: one that reported nothing is reported here.
bool Fail() {
  if (ErrorStateClear() && !g_run_ended) ReportError(kUnspecifiedMessage);
  return false;
}

// The end of the frame's source: the end of a program or macro; inside an
// open block or a procedure it is an error.
bool EndOfSource() {
  const BlockEntry& top = TopBlock();
  if (!top.Has(kBlockCallEntry) || top.kind == kBlockFunc || top.kind == kBlockProc)
    return ReportError(kEofInBlockMessage, ExpectedEnd(top.kind)) != 0;
  PopTopBlock();
  return true;
}

// Statements that still run when the user has asked to stop: the branches
// of a conditional or selection that is under way.
bool ContinuesBlock(Token token) {
  return token == Token::kElse || token == Token::kElseIf || token == Token::kCase;
}

// While skipping only the statements that open or close blocks are looked at.
bool SkipStatement(ScannerState& state) {
  switch (state.token) {
    case Token::kEnd: return EndStatement(state);
    case Token::kIf: return IfStatement(state);
    case Token::kElse: return ElseStatement(state);
    case Token::kElseIf: return ElseIfStatement(state);
    case Token::kWhile: return WhileStatement(state);
    case Token::kSelect: return SelectStatement(state);
    case Token::kCase: return CaseStatement(state);
    case Token::kLoop: return LoopStatement(state);
    case Token::kFor: return ForStatement(state);
    case Token::kNext: return NextStatement(state);
    case Token::kFunc:
    case Token::kProc: return DefinitionStatement(state);
    default: return true;
  }
}

bool Dispatch(ScannerState& state) {
  switch (state.token) {
    case Token::kName:
    case Token::kQOptParam:
    case Token::kQOptMod: return AssignmentStatement(state);
    case Token::kProcedure: return ProcedureCallStatement(state);
    case Token::kSetProc: return SetProcStatement(state);
    case Token::kFunction: return ReportError(kFunctionStatementMessage) != 0;
    case Token::kIf: return IfStatement(state);
    case Token::kElseIf: return ElseIfStatement(state);
    case Token::kElse: return ElseStatement(state);
    case Token::kWhile: return WhileStatement(state);
    case Token::kLoop: return LoopStatement(state);
    case Token::kFor: return ForStatement(state);
    case Token::kNext: return NextStatement(state);
    case Token::kSelect: return SelectStatement(state);
    case Token::kCase: return CaseStatement(state);
    case Token::kEnd: return EndStatement(state);
    case Token::kExit: return ExitStatement(state);
    case Token::kReturn: return ReturnStatement(state);
    case Token::kFunc:
    case Token::kProc: return DefinitionStatement(state);
    case Token::kLocal: return LocalStatement(state);
    case Token::kClear: return ClearStatement(state);
    case Token::kExport: return ExportStatement(state);
    case Token::kRun: return RunProgramStatement(state);
    case Token::kExecute: return ExecuteStatement(state);
    case Token::kBeep: return BeepStatement(state);
    case Token::kLflush: return LflushStatement(state);
    case Token::kIdle: return IdleStatement(state);
    case Token::kReset: return ResetStatement(state);
    case Token::kStop: return StopStatement(state);
    default: break;
  }
  if (StatementRoutine routine = RegisteredStatement(state.token)) return routine(state);
  return ReportError(kUnknownStatementMessage) != 0;
}

// Asks Yield once every kYieldEvery statements.
void YieldSometimes(unsigned& countdown) {
  if (++countdown >= kYieldEvery) {
    countdown = 0;
    Yield();
  }
}

// Runs the frame's statements for as long as they are quick statements that
// run, each after the checks made before every statement. Returns how the
// line that ends this was found; with kRead, `line` is that line, not
// replayed yet (nullptr for a tokenized source), and `yielded` tells whether
// Yield has been asked for it.
LineStatus RunQuickLines(CallFrame& frame, unsigned& countdown, CachedLine*& line, bool& yielded) {
  for (;;) {
    yielded = false;
    const LineStatus status = FindStatementLine(frame, line);
    if (status != LineStatus::kRead || line == nullptr || !line->quick.Runs()) return status;
    if (SelectFollowerPending()) {
      // A CASE or an END passes the check of the line after SELECT CASE;
      // any other line is the general way's to report.
      if (!line->quick.FollowsSelect()) return status;
      TakeSelectFollowerCheck();
    }
    if (Skipping()) {
      // An assignment opens and closes no block: skipping it is passing it by.
      // The statements that are looked at while skipping are met as the
      // skipping way meets them: without the checks made before a statement
      // that runs.
      if (line->quick.Assigns()) continue;
      if (line->quick.MetWhileSkipping() && RunQuickStatement(line->quick)) continue;
      return status;
    }
    YieldSometimes(countdown);
    yielded = true;
    if (g_run_ended || BreakFlag() || !ErrorStateClear() || !RunQuickStatement(line->quick)) return status;
  }
}

}  // namespace

ScannerState& CurrentScanner() { return CurrentFrame().scanner; }

bool RequireExpression(ScannerState& state, int absent_message) {
  switch (EvaluateExpression(state)) {
    case ExpressionResult::kAbsent: return ReportError(absent_message) != 0;
    case ExpressionResult::kFailed: return false;
    case ExpressionResult::kValue: return true;
  }
  return false;
}

bool ExpectEndOfLine(const ScannerState& state) {
  return state.token == Token::kEndOfLine || ReportError(kEndOfLineMessage) != 0;
}

void EndRunNow() { g_run_ended = true; }

bool RunEndedEarly() { return g_run_ended; }
void ResetRunEnd() { g_run_ended = false; }

bool RunStatements(int stop_depth) {
  unsigned countdown = 0;
  for (;;) {
    if (g_run_ended) return false;
    if (CallDepth() < stop_depth) return true;
    CallFrame& frame = CurrentFrame();
    ScannerState& state = frame.scanner;
    CachedLine* line = nullptr;
    bool yielded = false;
    switch (RunQuickLines(frame, countdown, line, yielded)) {
      case LineStatus::kTooLong: ReportError(kLineTooLongMessage); return Fail();
      case LineStatus::kEndOfSource:
        if (!EndOfSource()) return Fail();
        continue;
      case LineStatus::kRead: break;
    }
    if (line != nullptr) ReplayStatementLine(frame, *line);
    if (TakeSelectFollowerCheck() && state.token != Token::kCase && state.token != Token::kEnd) {
      ReportError(kSelectFollowerMessage);
      return Fail();
    }
    if (Skipping()) {
      if (!SkipStatement(state)) return Fail();
      continue;
    }
    if (!yielded) YieldSometimes(countdown);
    if (BreakFlag() && !ContinuesBlock(state.token)) {
      ReportStopped();
      return Fail();
    }
    if (!ErrorStateClear()) return false;
    if (state.token == Token::kName) ResolveProgramCall(state);
    const int depth = CallDepth();
    if (!Dispatch(state) || !ErrorStateClear()) return Fail();
    // A statement that went on to skip has checked its own line (a branch
    // already taken is skipped without reading its line).
    if (CallDepth() == depth && !Skipping() && !ExpectEndOfLine(state)) return Fail();
  }
}

}  // namespace mvn
