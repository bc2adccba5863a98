// Series functions whose elements carry state along the range: RunTot,
// ZeroFill and StatSwitch. The state starts afresh at the result's first
// element.
#include "library/numeric_ids.h"
#include "library/numeric_routines.h"

namespace mvn {
namespace {

// The state after element a (and b, StatSwitch's off element).
double NextState(int id, double state, double a, double b) {
  switch (id) {
    case kRunTotId:
      return state + a;
    case kZeroFillId:
      return a != 0.0 ? a : state;
    case kStatSwitchId:
      // Off wins when both are set.
      if (b != 0.0) return 0.0;
      return a != 0.0 ? 1.0 : state;
    default:
      return state;
  }
}

}  // namespace

bool SeriesElements(ElementRequest& request) {
  const auto a = OperandElements<const double>(request, 0);
  const auto b = request.operand_count > 1 ? OperandElements<const double>(request, 1) : a;
  double* result = ResultElements<double>(request);
  double state = 0.0;
  return ForEachElement(request, kSimpleChunk, [&](int k) {
    state = NextState(request.function_id, state, a[k], b[k]);
    result[k] = state;
  });
}

}  // namespace mvn
