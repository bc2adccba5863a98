// StatRank: each element's rank in ascending order, 1 for the smallest.
// Equal elements share the average of the ranks they occupy, so that the
// ranks always add up to n(n+1)/2 whatever the ties.
#include "core/arguments.h"
#include "core/arrays.h"
#include "core/element_engine.h"
#include "library/numeric_results.h"
#include "library/numeric_routines.h"
#include "library/numeric_walk.h"
#include "library/stat_sort_index.h"
#include "runtime/reporting.h"

namespace mvn {

bool StatRank(const BuiltinCall& call) {
  const Value* data = call.Parameter(0);
  if (!ExpectRealArray(data)) return ReportError(1231);  // "Syntax: rv = StatRank(rv)"
  const int first = data->array.first;
  const int last = data->array.last;
  IndexSort sort;
  if (!sort.Sort(*data, first, last)) return false;
  if (!MakeArrayOver(call.result, ElementType::kReal, first, last)) return false;
  const LockedElements<double> ranks(call.result->array);
  if (!ranks) return ReportError(1434);

  const int count = sort.Count();
  int visited = 0;
  for (int start = 0; start < count;) {
    int end = start + 1;
    while (end < count && sort.Equal(sort[end], sort[start])) ++end;
    // A run of d ties from rank p occupies p .. p + d - 1.
    const double rank = (start + 1) + (end - start - 1) * 0.5;
    for (; start < end; ++start) {
      ranks[sort[start]] = rank;
      if (WalkStopped(++visited, count, kSimpleChunk)) return false;
    }
  }
  return true;
}

}  // namespace mvn
