// The stop check between the chunks of a walk.
#include "library/numeric_walk.h"

#include "core/element_engine.h"
#include "runtime/reporting.h"

namespace mvn {

bool WalkStopped(int done, int total, int chunk) {
  if (done % chunk != 0 || done >= total) return false;
  if (!ElementChunkStop()) return false;
  ReportStopped();
  return true;
}

}  // namespace mvn
