// StatNorm, the linear rescaling of an array onto rsMin..rsMax, and
// StatPercent, each element's share of the total.
#include "library/numeric_ids.h"
#include "library/numeric_routines.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

bool StatNorm(ElementRequest& request) {
  const auto data = OperandElements<const double>(request, 0);
  const auto low = OperandElements<const double>(request, 1);
  const auto high = OperandElements<const double>(request, 2);
  if (data.step == 0 || low.step != 0 || high.step != 0)
    return ReportError(1785);  // "Syntax: rv = StatNorm(rvData, rsMin, rsMax)"

  double maximum = data[0];
  double minimum = data[0];
  if (!ForEachElement(request, kSimpleChunk, [&](int k) {
        if (data[k] > maximum)
          maximum = data[k];
        else if (data[k] < minimum)
          minimum = data[k];
      }))
    return false;
  // All-equal data map onto rsMin.
  const double scale = maximum == minimum ? 1.0 : (high[0] - low[0]) / (maximum - minimum);
  double* result = ResultElements<double>(request);
  return ForEachElement(request, kSimpleChunk,
                        [&](int k) { result[k] = (data[k] - minimum) * scale + low[0]; });
}

bool StatPercent(ElementRequest& request) {
  const auto data = OperandElements<const double>(request, 0);
  double total = 0.0;
  if (!ForEachElement(request, kSimpleChunk, [&](int k) { total += data[k]; }))
    return false;
  // Data that add up to nothing keep their own values.
  if (total == 0.0) total = 1.0;
  double* result = ResultElements<double>(request);
  return ForEachElement(request, kMathChunk, [&](int k) { result[k] = data[k] / total; });
}

}  // namespace

bool RescaleElements(ElementRequest& request) {
  return request.function_id == kStatNormId ? StatNorm(request) : StatPercent(request);
}

}  // namespace mvn
