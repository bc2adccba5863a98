// The RANDOMIZE statement: RANDOMIZE rsSeed seeds the generator of Rnd;
// RANDOMIZE IDLE ... belongs to the protected program forms.
#include "core/arguments.h"
#include "core/eval_stack.h"
#include "core/interpreter.h"
#include "core/program_forms.h"
#include "library/numeric_routines.h"
#include "library/random_generator.h"
#include "runtime/reporting.h"

namespace mvn {

bool RandomizeStatement(ScannerState& state) {
  if (NextToken(state) == Token::kIdle) return RandomizeIdleStatement(state);
  switch (EvaluateExpression(state)) {
    case ExpressionResult::kAbsent:
      return ReportError(1480);  // "Syntax: RANDOMIZE rsSeed"
    case ExpressionResult::kFailed:
      return false;
    case ExpressionResult::kValue:
      break;
  }
  const auto seed = GetShort(StackValue(0));
  if (!PopValues(1)) return false;
  if (!seed) return ReportError(1480);
  SeedRandom(*seed);
  return true;
}

}  // namespace mvn
