// The element routines of the operators: which routine an operator code
// and its operand types get, and the rules for reals.
#include <cfenv>
#include <cmath>

#include "core/element_engine.h"
#include "core/element_engine_internal.h"
#include "core/scalar_number.h"
#include "core/tokens.h"
#include "runtime/math_errors.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int Code(Token token) { return static_cast<int>(token); }

// Position values: 30000 and above are inches, 1.1 up to 29999.999 pixels.
inline constexpr double kInchBase = 30000.0;
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kSmallestPixels = 1.1;
inline constexpr double kLargestPixels = 29999.999;

// Any nonzero value, NaN included, counts as true; Truth makes every logical result exactly 1.0 or
// 0.0.
bool True(double x) { return x != 0.0; }
double Truth(bool b) { return b ? 1.0 : 0.0; }

// Writes op of each element of operand 0 to the same index of the result; ForEachElement walks the
// indices in simple-sized chunks.
template <typename Op>
bool Unary(ElementRequest& request, Op op) {
  const ElementCursor<const double> a = OperandElements<const double>(request, 0);
  double* out = ResultElements<double>(request);
  return ForEachElement(request, kSimpleChunk, [&](int k) { out[k] = op(a[k]); });
}

// Pairs element k of operands 0 and 1; the callers in this file pass kMathChunk for power, both
// divisions and modulo, and kSimpleChunk for the rest.
template <typename Op>
bool Binary(ElementRequest& request, int chunk, Op op) {
  const ElementCursor<const double> a = OperandElements<const double>(request, 0);
  const ElementCursor<const double> b = OperandElements<const double>(request, 1);
  double* out = ResultElements<double>(request);
  return ForEachElement(request, chunk, [&](int k) { out[k] = op(a[k], b[k]); });
}

// Below 0.5 gives 0, from 0.5 up to 1.1 is raised to 1.1, and anything above 29999.999 is lowered
// to it, keeping pixels under the inch base: 0.7 gives 1.1.
double Pixels(double a) {
  if (a < 0.5) return 0.0;
  if (a < kSmallestPixels) return kSmallestPixels;
  return a > kLargestPixels ? kLargestPixels : a;
}

// Clamps to 0 through 100 and scales to a fraction: 150 gives 1.0, 25 gives 0.25, -3 gives 0.
double Percent(double a) {
  if (a < 0.0) return 0.0;
  return (a > 100.0 ? 100.0 : a) * 0.01;
}

// The power routine with the math library's error classes: a negative base
// with a fractional exponent is a domain error, zero to a negative power a
// singularity, a finite result that cannot be held an overflow.
double Power(double a, double b) {
  const double r = std::pow(a, b);
  // Only a non-finite result from two finite operands is reported. For example, pow(-8, 0.5) is
  // NaN, a domain error; pow(0, -1) is a singularity; pow(10, 400) is an overflow.
  if (!std::isfinite(a) || !std::isfinite(b) || std::isfinite(r)) return r;
  if (std::isnan(r)) return MathLibraryError(kMathDomain, "pow", r);
  return MathLibraryError(a == 0.0 ? kMathSingularity : kMathOverflow, "pow", r);
}

bool PowerElements(ElementRequest& request) {
  // pow's errors are handled right here; its IEEE flags must not be seen
  // again as floating-point errors of the statement.
  std::fexcept_t flags;
  // Saving the flags first means the restore below drops only what the walk raised, keeping any
  // flags set by earlier steps of the statement.
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  const bool walked = Binary(request, kMathChunk, Power);
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
  // A reported math error ends the operation.
  return walked && ErrorStateClear();
}

// Only relational codes reach here, so the default stands for <=; with a NaN operand each
// comparison gives 0 except <>, which gives 1.
bool CompareReals(ElementRequest& request) {
  switch (request.code) {
    case Code(Token::kNotEqual):
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(a != b); });
    case Code(Token::kEqual):
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(a == b); });
    case Code(Token::kGreater):
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(a > b); });
    case Code(Token::kGreaterEqual):
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(a >= b); });
    case Code(Token::kLess):
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(a < b); });
    default:
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(a <= b); });
  }
}

bool IsAlpha(const Value* value) { return value->type == ElementType::kAlpha; }
bool IsDate(const Value* value) { return value->type == ElementType::kDateTime; }

// Alpha plus alpha concatenates, while an alpha with anything else is 1212 and two dates are 1214.
// A date with a number adds days, and AddDays is told which operand holds the date.
bool Add(ElementRequest& request) {
  const Value* a = request.operands[0];
  const Value* b = request.operands[1];
  if (IsAlpha(a) != IsAlpha(b)) return ReportError(1212);
  if (IsAlpha(a)) return AddAlphas(request);
  if (IsDate(a) && IsDate(b)) return ReportError(1214);
  if (IsDate(a)) return AddDays(request, 0, 1, 1.0);
  if (IsDate(b)) return AddDays(request, 1, 0, 1.0);
  return Binary(request, kSimpleChunk, [](double x, double y) { return x + y; });
}

