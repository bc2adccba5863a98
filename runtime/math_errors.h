// Floating-point and math-library errors.
//
// Arithmetic never traps: operations run with every IEEE exception masked,
// and the language checks the IEEE status flags after its operations
// (CheckFloatingPointFlags). Math-library routines report their own errors
// through MathLibraryError. Both count every error; while reporting is on
// for the run (the system value _FPError), the first error of a run is
// reported as an error of the program, and reporting stays off until the
// next run begins.
#pragma once

#include <cstdint>
#include <string_view>

namespace mvn {

// Error types of a math-library routine.
enum MathErrorType : int {
  kMathDomain = 1,
  kMathSingularity = 2,
  kMathOverflow = 3,
  kMathUnderflow = 4,
  kMathTotalLoss = 5,
  kMathPartialLoss = 6,
};

// Sub-codes of floating-point exceptions.
enum FloatingPointCode : int {
  kFpInvalid = 129,
  kFpDenormal = 130,
  kFpZeroDivide = 131,
  kFpOverflow = 132,
  kFpUnderflow = 133,
  kFpInexact = 134,
  kFpUnemulated = 135,
  kFpSqrtNegative = 136,
  kFpStackOverflow = 138,
  kFpStackUnderflow = 139,
  kFpExplicitGenerated = 140,
};

// The message of a math-library error type (1356..1362) and of a
// floating-point sub-code (1363..1374).
int MathErrorMessage(int type);
int FloatingPointMessage(int code);

// Errors counted since start.
std::uint32_t MathErrorCount();

// When on, a math-library overflow yields positive infinity instead of an
// error (the element-wise operations switch it on around their own work).
void SetOverflowToInfinity(bool on);
bool OverflowToInfinity();

// Called when a run begins, with the run's _FPError setting; clears the
// IEEE status flags.
void BeginMathErrorReporting(bool report);
// Turns reporting on or off for the rest of the current run (SetSys
// _FPError).
void SetMathErrorReporting(bool report);

// A math-library routine `function` met an error of `type`; `result` is the
// value it would return. Counts the error and reports it when reporting is
// on (then reporting turns off). Returns the result to use: positive
// infinity for an overflow that was not reported while the overflow switch
// is on, else `result`.
double MathLibraryError(int type, std::string_view function, double result);

// A floating-point exception with the sub-code: counted, and reported as
// above.
void FloatingPointError(int code);

// Reads and clears the IEEE status flags of invalid operation, division by
// zero and overflow, handling each raised one as a floating-point exception.
// Underflow, inexact results and denormals are ordinary results and are not
// errors. Returns true when none was raised.
bool CheckFloatingPointFlags();

// Back to the start state; for tests.
void ResetMathErrors();

}  // namespace mvn
