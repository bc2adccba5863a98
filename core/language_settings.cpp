/*
 * Holds two language system values as file-scope flags behind getters and setters: case
 * sensitivity starts on, math-error reporting off.
 */
#include "core/language_settings.h"

namespace mvn {
namespace {

bool case_sensitive = true;
bool report_math_errors = false;

}  // namespace

bool CaseSensitive() { return case_sensitive; }
void SetCaseSensitive(bool on) { case_sensitive = on; }
bool ReportMathErrors() { return report_math_errors; }
void SetReportMathErrors(bool on) { report_math_errors = on; }

}  // namespace mvn
