// The system values that the language core itself reads. The system-value
// store (SetSys, QSys, RESET _SysVar) keeps them here.
#pragma once

#include <string>
#include <string_view>

namespace mvn {

// _CaseSensitive: alpha comparisons compare bytes exactly (on, the default)
// or with bit 5 cleared.
bool CaseSensitive();
void SetCaseSensitive(bool on);
// The mask applied to each byte of an alpha comparison: 0xFF or 0xDF.
inline unsigned char CaseMask() { return CaseSensitive() ? 0xFF : 0xDF; }

// _FPError: math errors of a run are reported as errors of the program
// (off by default).
bool ReportMathErrors();
void SetReportMathErrors(bool on);

// _MacroDir: the program path, elements separated by ";" ("." the current
// directory), searched by RUN for programs and by EXTERNAL for libraries.
// Start-up sets it to ".;<application directory>;<runtime directory>".
const std::string& ProgramPath();
void SetProgramPath(std::string_view path);

}  // namespace mvn
