// The moving-window functions StatMovAvg, StatMovMax, StatMovMin and
// StatMovTot. The window at index i is the w elements of rvData ending at i;
// it may reach below the intersection into rvData's own range. An index
// whose window does not fit in rvData discards what came before it, so the
// result covers the trailing run of indices with full windows.
#include <cmath>

#include "core/arguments.h"
#include "core/arrays.h"
#include "library/numeric_ids.h"
#include "library/numeric_routines.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

int SyntaxMessage(int id) {
  switch (id) {
    case kStatMovAvgId:
      return 1787;  // "Syntax: rv = StatMovAvg(rvData, rgCounts)"
    case kStatMovMaxId:
      return 1788;
    case kStatMovMinId:
      return 1789;
    default:
      return 1790;
  }
}

// The window size of a counts element: rounded halves away from zero, at
// least 1. Kept as a double so that a huge count simply never fits.
double WindowSize(double count) {
  const double w = std::round(count);
  return w <= 0.0 ? 1.0 : w;
}

// The value of the window of `w` elements ending at `window_end`, taken from
// its last element down.
double WindowValue(int id, const double* window_end, int w) {
  double held = window_end[0];
  for (int j = 1; j < w; ++j) {
    const double element = window_end[-j];
    switch (id) {
      case kStatMovMaxId:
        if (element > held) held = element;
        break;
      case kStatMovMinId:
        if (element < held) held = element;
        break;
      default:
        held += element;
        break;
    }
  }
  return id == kStatMovAvgId ? held / w : held;
}

}  // namespace

bool MovingElements(ElementRequest& request) {
  const int id = request.function_id;
  const auto data = OperandElements<const double>(request, 0);
  if (data.step == 0) return ReportError(SyntaxMessage(id));
  const auto counts = OperandElements<const double>(request, 1);
  const int data_first = request.operands[0]->array.first;
  double* result = ResultElements<double>(request);

  int produced = 0;
  if (!ForEachElement(request, kSimpleChunk, [&](int k) {
        const double w = WindowSize(counts[k]);
        if (request.first + k - data_first + 1 < w)
          produced = 0;
        else
          result[produced++] = WindowValue(id, &data[k], static_cast<int>(w));
      }))
    return false;
  if (produced == request.count) return true;

  // The values produced belong to the last indices of the range.
  if (!CheckElementCount(produced)) return false;
  Value* value = request.result;
  const std::int16_t last = value->array.last;
  if (!ResizeArray(value, produced)) return false;
  value->array.first = static_cast<std::int16_t>(last - produced + 1);
  value->array.last = last;
  return true;
}

}  // namespace mvn
