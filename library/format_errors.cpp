/*
 * Maps each formatting error code to its numbered message through ReportError, and kFormatStopped
 * to ReportStopped. Any other code goes to ReportFatal with message 1348 and the code itself. Each
 * case returns the reporter's result as a bool.
 */
#include "library/format_errors.h"

#include "library/format_scan.h"
#include "runtime/reporting.h"

namespace mvn {

namespace {
constexpr int kInternalErrorMessage = 1348;
}

bool ReportFormatError(int code) {
  switch (code) {
    case kFormatNoField: return ReportError(1339) != 0;
    case kFormatTypeMismatch: return ReportError(1340) != 0;
    case kFormatNoDefault: return ReportError(1341) != 0;
    case kFormatParentheses: return ReportError(1342) != 0;
    case kFormatDenominator: return ReportError(1343) != 0;
    case kFormatDataLost: return ReportError(1345) != 0;
    case kFormatPrecision: return ReportError(1346) != 0;
    case kFormatLogFull: return ReportError(1347) != 0;
    case kFormatStopped: return ReportStopped() != 0;
    default: return ReportFatal(kInternalErrorMessage, code) != 0;
  }
}

}  // namespace mvn
