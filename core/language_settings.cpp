#include "core/language_settings.h"

namespace mvn {
namespace {

bool case_sensitive = true;
bool report_math_errors = false;
std::string program_path = ".";

}  // namespace

bool CaseSensitive() { return case_sensitive; }
void SetCaseSensitive(bool on) { case_sensitive = on; }
bool ReportMathErrors() { return report_math_errors; }
void SetReportMathErrors(bool on) { report_math_errors = on; }
const std::string& ProgramPath() { return program_path; }
void SetProgramPath(std::string_view path) { program_path = path; }

}  // namespace mvn
