// The Log procedures and functions of the language: LogNew, LogSelect,
// LogControl, LogSetProc, LogQ, LogQSize, LogQStr and LogQUnique.
#pragma once

namespace mvn {

void RegisterLogCalls();

}  // namespace mvn
