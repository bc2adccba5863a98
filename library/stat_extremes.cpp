// MAX and MIN over up to 15 operands. Without arrays the result is the
// extreme of the scalars; one lone array gives the extreme of its elements
// as a scalar; otherwise each element of the result is the extreme of the
// operands' elements at its index.
#include "library/numeric_ids.h"
#include "library/numeric_routines.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// Whether `candidate` replaces `held`: strictly greater for MAX, strictly
// smaller for MIN.
bool Replaces(bool maximum, double held, double candidate) {
  return maximum ? held < candidate : held > candidate;
}

}  // namespace

bool ExtremeElements(ElementRequest& request) {
  const bool maximum = request.function_id == kMaxId;
  const int operands = request.operand_count;
  if (operands < 1 || operands > kMaxCursors)
    return ReportError(maximum ? 1233 : 1234);  // "Syntax: rg = Max(rg1 [, .. rg15])"

  const auto first = OperandElements<const double>(request, 0);
  if (operands == 1 && request.AnyArray()) {
    double extreme = first[0];
    if (!ForEachElement(request, kSimpleChunk, [&](int k) {
          if (Replaces(maximum, extreme, first[k])) extreme = first[k];
        }))
      return false;
    DropResultElements(request);
    request.result->SetReal(extreme);
    return true;
  }

  // Each further operand is folded into the whole result before the next
  // one, so every element meets the operands in source order.
  double* result = ResultElements<double>(request);
  if (!ForEachElement(request, kSimpleChunk, [&](int k) { result[k] = first[k]; })) return false;
  for (int operand = 1; operand < operands; ++operand) {
    const auto elements = OperandElements<const double>(request, operand);
    if (!ForEachElement(request, kSimpleChunk, [&](int k) {
          if (Replaces(maximum, result[k], elements[k])) result[k] = elements[k];
        }))
      return false;
  }
  return true;
}

}  // namespace mvn
