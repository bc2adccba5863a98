// Sum and Product of a real array's valid range; a scalar is its own sum
// and product.
#include "core/arguments.h"
#include "core/arrays.h"
#include "core/element_engine.h"
#include "library/numeric_ids.h"
#include "library/numeric_routines.h"
#include "library/numeric_walk.h"
#include "runtime/reporting.h"

namespace mvn {

bool SumOrProduct(const BuiltinCall& call) {
  Value* argument = call.Parameter(0);
  if (!ExpectReal(argument)) return false;
  if (!argument->IsArray()) {
    // Unchanged, so an integer form stays one.
    if (argument->type == ElementType::kInteger)
      call.result->SetInteger(argument->integer);
    else
      call.result->SetReal(argument->real);
    return true;
  }
  const LockedElements<double> elements(argument->array);
  if (!elements) return ReportError(1434);
  const bool sum = call.id == kSumId;
  const int count = argument->ElementCount();
  double total = elements[0];
  for (int k = 1; k < count; ++k) {
    total = sum ? total + elements[k] : total * elements[k];
    if (WalkStopped(k + 1, count, kSimpleChunk)) return false;
  }
  call.result->SetReal(total);
  return true;
}

}  // namespace mvn
