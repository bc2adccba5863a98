// Turning the IEEE flags a math routine raised into math error types.
#include "library/math_library.h"

#include "runtime/math_errors.h"

namespace mvn {
namespace {

// The error type of the raised flags, 0 for none. A tiny result that is not
// zero is an ordinary result; only a result lost to zero is an underflow.
int RaisedErrorType(int raised, double result) {
  if ((raised & FE_INVALID) != 0) return kMathDomain;
  if ((raised & FE_DIVBYZERO) != 0) return kMathSingularity;
  if ((raised & FE_OVERFLOW) != 0) return kMathOverflow;
  if ((raised & FE_UNDERFLOW) != 0 && result == 0.0) return kMathUnderflow;
  return 0;
}

}  // namespace

MathCallWatch::MathCallWatch() {
  std::fegetexceptflag(&saved_, FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
}

MathCallWatch::~MathCallWatch() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }

double MathCallWatch::Finish(std::string_view function, double result) const {
  const int type = RaisedErrorType(std::fetestexcept(FE_ALL_EXCEPT), result);
  return type == 0 ? result : MathLibraryError(type, function, result);
}

}  // namespace mvn
