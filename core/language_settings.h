// The system values that the language core itself reads. The system-value
// store (SetSys, QSys, RESET _SysVar) keeps them here.
#pragma once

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

}  // namespace mvn
