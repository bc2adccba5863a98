// The statistics module (ids 110 to 114): Sum, Product, StatRank,
// StatSort, StatUnpack and the procedure StatPack.
#include "library/numeric_ids.h"
#include "library/numeric_routines.h"
#include "runtime/reporting.h"

namespace mvn {

bool StatisticsModule(const BuiltinCall& call) {
  if (call.modifiers != 0) return ReportError(1025);  // "Unknown modifier(s)."
  if (!call.IsFunction()) {
    if (call.id == kStatPackId) return StatPack(call);
    return ReportError(1027);  // "Unknown procedure."
  }
  switch (call.id) {
    case kSumId:
    case kProductId:
      return SumOrProduct(call);
    case kStatRankId:
      return StatRank(call);
    case kStatSortId:
      return StatSort(call);
    case kStatUnpackId:
      return StatUnpack(call);
    default:
      return ReportError(1026);  // "Unknown function."
  }
}

}  // namespace mvn
