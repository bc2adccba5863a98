// StatRegress: the least-squares line through an array's elements, with the
// element's index as x and its value as y, evaluated at every index.
#include "library/numeric_routines.h"
#include "runtime/reporting.h"

namespace mvn {

bool RegressElements(ElementRequest& request) {
  const auto data = OperandElements<const double>(request, 0);
  if (data.step == 0) return ReportError(1786);  // "Syntax: rv = StatRegress(rv)"
  double* result = ResultElements<double>(request);
  if (request.count == 1) {
    result[0] = data[0];
    return true;
  }

  // The sums over the indices have closed forms.
  const double first = request.first;
  const double last = request.last;
  const double n = request.count;
  const double sum_x = n * (first + last) * 0.5;
  const double sum_xx =
      (last * (2.0 * last + 1.0) * (last + 1.0) - first * (2.0 * first - 1.0) * (first - 1.0)) * (1.0 / 6.0);
  double sum_y = 0.0;
  double sum_xy = 0.0;
  if (!ForEachElement(request, kSimpleChunk, [&](int k) {
        sum_y += data[k];
        sum_xy += (first + k) * data[k];
      }))
    return false;
  const double m = n * sum_xx - sum_x * sum_x;
  const double slope = (n * sum_xy - sum_x * sum_y) / m;
  const double intercept = (sum_xx * sum_y - sum_x * sum_xy) / m;

  // The line is built by repeated addition from its value at `first`.
  double value = slope * first + intercept;
  return ForEachElement(request, kSimpleChunk, [&](int k) {
    result[k] = value;
    value += slope;
  });
}

}  // namespace mvn
