// A run as a whole, and the ProgramRunner that run control calls.
#include "core/program_runner.h"

#include "core/call_frames.h"
#include "core/calls.h"
#include "core/definitions.h"
#include "core/eval_stack.h"
#include "core/executor.h"
#include "core/expression.h"
#include "core/external_declaration.h"
#include "core/pointer_function.h"
#include "core/language_settings.h"
#include "core/line_cache.h"
#include "core/name_cache.h"
#include "core/source_table.h"
#include "core/statements.h"
#include "core/strings.h"
#include "core/structured_stack.h"
#include "core/symbol_table.h"
#include "runtime/math_errors.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"

namespace mvn {
namespace {

// Set only while RunPreparedProgram runs, so DropCallFrames can tell whether a run is in progress.
bool g_running = false;

// A global left behind holding nothing: made by a name's first use.
bool EmptyGlobal(SymbolIndex index) {
  const Symbol& symbol = SymbolAt(index);
  const Value* value = ValueAt(index);
  return symbol.kind == SymbolKind::kVariable && symbol.level == -1 && symbol.first_member == 0 &&
         !value->IsDefined() && !value->IsPrivate() && !value->IsExported();
}

class Runner final : public ProgramRunner {
 public:
  bool PrepareCommand(int kind, std::string_view text, bool scrambled) override {
    const int source = NewSource(kind, text, scrambled);
    // When no frame can be pushed for the new source, the source is passed to RetainSource with -1
    // and false is returned.
    if (PushFrame(source, 0, kBlockProgram)) return true;
    RetainSource(source, -1);
    return false;
  }

  bool RunPrepared() override { return RunPreparedProgram(); }

  void DropCallFrames() override {
    // Inside a run the nested executor loops unwind first; the run then
    // drops the frames.
    if (g_running) {
      EndRunNow();
    } else {
      DropAllFrames();
    }
  }

  int CallDepth() override { return mvn::CallDepth(); }

  SourceLocation CurrentLocation() override {
    // A negative call depth means no frame is active, so an empty location is returned.
    if (mvn::CallDepth() < 0) return {};
    const CallFrame& frame = CurrentFrame();
    return {FrameLineNumber(frame), SourceName(frame.source)};
  }

  void ResetExecutor() override { ResetExecutorState(); }
};

Runner g_runner;

}  // namespace

bool RunPreparedProgram() {
  ClearErrorState();
  ResetRunEnd();
  ResetSelectState();
  ResetStopWarning();
  ResetExpressionState();
  ClearBlocks();
  g_running = true;
  LockStringHeap();
  BeginMathErrorReporting(ReportMathErrors());
  // RunStatements runs only when EnterCall succeeds.
  bool ok = EnterCall() && RunStatements(0);
  // EXIT PROGRAM ends the run early without an error.
  if (RunEndedEarly() && ErrorStateClear()) ok = true;
  // Frames go after a failure, and after a success too if any remain, so the next run starts with
  // none.
  if (!ok || FrameCount() > 0) DropAllFrames();
  // Only a failed run clears the stacks, locals, scratches and empty globals.
  if (!ok) ResetExecutorState();
  // Math error reporting is switched off and the string heap unlocked whatever the outcome,
  // undoing the setup before the run.
  SetMathErrorReporting(false);
  UnlockStringHeap();
  g_running = false;
  return ok;
}

void ResetExecutorState() {
  DropAllFrames();
  ResetExpressionState();
  FreeLocals(0);
  // There are two passes over every slot from 1 to kSymbolCapacity, scratches first and empty
  // globals second; deferred symbols are released after both.
  for (SymbolIndex i = 1; i <= kSymbolCapacity; ++i) {
    if (SymbolAt(i).kind == SymbolKind::kScratch) FreeSymbol(ValueAt(i));
  }
  for (SymbolIndex i = 1; i <= kSymbolCapacity; ++i) {
    if (EmptyGlobal(i)) FreeSymbol(ValueAt(i));
  }
  ReleaseDeferredSymbols();
}

bool StartLanguageCore() {
  // If either table cannot be made, this returns before any hook, source or statement is set up.
  if (!InitSymbolTable() || !InitStringHeap()) return false;
  ForgetNames();
  ClearLineCache();
  SymbolHooks hooks;
  hooks.stack_position = StackPositionOf;
  hooks.stack_height = StackHeight;
  hooks.drop_procedure = DropProcedure;
  SetSymbolHooks(hooks);
  ClearSources();
  RegisterExternalStatement();
  RegisterPointerFunction();
  // The runner is registered last, so run control gets it only after the tables, hooks and
  // statements are ready.
  SetProgramRunner(&g_runner);
  return true;
}

}  // namespace mvn