bool Subtract(ElementRequest& request) {
  const Value* a = request.operands[0];
  const Value* b = request.operands[1];
  if (IsAlpha(a) || IsAlpha(b)) return ReportError(1215);
  // The order of checks makes date minus date a difference, number minus date error 1216, and date
  // minus number a subtraction of days.
  if (IsDate(a) && IsDate(b)) return SubtractDates(request);
  if (IsDate(b)) return ReportError(1216);
  if (IsDate(a)) return AddDays(request, 0, 1, -1.0);
  return Binary(request, kSimpleChunk, [](double x, double y) { return x - y; });
}

bool Relational(ElementRequest& request) {
  const Value* a = request.operands[0];
  const Value* b = request.operands[1];
  // DataType treats integer form as real, so an integer and a real compare as numbers; past this
  // check, the type of operand 0 decides for both.
  if (DataType(a) != DataType(b)) return ReportError(1210);
  if (IsAlpha(a)) return CompareAlphaElements(request);
  if (IsDate(a)) return CompareDateElements(request);
  return CompareReals(request);
}

// The number of operands each operator code takes; 0 for a code without a
// routine.
int OperandsOf(int code) {
  // The ranges kIn..kPct and kPower..kImp depend on the declaration order of the Token
  // enumerators.
  if (code == Code(Token::kNot) || (code >= Code(Token::kIn) && code <= Code(Token::kPct))) return 1;
  if (code == Code(Token::kNegate) || code == Code(Token::kUnaryPlus)) return 1;
  if (code >= Code(Token::kPower) && code <= Code(Token::kImp)) return 2;
  if (code == kConditionalOperator) return 3;
  return 0;
}

}  // namespace

bool RelationHolds(int code, int order) { return RelationHolds(static_cast<Token>(code), order, 0); }

bool RunOperatorRoutine(ElementRequest& request) {
  const int code = request.code;
  const int operands = OperandsOf(code);
  // Checking the count first lets each routine below read its operands without checking how many
  // there are; a code no routine knows also ends here.
  if (operands == 0 || operands != request.operand_count) return ReportError(1217);
  if (IsRelational(static_cast<Token>(code))) return Relational(request);
  switch (code) {
    case Code(Token::kNot):
      return Unary(request, [](double a) { return Truth(!True(a)); });
    case Code(Token::kIn):
      return Unary(request, [](double a) { return a + kInchBase; });
    case Code(Token::kMm):
      return Unary(request, [](double a) { return a * (1.0 / kMillimetresPerInch) + kInchBase; });
    case Code(Token::kPxl):
      return Unary(request, Pixels);
    case Code(Token::kPct):
      return Unary(request, Percent);
    case Code(Token::kNegate):
      return Unary(request, [](double a) { return -a; });
    case Code(Token::kUnaryPlus):
      return Unary(request, [](double a) { return a; });
    case Code(Token::kPower):
      return PowerElements(request);
    case Code(Token::kMultiply):
      return Binary(request, kSimpleChunk, [](double a, double b) { return a * b; });
    case Code(Token::kDivide):
      // A zero divisor is not checked: IEEE gives infinity or NaN, and the flags it raises are not
      // restored as pow's are.
      return Binary(request, kMathChunk, [](double a, double b) { return a / b; });
    case Code(Token::kIntDivide):
      return Binary(request, kMathChunk, [](double a, double b) { return std::trunc(a / b); });
    case Code(Token::kMod):
      return Binary(request, kMathChunk, [](double a, double b) { return std::fmod(a, b); });
    case Code(Token::kPlus):
      return Add(request);
    case Code(Token::kMinus):
      return Subtract(request);
    case Code(Token::kAnd):
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(True(a) && True(b)); });
    case Code(Token::kOr):
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(True(a) || True(b)); });
    case Code(Token::kXor):
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(True(a) != True(b)); });
    case Code(Token::kEqv):
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(True(a) == True(b)); });
    case Code(Token::kImp):
      // Implication is false only when a is true and b false: 1 imp 0 gives 0, 0 imp 0 gives 1.
      return Binary(request, kSimpleChunk, [](double a, double b) { return Truth(!True(a) || True(b)); });
    default:
      // Codes that passed the count check and match no case land here, the conditional operator's
      // among them.
      return ChooseElements(request);
  }
}

}  // namespace mvn
