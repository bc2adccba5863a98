// StatSort: the data elements in the order of their keys (the data are the
// keys when only one array is given). Keys and data pair by index; the
// result covers the indices both have.
#include <algorithm>

#include "core/arguments.h"
#include "core/element_engine.h"
#include "library/numeric_routines.h"
#include "library/stat_gather.h"
#include "library/stat_sort_index.h"
#include "runtime/reporting.h"

namespace mvn {

bool StatSort(const BuiltinCall& call) {
  if (call.parameters < 1 || call.parameters > 2) return ReportError(1232);
  const Value* keys = call.Parameter(0);
  const Value* data = call.parameters == 2 ? call.Parameter(1) : keys;
  if (!ExpectArray(keys) || !ExpectArray(data))
    return ReportError(1232);  // "Syntax: gv = StatSort(gvSortBy [, gvData])"

  const int first = std::max(keys->array.first, data->array.first);
  const int last = std::min(keys->array.last, data->array.last);
  if (last < first) return ReportError(1229);  // "Valid ranges do not intersect."
  IndexSort sort;
  if (!sort.Sort(*keys, first, last)) return false;
  if (ElementChunkStop()) return ReportStopped();

  const int offset = first - data->array.first;
  return GatherElements(*data, sort.Count(), first, [&](int k) { return offset + sort[k]; }, call.result);
}

}  // namespace mvn
