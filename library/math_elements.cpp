// The element-wise functions that give each element a value of its own:
// ABS, ACOS, ASIN, ATN, ATAN2, BOOL, CEIL, COS, EXP, EXP10, FLOOR, LOG,
// LOG10, MASK, ROUND, SGN, SIN, SQR, SQRT and TAN.
#include <cmath>

#include "library/math_library.h"
#include "library/numeric_ids.h"
#include "library/numeric_routines.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// Halves away from zero, from the fractional part as the library splits it.
double RoundHalfAway(double a) {
  double whole = 0.0;
  const double fraction = std::modf(a, &whole);
  if (std::fabs(fraction) < 0.5) return whole;
  return a >= 0.0 ? whole + 1.0 : whole - 1.0;
}

double Sign(double a) {
  if (a < 0.0) return -1.0;
  return a > 0.0 ? 1.0 : 0.0;
}

// The element of function `id` from the operands' elements a and b (b only
// for the two-operand functions).
double ElementValue(int id, double a, double b) {
  switch (id) {
    case kAbsId:
      return std::fabs(a);
    case kAcosId:
      return CallMathLibrary("acos", [a] { return std::acos(a); });
    case kAsinId:
      return CallMathLibrary("asin", [a] { return std::asin(a); });
    case kAtnId:
      return CallMathLibrary("atan", [a] { return std::atan(a); });
    case kAtan2Id:
      // The first operand is the x coordinate.
      return CallMathLibrary("atan2", [a, b] { return std::atan2(b, a); });
    case kBoolId:
      return a != 0.0 ? 1.0 : 0.0;
    case kCeilId:
      return std::ceil(a);
    case kCosId:
      return CallMathLibrary("cos", [a] { return std::cos(a); });
    case kExpId:
      return CallMathLibrary("exp", [a] { return std::exp(a); });
    case kExp10Id:
      return CallMathLibrary("pow", [a] { return std::pow(10.0, a); });
    case kFloorId:
      return std::floor(a);
    case kLogId:
      return CallMathLibrary("log", [a] { return std::log(a); });
    case kLog10Id:
      return CallMathLibrary("log10", [a] { return std::log10(a); });
    case kMaskId:
      return b != 0.0 ? a : 0.0;
    case kRoundId:
      return RoundHalfAway(a);
    case kSgnId:
      return Sign(a);
    case kSinId:
      return CallMathLibrary("sin", [a] { return std::sin(a); });
    case kSqrId:
      return a * a;
    case kSqrtId:
      return CallMathLibrary("sqrt", [a] { return std::sqrt(a); });
    case kTanId:
      return CallMathLibrary("tan", [a] { return std::tan(a); });
    default:
      return 0.0;
  }
}

bool CallsLibrary(int id) {
  switch (id) {
    case kAbsId:
    case kBoolId:
    case kMaskId:
    case kSgnId:
    case kSqrId:
      return false;
    default:
      return true;
  }
}

}  // namespace

bool MathElements(ElementRequest& request) {
  const int id = request.function_id;
  const auto a = OperandElements<const double>(request, 0);
  // Only ATAN2 and MASK read b; the evaluator has checked their two operands.
  const auto b = request.operand_count > 1 ? OperandElements<const double>(request, 1) : a;
  double* result = ResultElements<double>(request);
  if (!ForEachElement(request, CallsLibrary(id) ? kMathChunk : kSimpleChunk,
                      [&](int k) { result[k] = ElementValue(id, a[k], b[k]); }))
    return false;
  // A math error reported as an error of the program fails the call.
  return ErrorStateClear();
}

}  // namespace mvn
