// Counting and reporting floating-point and math-library errors.
#include "runtime/math_errors.h"

#include <cfenv>
#include <limits>
#include <string>

#include "runtime/reporting.h"

namespace mvn {
namespace {

struct MathErrorState {
  std::uint32_t count = 0;
  bool overflow_to_infinity = false;
  bool reporting = false;
};

MathErrorState& State() {
  static MathErrorState state;
  return state;
}

// Counts an error; true when it is to be reported (the first of a run while
// reporting is on).
bool CountError() {
  MathErrorState& state = State();
  ++state.count;
  if (!state.reporting) return false;
  state.reporting = false;
  return true;
}

}  // namespace

int MathErrorMessage(int type) {
  switch (type) {
    case kMathDomain:
      return 1356;  // "DOMAIN error in %s."
    case kMathSingularity:
      return 1357;  // "SINGULARITY error in %s."
    case kMathOverflow:
      return 1358;  // "OVERFLOW in %s."
    case kMathUnderflow:
      return 1359;  // "UNDERFLOW in %s."
    case kMathTotalLoss:
      return 1360;  // "TOTAL LOSS OF PRECISION in %s."
    case kMathPartialLoss:
      return 1361;  // "PARTIAL LOSS OF PRECISION in %s."
    default:
      return 1362;  // "Unknown math error in %s: %d."
  }
}

int FloatingPointMessage(int code) {
  switch (code) {
    case kFpInvalid:
      return 1363;
    case kFpDenormal:
      return 1364;
    case kFpZeroDivide:
      return 1365;
    case kFpOverflow:
      return 1366;
    case kFpUnderflow:
      return 1367;
    case kFpInexact:
      return 1368;
    case kFpUnemulated:
      return 1369;
    case kFpSqrtNegative:
      return 1370;
    case kFpStackOverflow:
      return 1371;
    case kFpStackUnderflow:
      return 1372;
    case kFpExplicitGenerated:
      return 1373;
    default:
      return 1374;  // "Unknown floating-point error: %d."
  }
}

std::uint32_t MathErrorCount() { return State().count; }

void SetOverflowToInfinity(bool on) { State().overflow_to_infinity = on; }

bool OverflowToInfinity() { return State().overflow_to_infinity; }

void BeginMathErrorReporting(bool report) {
  State().reporting = report;
  std::feclearexcept(FE_ALL_EXCEPT);
}

void SetMathErrorReporting(bool report) { State().reporting = report; }

double MathLibraryError(int type, std::string_view function, double result) {
  if (CountError()) {
    ReportError(MathErrorMessage(type), std::string(function), type);
    return result;
  }
  if (type == kMathOverflow && State().overflow_to_infinity) {
    return std::numeric_limits<double>::infinity();
  }
  return result;
}

void FloatingPointError(int code) {
  if (CountError()) ReportError(FloatingPointMessage(code), code);
}

bool CheckFloatingPointFlags() {
  struct FlagCode {
    int flag;
    int code;
  };
  static constexpr FlagCode kChecked[] = {
      {FE_INVALID, kFpInvalid}, {FE_DIVBYZERO, kFpZeroDivide}, {FE_OVERFLOW, kFpOverflow}};
  bool clean = true;
  for (const FlagCode& entry : kChecked) {
    if (std::fetestexcept(entry.flag) == 0) continue;
    clean = false;
    FloatingPointError(entry.code);
  }
  std::feclearexcept(FE_ALL_EXCEPT);
  return clean;
}

void ResetMathErrors() {
  State() = MathErrorState{};
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace mvn
